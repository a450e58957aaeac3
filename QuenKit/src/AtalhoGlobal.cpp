#include "QuenKit/AtalhoGlobal.h"

#include "Plataforma/Dispatch.h"
#include "QuenKit/Diario.h"

using namespace mac;

namespace quenkit {

namespace {
constexpr int kTentativas = 10;
constexpr double kIntervaloEntreTentativas = 1.0;
}  // namespace

std::shared_ptr<AtalhosGlobais> AtalhosGlobais::criar() {
  return std::make_shared<AtalhosGlobais>(Chave{});
}

AtalhosGlobais::~AtalhosGlobais() {
  if (tratador_) RemoveEventHandler(tratador_);
}

std::shared_ptr<AtalhoGlobal> AtalhosGlobais::criar(uint32_t tecla, uint32_t modificadores,
                                                    std::string nome,
                                                    std::function<void()> aoApertar) {
  const uint32_t numero = proximoNumero_++;
  auto atalho =
      std::make_shared<AtalhoGlobal>(AtalhoGlobal::Chave{}, weak_from_this(), numero, tecla,
                                     modificadores, std::move(nome), std::move(aoApertar));
  if (!instalarTratador()) return atalho;
  vivos_[numero] = atalho;
  atalho->tentarRegistrar(1);
  return atalho;
}

bool AtalhosGlobais::instalarTratador() {
  if (tratador_) return true;
  const EventTypeSpec tipo{kEventClassKeyboard, kEventHotKeyPressed};
  EventHandlerRef ref = nullptr;
  const OSStatus status = InstallEventHandler(GetApplicationEventTarget(), &AtalhosGlobais::tratar,
                                              1, &tipo, this, &ref);
  if (status != noErr) {
    registrar(diario(), mensagens::tratadorDeAtalhosFalhou, status);
    return false;
  }
  tratador_ = ref;
  return true;
}

OSStatus AtalhosGlobais::tratar(EventHandlerCallRef, EventRef evento, void* dados) {
  EventHotKeyID identificador{};
  GetEventParameter(evento, kEventParamDirectObject, typeEventHotKeyID, nullptr,
                    sizeof(identificador), nullptr, &identificador);
  // Another signature means a hot key from elsewhere in the process; this result lets other
  // handlers have the event.
  if (identificador.signature != AtalhoGlobal::assinatura) return eventNotHandledErr;
  // The handler is removed with the registry: while it is called, the registry is there.
  auto& vivos = static_cast<AtalhosGlobais*>(dados)->vivos_;
  auto it = vivos.find(identificador.id);
  if (it == vivos.end()) return eventNotHandledErr;
  auto atalho = it->second.lock();
  if (!atalho) return eventNotHandledErr;
  // The block's strong reference keeps the shortcut alive until the callback has run, even if its
  // owner drops it meanwhile.
  DispatchQueue::main().async([atalho] {
    if (atalho->aoApertar_) atalho->aoApertar_();
  });
  return noErr;
}

AtalhoGlobal::AtalhoGlobal(Chave, std::weak_ptr<AtalhosGlobais> registro, uint32_t numero,
                           uint32_t tecla, uint32_t modificadores, std::string nome,
                           std::function<void()> aoApertar)
    : registro_(std::move(registro)),
      numero_(numero),
      tecla_(tecla),
      modificadores_(modificadores),
      nome_(std::move(nome)),
      aoApertar_(std::move(aoApertar)) {}

AtalhoGlobal::~AtalhoGlobal() {
  if (referencia_) UnregisterEventHotKey(referencia_);
  referencia_ = nullptr;
  sairDoRegistro();
}

void AtalhoGlobal::sairDoRegistro() {
  auto registro = registro_.lock();
  if (!registro) return;
  auto it = registro->vivos_.find(numero_);
  // Numbers are never reused, so the entry under this number can only be this instance's.
  if (it != registro->vivos_.end()) registro->vivos_.erase(it);
}

// Brings back a shortcut after desregistrar: the entry first, then a new series counted from 1.
// Does nothing while the hot key is held or once the registry is gone.
void AtalhoGlobal::registrarDeNovo() {
  if (referencia_) return;
  auto registro = registro_.lock();
  if (!registro) return;
  registro->vivos_[numero_] = weak_from_this();
  tentarRegistrar(1);
}

void AtalhoGlobal::desregistrar() {
  if (referencia_) UnregisterEventHotKey(referencia_);
  referencia_ = nullptr;
  // A retry already scheduled then finds no entry and stops, unless registrarDeNovo has put it
  // back first.
  sairDoRegistro();
}

// Attempts count from 1 and are one second apart, so the tenth and last comes about nine seconds
// after the first. Only that one logs its failure.
void AtalhoGlobal::tentarRegistrar(int tentativa) {
  auto registro = registro_.lock();
  if (!registro) return;
  auto it = registro->vivos_.find(numero_);
  if (it == registro->vivos_.end()) return;
  auto eu = it->second.lock();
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
  // Weak, so a waiting retry does not prolong the shortcut's life.
  std::weak_ptr<AtalhoGlobal> fraco = eu;
  DispatchQueue::main().asyncAfter(DispatchTime::now() + kIntervaloEntreTentativas,
                                   [fraco, tentativa] {
                                     if (auto atalho = fraco.lock())
                                       atalho->tentarRegistrar(tentativa + 1);
                                   });
}

}  // namespace quenkit
