#include "QuenKit/AtalhoGlobal.h"

#include "Plataforma/Dispatch.h"
#include "QuenKit/Diario.h"

namespace quenkit {

namespace {
constexpr int kTentativas = 10;
constexpr double kIntervaloEntreTentativas = 1.0;
}  // namespace

uint32_t& AtalhoGlobal::proximoNumero() {
  static uint32_t numero = 1;
  return numero;
}

std::map<uint32_t, AtalhoGlobal::Fraco>& AtalhoGlobal::vivos() {
  static auto& mapa = *new std::map<uint32_t, Fraco>;
  return mapa;
}

EventHandlerRef& AtalhoGlobal::tratador() {
  static EventHandlerRef ref = nullptr;
  return ref;
}

AtalhoGlobal::AtalhoGlobal(uint32_t numero, uint32_t tecla, uint32_t modificadores,
                           std::string nome, std::function<void()> aoApertar)
    : numero_(numero),
      tecla_(tecla),
      modificadores_(modificadores),
      nome_(std::move(nome)),
      aoApertar_(std::move(aoApertar)) {}

std::shared_ptr<AtalhoGlobal> AtalhoGlobal::criar(uint32_t tecla, uint32_t modificadores,
                                                  std::string nome,
                                                  std::function<void()> aoApertar) {
  const uint32_t numero = proximoNumero()++;
  auto atalho = std::shared_ptr<AtalhoGlobal>(
      new AtalhoGlobal(numero, tecla, modificadores, std::move(nome), std::move(aoApertar)));
  if (!instalarTratador()) return atalho;
  vivos()[numero] = Fraco{atalho};
  atalho->tentarRegistrar(1);
  return atalho;
}

AtalhoGlobal::~AtalhoGlobal() {
  if (referencia_) UnregisterEventHotKey(referencia_);
  referencia_ = nullptr;
  auto it = vivos().find(numero_);
  // Numbers are never reused, so the entry under this number can only be this instance's.
  if (it != vivos().end()) vivos().erase(it);
}

void AtalhoGlobal::registrarDeNovo() {
  if (referencia_) return;
  vivos()[numero_] = Fraco{weak_from_this()};
  tentarRegistrar(1);
}

void AtalhoGlobal::desregistrar() {
  if (referencia_) UnregisterEventHotKey(referencia_);
  referencia_ = nullptr;
  vivos().erase(numero_);
}

bool AtalhoGlobal::instalarTratador() {
  if (tratador()) return true;
  const EventTypeSpec tipo{kEventClassKeyboard, kEventHotKeyPressed};
  EventHandlerRef ref = nullptr;
  const OSStatus status = InstallEventHandler(GetApplicationEventTarget(), &AtalhoGlobal::tratar, 1,
                                              &tipo, nullptr, &ref);
  if (status != noErr) {
    registrar(diario(), mensagens::tratadorDeAtalhosFalhou, status);
    return false;
  }
  tratador() = ref;
  return true;
}

void AtalhoGlobal::tentarRegistrar(int tentativa) {
  auto it = vivos().find(numero_);
  if (it == vivos().end()) return;
  auto eu = it->second.atalho.lock();
  if (!eu || eu.get() != this) return;
  if (referencia_) return;
  const EventHotKeyID identificador{assinatura, numero_};
  EventHotKeyRef ref = nullptr;
  const OSStatus status = RegisterEventHotKey(tecla_, modificadores_, identificador,
                                              GetApplicationEventTarget(), 0, &ref);
  if (status == noErr) {
    referencia_ = ref;
    return;
  }
  if (tentativa >= kTentativas) {
    registrar(diario(), mensagens::atalhoNaoRegistrou, nome_, status);
    return;
  }
  std::weak_ptr<AtalhoGlobal> fraco = eu;
  DispatchQueue::main().asyncAfter(DispatchTime::now() + kIntervaloEntreTentativas,
                                   [fraco, tentativa] {
                                     if (auto atalho = fraco.lock())
                                       atalho->tentarRegistrar(tentativa + 1);
                                   });
}

OSStatus AtalhoGlobal::tratar(EventHandlerCallRef, EventRef evento, void*) {
  EventHotKeyID identificador{};
  GetEventParameter(evento, kEventParamDirectObject, typeEventHotKeyID, nullptr,
                    sizeof(identificador), nullptr, &identificador);
  if (identificador.signature != assinatura) return eventNotHandledErr;
  auto it = vivos().find(identificador.id);
  if (it == vivos().end()) return eventNotHandledErr;
  auto atalho = it->second.atalho.lock();
  if (!atalho) return eventNotHandledErr;
  DispatchQueue::main().async([atalho] {
    if (atalho->aoApertar_) atalho->aoApertar_();
  });
  return noErr;
}

}  // namespace quenkit
