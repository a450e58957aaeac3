#pragma once
// The state of timers and notifications (`Plataforma/Foundation.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`; and where a file URL's
// item lies in the host's file system.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Foundation.h"

using namespace mac;

struct NSTimer::Dados {
  double intervalo = 0;
  bool repete = false;
  std::function<void(NSTimer&)> bloco;
  bool valido = true;
  double proximoDisparo = 0;
  // The backend's scheduled firing, 0 when none.
  uint64_t tarefa = 0;
  // The run-loop modes the timer runs in; none until it is added to the run loop.
  std::vector<NSRunLoopMode> modos;
};

struct NSNotification::Dados {
  NSNotificationName nome;
  std::shared_ptr<void> objeto;
};

// Both notification centres keep their registrations here (Comum/LacoENotificacoes.cpp). A
// distributed notification comes from another process, so each backend delivers it on a later
// turn of its main run loop: it asks which registrations it reaches and delivers to each then.
namespace mac_comum {
struct RegistroDistribuido;
// The distributed centre's registrations a notification named `nome` for `objeto` reaches, in
// the order they were made.
std::vector<std::weak_ptr<RegistroDistribuido>> alcancadosPor(CFNotificationName nome,
                                                              const void* objeto);
// Calls the registration's callback, unless it was removed meanwhile.
void entregarDistribuida(const std::weak_ptr<RegistroDistribuido>& registro,
                         const std::string& nome);
// Forgets every registration of both centres, as a new process starts with none.
void esquecerObservadores();
}  // namespace mac_comum

// Where the item a file URL names lies in the host's file system, or nothing when the backend
// keeps it nowhere: each backend says (the simulated Mac keeps its disk in a folder of its own).
std::optional<std::string> caminhoNoHospedeiro(const NSURL& url);
