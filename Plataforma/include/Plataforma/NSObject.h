#pragma once
// The root object of the platform's classes, action messages (selectors) and associated objects.
//
// Objects that send actions (menu items, buttons) name a target and an action. The target is held
// weakly; the action is a selector: the message's name ("alternarSom:") together with the method
// it reaches on a target of the right class. A target that is not of that class does not respond,
// and the message is not sent. Make selectors with `seletor`:
//
//   item->setAction(seletor<&AppDelegate::alternarSom>("alternarSom:"));
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace mac {

// Integers as the platform counts things.
using NSInteger = long;

class NSObject;
class SEL;

// The object that sent an action: a menu item, a button. May be null.
using id = std::shared_ptr<NSObject>;

// How an associated object is held (objc_setAssociatedObject, below).
enum objc_AssociationPolicy : unsigned long {
  OBJC_ASSOCIATION_ASSIGN = 0,
  OBJC_ASSOCIATION_RETAIN_NONATOMIC = 1,
  OBJC_ASSOCIATION_RETAIN = 01401,
};

class NSObject {
 public:
  NSObject() = default;
  virtual ~NSObject() = default;
  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;

  // Whether the object responds to the action message.
  bool respondsToSelector(const SEL& aSelector) const;
  // Sends the action message to the object, with `object` as its argument (the sender). Only
  // an object that responds to it may be sent it; for another, nothing happens here (the Mac
  // raises an exception).
  void performSelector(const SEL& aSelector, const id& object);

  // The objects associated with it (objc_setAssociatedObject), defined by the backend; none
  // until the first is set.
  struct ObjetosAssociados;

 private:
  friend void objc_setAssociatedObject(NSObject&, const void*, std::shared_ptr<void>,
                                       objc_AssociationPolicy);
  friend std::shared_ptr<void> objc_getAssociatedObject(NSObject&, const void*);
  std::shared_ptr<ObjetosAssociados> associados_;
};

// An action message: its name and, made by `seletor`, the C++ method it reaches. An empty
// selector is no action at all. Selectors are equal by name, as on the platform.
class SEL {
 public:
  SEL() = default;
  explicit operator bool() const;
  friend bool operator==(const SEL& a, const SEL& b);

  // The name and the method, defined by the backend.
  struct Dados;

 private:
  friend struct PlataformaInterna;
  friend class NSObject;
  friend SEL selecaoDeMetodo(std::string nome, std::function<void(NSObject&, const id&)> enviar,
                             std::function<bool(const NSObject&)> responde);
  friend std::string NSStringFromSelector(const SEL& aSelector);
  std::shared_ptr<const Dados> dados_;
};

// The selector's name ("alternarSom:"); empty for no action.
std::string NSStringFromSelector(const SEL& aSelector);

// The project's own bridging of a C++ method to a selector: the selector named `nome` whose
// message, sent to an object that `responde` accepts, runs `enviar` on it.
SEL selecaoDeMetodo(std::string nome, std::function<void(NSObject&, const id&)> enviar,
                    std::function<bool(const NSObject&)> responde);

template <class T>
SEL seletorDoMetodo(std::string nome, void (T::*metodo)(const id&)) {
  return selecaoDeMetodo(
      std::move(nome),
      [metodo](NSObject& alvo, const id& remetente) {
        if (auto* t = dynamic_cast<T*>(&alvo)) (t->*metodo)(remetente);
      },
      [](const NSObject& alvo) { return dynamic_cast<const T*>(&alvo) != nullptr; });
}

// The selector for a method `void T::metodo(const id& sender)`, named `nome`: an object of
// class T responds to it.
template <auto metodo>
SEL seletor(std::string nome) {
  return seletorDoMetodo(std::move(nome), metodo);
}

// ---- Associated objects ---------------------------------------------------------------------

// Attaches `valor` to `objeto` under `chave` (null removes it). Only the retaining policies are
// supported: the object keeps the value alive as long as it lives.
void objc_setAssociatedObject(NSObject& objeto, const void* chave, std::shared_ptr<void> valor,
                              objc_AssociationPolicy politica);
// The value attached under `chave`, or null.
std::shared_ptr<void> objc_getAssociatedObject(NSObject& objeto, const void* chave);

}  // namespace mac
