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
#include <map>
#include <memory>
#include <string>
#include <utility>

// Integers as the platform counts things.
using NSInteger = long;

class NSObject {
 public:
  NSObject() = default;
  virtual ~NSObject() = default;
  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;

  // Objects attached to this one by key, alive as long as this object keeps them
  // (objc_setAssociatedObject).
  std::map<const void*, std::shared_ptr<void>>& associados() { return associados_; }

 private:
  std::map<const void*, std::shared_ptr<void>> associados_;
};

// The object that sent an action: a menu item, a button. May be null.
using id = std::shared_ptr<NSObject>;

// An action message. An empty selector is no action at all.
class SEL {
 public:
  SEL() = default;
  using Entrega = std::function<bool(NSObject& alvo, const id& remetente)>;
  SEL(std::string nome, Entrega entrega) : nome_(std::move(nome)), entrega_(std::move(entrega)) {}

  const std::string& nome() const { return nome_; }
  explicit operator bool() const { return !nome_.empty(); }
  // Selectors are equal by name, as on the platform.
  friend bool operator==(const SEL& a, const SEL& b) { return a.nome_ == b.nome_; }

  // Sends the message to `alvo` with `remetente` as the sender. False when `alvo` does not
  // respond to it.
  bool enviar(NSObject& alvo, const id& remetente) const {
    return entrega_ && entrega_(alvo, remetente);
  }
  // Whether `alvo` responds, without sending anything.
  bool testar(const NSObject& alvo) const { return teste_ && teste_(alvo); }

  template <class T>
  static SEL de(std::string nome, void (T::*metodo)(const id&)) {
    SEL s(std::move(nome), [metodo](NSObject& alvo, const id& remetente) {
      auto* t = dynamic_cast<T*>(&alvo);
      if (!t) return false;
      (t->*metodo)(remetente);
      return true;
    });
    s.teste_ = [](const NSObject& alvo) { return dynamic_cast<const T*>(&alvo) != nullptr; };
    return s;
  }

 private:
  std::string nome_;
  Entrega entrega_;
  std::function<bool(const NSObject&)> teste_;
};

// The selector for a method `void T::metodo(const id& sender)`, named `nome`.
template <auto metodo>
SEL seletor(std::string nome) {
  return SEL::de(std::move(nome), metodo);
}

// Whether `alvo` responds to `acao`.
inline bool respondsToSelector(const NSObject& alvo, const SEL& acao) {
  return acao.testar(alvo);
}

// ---- Associated objects ---------------------------------------------------------------------

enum objc_AssociationPolicy : unsigned long {
  OBJC_ASSOCIATION_ASSIGN = 0,
  OBJC_ASSOCIATION_RETAIN_NONATOMIC = 1,
  OBJC_ASSOCIATION_RETAIN = 01401,
};

// Attaches `valor` to `objeto` under `chave` (null removes it). Only the retaining policies are
// supported: the object keeps the value alive as long as it lives.
inline void objc_setAssociatedObject(NSObject& objeto, const void* chave,
                                     std::shared_ptr<void> valor, objc_AssociationPolicy) {
  if (valor) {
    objeto.associados()[chave] = std::move(valor);
  } else {
    objeto.associados().erase(chave);
  }
}

inline std::shared_ptr<void> objc_getAssociatedObject(NSObject& objeto, const void* chave) {
  auto it = objeto.associados().find(chave);
  return it == objeto.associados().end() ? nullptr : it->second;
}
