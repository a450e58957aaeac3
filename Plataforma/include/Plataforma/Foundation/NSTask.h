#pragma once
// Running another program: an executable with its arguments, as a process of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Foundation/NSError.h"

struct NSURL;

class NSTask {
 public:
  NSTask() = default;

  void setExecutableURL(const NSURL& url);
  void setArguments(std::vector<std::string> argumentos) { argumentos_ = std::move(argumentos); }
  std::optional<std::string> executablePath() const { return executavel_; }
  const std::vector<std::string>& arguments() const { return argumentos_; }

  // Starts the process. False, with the reason in `erro` when given, when it cannot start (the
  // executable is missing, or the task has no executable or was already launched).
  bool launchAndReturnError(std::optional<NSError>* erro);
  // The process's identifier once launched, 0 before.
  int32_t processIdentifier() const { return pid_; }
  bool isRunning() const;
  // Runs the current run loop until the process has ended; returns at once for a task that
  // never started or has already ended.
  void waitUntilExit();
  // The process's exit status once it has ended (0 before).
  int terminationStatus() const;

 private:
  std::optional<std::string> executavel_;
  std::vector<std::string> argumentos_;
  int32_t pid_ = 0;
};
