// Tasks beside Foundation's: a task's Dados holds the NSTask it runs.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/Foundation/NSTask.h"

#include "Ponte.h"

struct mac::NSTask::Dados {
  ::NSTask* tarefa;  // retained
  std::vector<std::string> argumentos;
};

void mac::NSTask::setArguments(std::vector<std::string> argumentos) {
  NSMutableArray* lista = [NSMutableArray array];
  for (const auto& argumento : argumentos) [lista addObject:ponte::paraNSString(argumento)];
  [dados_->tarefa setArguments:lista];
  dados_->argumentos = std::move(argumentos);
}

int32_t mac::NSTask::processIdentifier() const {
  return [dados_->tarefa processIdentifier];
}

bool mac::NSTask::isRunning() const {
  return [dados_->tarefa isRunning];
}

void mac::NSTask::waitUntilExit() {
  [dados_->tarefa waitUntilExit];
}

int mac::NSTask::terminationStatus() const {
  return [dados_->tarefa terminationStatus];
}
