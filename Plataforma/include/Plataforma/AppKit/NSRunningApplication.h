#pragma once
// A running application, as the workspace reports it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NSRunningApplication {
 public:
  struct Dados;
  explicit NSRunningApplication(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

  int32_t processIdentifier() const;
  // Absent for a process that is not in a bundle, or whose bundle has no identifier.
  std::optional<std::string> bundleIdentifier() const;
  std::optional<std::string> localizedName() const;
  // Whether the process still runs.
  bool isTerminated() const;

 private:
  std::shared_ptr<Dados> dados_;
};
