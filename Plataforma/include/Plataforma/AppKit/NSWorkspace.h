#pragma once
// The workspace: which application is in front, opening URLs with the application chosen for
// them, showing files in the Finder.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Plataforma/AppKit/NSRunningApplication.h"
#include "Plataforma/Foundation.h"

namespace mac {

// How an application is opened.
struct NSWorkspaceOpenConfiguration {
  // A new instance even when the application already runs (otherwise the running one is
  // opened again).
  bool createsNewApplicationInstance = false;
  // The opened application comes forward when it finishes launching, when the caller is in
  // front or the user has just interacted with it.
  bool activates = true;
};

class NSWorkspace {
 public:
  static NSWorkspace& sharedWorkspace();

  // The application whose menu bar is showing, or null when there is none.
  std::shared_ptr<NSRunningApplication> frontmostApplication() const;

  // openURL: the default application for the URL's scheme opens it. False when no application
  // opens such URLs.
  bool openURL(const NSURL& url);
  // URLForApplicationToOpenURL: where the application that would open the URL lies (its
  // bundle), or nothing when none would.
  std::optional<NSURL> URLForApplicationToOpenURL(const NSURL& url) const;
  // activateFileViewerSelectingURLs: the Finder comes to the front, with a window on each
  // file's folder and the files selected in it.
  void activateFileViewerSelectingURLs(const std::vector<NSURL>& urls);
  // Opens the application bundle at `url`. The completion handler is called once, on a queue
  // of the platform's choice (not the main thread), with the application opened or the error.
  void openApplicationAtURL(
      const NSURL& url, const NSWorkspaceOpenConfiguration& configuracao,
      std::function<void(std::shared_ptr<NSRunningApplication>, std::optional<NSError>)> conclusao);

 private:
  NSWorkspace() = default;
};

}  // namespace mac
