#include "Zarvo/LeitorDeFoco.h"

#include <memory>
#include <string>

#include "Plataforma/Accessibility.h"
#include "Zarvo/Diario.h"

using namespace mac;

namespace zarvo {

std::optional<int32_t> LeitorDeFoco::donoDoTeclado() {
  const auto sistema = adotar(AXUIElementCreateSystemWide());
  AXUIElementSetMessagingTimeout(sistema.get(), tempoLimite);
  CFTypeRef valor = nullptr;
  if (AXUIElementCopyAttributeValue(sistema.get(), kAXFocusedApplicationAttribute, &valor) !=
      kAXErrorSuccess) {
    return std::nullopt;
  }
  const auto aplicativo = comoTipo<AXUIElementRef>(adotar(valor));
  if (!aplicativo) return std::nullopt;
  pid_t pid = 0;
  if (AXUIElementGetPid(aplicativo.get(), &pid) != kAXErrorSuccess) return std::nullopt;
  return pid;
}

zarvo_core::Foco LeitorDeFoco::foco(int32_t pid) {
  const auto aplicativo = adotar(AXUIElementCreateApplication(pid));
  AXUIElementSetMessagingTimeout(aplicativo.get(), tempoLimite);
  CFTypeRef valor = nullptr;
  if (AXUIElementCopyAttributeValue(aplicativo.get(), kAXFocusedUIElementAttribute, &valor) !=
      kAXErrorSuccess) {
    return zarvo_core::classificarFoco(std::nullopt);
  }
  const auto focado = comoTipo<AXUIElementRef>(adotar(valor));
  if (!focado) return zarvo_core::classificarFoco(std::nullopt);
  AXUIElementSetMessagingTimeout(focado.get(), tempoLimite);

  CFTypeRef papel = nullptr;
  if (AXUIElementCopyAttributeValue(focado.get(), kAXRoleAttribute, &papel) != kAXErrorSuccess) {
    return zarvo_core::Foco::desconhecido;
  }
  std::optional<std::string> texto;
  if (const auto nome = comoTipo<CFStringRef>(adotar(papel))) texto = textoDaString(nome.get());
  quenkit::registrar(diario(), mensagens::papelDoFoco,
                     texto ? std::string_view(*texto) : std::string_view("?"));
  if (!texto) return zarvo_core::classificarFoco(std::nullopt);
  return zarvo_core::classificarFoco(std::string_view(*texto));
}

std::optional<int64_t> LeitorDeFoco::selecionados(int32_t pid) {
  const auto aplicativo = adotar(AXUIElementCreateApplication(pid));
  AXUIElementSetMessagingTimeout(aplicativo.get(), tempoLimite);
  CFTypeRef valor = nullptr;
  if (AXUIElementCopyAttributeValue(aplicativo.get(), kAXFocusedUIElementAttribute, &valor) !=
      kAXErrorSuccess) {
    return std::nullopt;
  }
  const auto focado = comoTipo<AXUIElementRef>(adotar(valor));
  if (!focado) return std::nullopt;
  AXUIElementSetMessagingTimeout(focado.get(), tempoLimite);
  CFIndex linhas = 0;
  if (AXUIElementGetAttributeValueCount(focado.get(), kAXSelectedRowsAttribute, &linhas) !=
      kAXErrorSuccess) {
    return std::nullopt;
  }
  return static_cast<int64_t>(linhas);
}

}  // namespace zarvo
