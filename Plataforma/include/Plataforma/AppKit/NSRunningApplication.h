#pragma once
// A running application, as the workspace reports it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Foundation.h"

namespace mac {

using NSApplicationActivationOptions = uint64_t;
inline constexpr NSApplicationActivationOptions NSApplicationActivateAllWindows = 1 << 0;
inline constexpr NSApplicationActivationOptions NSApplicationActivateIgnoringOtherApps = 1 << 1;

class NSRunningApplication {
 public:
  // This process.
  static std::shared_ptr<NSRunningApplication> currentApplication();
  // The running applications with this bundle identifier, this process among them when it has
  // it, in the platform's order (the order in which they were launched).
  static std::vector<std::shared_ptr<NSRunningApplication>> runningApplicationsWithBundleIdentifier(
      const std::string& bundleIdentifier);

  struct Dados;
  explicit NSRunningApplication(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

  int32_t processIdentifier() const;
  // Absent for a process that is not in a bundle, or whose bundle has no identifier.
  std::optional<std::string> bundleIdentifier() const;
  std::optional<std::string> localizedName() const;
  // Where the application's bundle lies, or nothing for a process outside a bundle.
  std::optional<NSURL> bundleURL() const;
  // Whether the process still runs.
  bool isTerminated() const;
  bool isActive() const;
  bool isHidden() const;
  // Brings this application to the front on behalf of `origem`, which must be the active
  // application (having yielded its activation to this one, on this system). False, with
  // nothing changed, when the system refuses.
  bool activateFromApplication(const NSRunningApplication& origem,
                               NSApplicationActivationOptions opcoes);
  // Asks the application to quit, as the user's Quit would: it quits when it is ready (at once,
  // later, or never). False when the request could not be sent (it has already ended).
  bool terminate();
  // Ends the application without asking it. False when it could not be ended.
  bool forceTerminate();

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
