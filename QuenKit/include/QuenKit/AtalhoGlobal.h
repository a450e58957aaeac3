#pragma once
// A system-wide keyboard shortcut: pressed anywhere, even while another application is in front,
// it runs a closure of the application on the main thread.
//
// The hot keys of a process share one event handler, installed on first use, and one registry
// from each hot key's number to a weak reference to it; the handler finds the instance of a
// pressed hot key there. Both belong to an AtalhosGlobais that the application creates and keeps
// for its process: nothing of them is static, so a new process of the application starts with
// none. A registration the system refuses is tried again every second, ten times in all.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Plataforma/Carbon.h"

using namespace mac;

namespace quenkit {

class AtalhoGlobal;

// The hot keys of one process.
class AtalhosGlobais : public std::enable_shared_from_this<AtalhosGlobais> {
  // Only `criar` can make a Chave: the constructor is public for std::make_shared, and no one
  // else can call it.
  struct Chave {
    explicit Chave() = default;
  };

 public:
  static std::shared_ptr<AtalhosGlobais> criar();
  explicit AtalhosGlobais(Chave) {}
  // The handler goes with the registry (a test may drop one; a process keeps its own to the end).
  ~AtalhosGlobais();
  AtalhosGlobais(const AtalhosGlobais&) = delete;
  AtalhosGlobais& operator=(const AtalhosGlobais&) = delete;

  // A new hot key. `tecla` is a virtual key code and `modificadores` the modifier bits the
  // system's hot-key registration takes (cmdKey, optionKey...). The first registration is tried
  // at once. Numbers grow from 1 and are never reused in the registry.
  std::shared_ptr<AtalhoGlobal> criar(uint32_t tecla, uint32_t modificadores, std::string nome,
                                      std::function<void()> aoApertar);

 private:
  friend class AtalhoGlobal;
  bool instalarTratador();
  static OSStatus tratar(EventHandlerCallRef chamada, EventRef evento, void* dados);

  uint32_t proximoNumero_ = 1;
  std::map<uint32_t, std::weak_ptr<AtalhoGlobal>> vivos_;
  EventHandlerRef tratador_ = nullptr;
};

class AtalhoGlobal : public std::enable_shared_from_this<AtalhoGlobal> {
  // Only the registry (AtalhosGlobais::criar) can make a Chave: the constructor is public for
  // std::make_shared, and no one else can call it.
  friend class AtalhosGlobais;
  struct Chave {
    explicit Chave() = default;
  };

 public:
  AtalhoGlobal(Chave, std::weak_ptr<AtalhosGlobais> registro, uint32_t numero, uint32_t tecla,
               uint32_t modificadores, std::string nome, std::function<void()> aoApertar);
  ~AtalhoGlobal();
  AtalhoGlobal(const AtalhoGlobal&) = delete;
  AtalhoGlobal& operator=(const AtalhoGlobal&) = delete;

  // Registers again, from the first attempt, when not registered; nothing when registered.
  void registrarDeNovo();
  // Gives the hot key back to the system and leaves the registry.
  void desregistrar();

  uint32_t numero() const { return numero_; }
  uint32_t tecla() const { return tecla_; }
  uint32_t modificadores() const { return modificadores_; }
  const std::string& nome() const { return nome_; }
  bool registrado() const { return referencia_ != nullptr; }

  // The hot keys' signature, "QUEN": it tells the handler that a pressed hot key is the kit's.
  static constexpr OSType assinatura = FourCharCode("QUEN");

 private:
  void tentarRegistrar(int tentativa);
  void sairDoRegistro();

  std::weak_ptr<AtalhosGlobais> registro_;
  uint32_t numero_;
  uint32_t tecla_;
  uint32_t modificadores_;
  std::string nome_;
  std::function<void()> aoApertar_;
  EventHotKeyRef referencia_ = nullptr;
};

}  // namespace quenkit
