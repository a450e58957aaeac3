#include "Zarvo/LeitorDeFoco.h"

#include <memory>
#include <string>

#include "Plataforma/Accessibility.h"
#include "Zarvo/Diario.h"

using namespace mac;

namespace zarvo {

namespace {

// The value as an element, when it is one.
AXUIElementRef comoElemento(const CFTypeRef& valor) {
  if (!valor || CFGetTypeID(valor) != AXUIElementGetTypeID()) return nullptr;
  return std::static_pointer_cast<const AXUIElement>(valor);
}

}  // namespace

std::optional<int32_t> LeitorDeFoco::donoDoTeclado() {
  AXUIElementRef sistema = AXUIElementCreateSystemWide();
  AXUIElementSetMessagingTimeout(sistema, tempoLimite);
  CFTypeRef valor;
  if (AXUIElementCopyAttributeValue(sistema, kAXFocusedApplicationAttribute, &valor) !=
      kAXErrorSuccess) {
    return std::nullopt;
  }
  AXUIElementRef aplicativo = comoElemento(valor);
  if (!aplicativo) return std::nullopt;
  pid_t pid = 0;
  if (AXUIElementGetPid(aplicativo, &pid) != kAXErrorSuccess) return std::nullopt;
  return pid;
}

zarvo_core::Foco LeitorDeFoco::foco(int32_t pid) {
  AXUIElementRef aplicativo = AXUIElementCreateApplication(pid);
  AXUIElementSetMessagingTimeout(aplicativo, tempoLimite);
  CFTypeRef valor;
  if (AXUIElementCopyAttributeValue(aplicativo, kAXFocusedUIElementAttribute, &valor) !=
      kAXErrorSuccess) {
    return zarvo_core::classificarFoco(std::nullopt);
  }
  AXUIElementRef focado = comoElemento(valor);
  if (!focado) return zarvo_core::classificarFoco(std::nullopt);
  AXUIElementSetMessagingTimeout(focado, tempoLimite);

  CFTypeRef papel;
  if (AXUIElementCopyAttributeValue(focado, kAXRoleAttribute, &papel) != kAXErrorSuccess) {
    return zarvo_core::Foco::desconhecido;
  }
  std::optional<std::string> texto;
  if (papel && CFGetTypeID(papel) == CFStringGetTypeID()) {
    texto = textoDaString(std::static_pointer_cast<const CFString>(papel));
  }
  quenkit::registrar(diario(), mensagens::papelDoFoco,
                     texto ? std::string_view(*texto) : std::string_view("?"));
  if (!texto) return zarvo_core::classificarFoco(std::nullopt);
  return zarvo_core::classificarFoco(std::string_view(*texto));
}

}  // namespace zarvo
