#pragma once
// A running application, as the workspace reports it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

using NSApplicationActivationOptions = uint64_t;
inline constexpr NSApplicationActivationOptions NSApplicationActivateAllWindows = 1 << 0;
inline constexpr NSApplicationActivationOptions NSApplicationActivateIgnoringOtherApps = 1 << 1;

class NSRunningApplication {
 public:
  // This process.
  static std::shared_ptr<NSRunningApplication> currentApplication();

  struct Dados;
  explicit NSRunningApplication(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

  int32_t processIdentifier() const;
  // Absent for a process that is not in a bundle, or whose bundle has no identifier.
  std::optional<std::string> bundleIdentifier() const;
  std::optional<std::string> localizedName() const;
  // Whether the process still runs.
  bool isTerminated() const;
  bool isActive() const;
  bool isHidden() const;
  // Brings this application to the front on behalf of `origem`, which must be the active
  // application (having yielded its activation to this one, on this system). False, with
  // nothing changed, when the system refuses.
  bool activateFromApplication(const NSRunningApplication& origem,
                               NSApplicationActivationOptions opcoes);

 private:
  std::shared_ptr<Dados> dados_;
};
