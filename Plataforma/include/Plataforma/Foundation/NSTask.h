#pragma once
// Running another program: an executable with its arguments, as a process of its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Foundation/NSError.h"

namespace mac {

class NSURL;

class NSTask {
 public:
  NSTask();
  // A task is one process to run: a copy would share it, and the Mac's NSTask cannot be copied.
  NSTask(const NSTask&) = delete;
  NSTask& operator=(const NSTask&) = delete;

  void setExecutableURL(const NSURL& url);
  void setArguments(std::vector<std::string> argumentos);
  std::optional<std::string> executablePath() const;
  const std::vector<std::string>& arguments() const;

  // Starts the process. False, with the reason in `erro` when given, when it cannot start (the
  // executable is missing, or the task has no executable or was already launched).
  bool launchAndReturnError(std::optional<NSError>* erro);
  // The process's identifier once launched, 0 before.
  int32_t processIdentifier() const;
  bool isRunning() const;
  // Runs the current run loop until the process has ended; returns at once for a task that
  // never started or has already ended.
  void waitUntilExit();
  // The process's exit status once it has ended (0 before).
  int terminationStatus() const;

  // The task's state, defined by the backend.
  struct Dados;

 private:
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
