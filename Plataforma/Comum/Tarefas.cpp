// What a task only keeps and gives back, the same on every backend that keeps its state itself;
// launching and watching it are each backend's.
#include <utility>

#include "Comum/Foundation.h"
#include "Comum/Foundation/NSTask.h"
#include "Plataforma/Foundation.h"

using namespace mac;

NSTask::NSTask() : dados_(std::make_shared<Dados>()) {}

void NSTask::setExecutableURL(const NSURL& url) {
  dados_->executavel = url.path();
}
void NSTask::setArguments(std::vector<std::string> argumentos) {
  dados_->argumentos = std::move(argumentos);
}
std::optional<std::string> NSTask::executablePath() const {
  return dados_->executavel;
}
const std::vector<std::string>& NSTask::arguments() const {
  return dados_->argumentos;
}
int32_t NSTask::processIdentifier() const {
  return dados_->pid;
}
