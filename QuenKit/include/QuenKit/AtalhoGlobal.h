#pragma once
// A system-wide keyboard shortcut: pressed anywhere, even while another application is in front,
// it runs a closure of the application on the main thread.
//
// Every instance shares one event handler, installed on first use, and one registry from each
// instance's number to a weak reference to it; the handler finds the instance of a pressed hot
// key there. A registration the system refuses is tried again every second, ten times in all.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Plataforma/Carbon.h"

namespace quenkit {

class AtalhoGlobal : public std::enable_shared_from_this<AtalhoGlobal> {
 public:
  // `tecla` is a virtual key code and `modificadores` the modifier bits the system's hot-key
  // registration takes (cmdKey, optionKey...). The first registration is tried at once.
  static std::shared_ptr<AtalhoGlobal> criar(uint32_t tecla, uint32_t modificadores,
                                             std::string nome, std::function<void()> aoApertar);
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
  struct Fraco {
    std::weak_ptr<AtalhoGlobal> atalho;
  };
  AtalhoGlobal(uint32_t numero, uint32_t tecla, uint32_t modificadores, std::string nome,
               std::function<void()> aoApertar);

  static bool instalarTratador();
  static OSStatus tratar(EventHandlerCallRef chamada, EventRef evento, void* dados);
  void tentarRegistrar(int tentativa);

  static uint32_t& proximoNumero();
  static std::map<uint32_t, Fraco>& vivos();
  static EventHandlerRef& tratador();

  uint32_t numero_;
  uint32_t tecla_;
  uint32_t modificadores_;
  std::string nome_;
  std::function<void()> aoApertar_;
  EventHotKeyRef referencia_ = nullptr;
};

}  // namespace quenkit
