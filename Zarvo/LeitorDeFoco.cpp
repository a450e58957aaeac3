/*
 * Asks the Accessibility API who has the keyboard and what is focused there, one request at a
 * time. Both reads that take a pid go through elementoFocado, which steps from the pid to the
 * application's element and from there to the focused one; focoDe and selecionadosDe then question
 * that element. Nothing is kept between calls, so each answer is fresh.
 */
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

namespace {

// The element with the keyboard focus in the application `pid`, with the time-out set; null
// when it cannot be read.
Referencia<AXUIElementRef> elementoFocado(int32_t pid) {
  const auto aplicativo = adotar(AXUIElementCreateApplication(pid));
  AXUIElementSetMessagingTimeout(aplicativo.get(), LeitorDeFoco::tempoLimite);
  CFTypeRef valor = nullptr;
  if (AXUIElementCopyAttributeValue(aplicativo.get(), kAXFocusedUIElementAttribute, &valor) !=
      kAXErrorSuccess) {
    return nullptr;
  }
  auto focado = comoTipo<AXUIElementRef>(adotar(valor));
  // The time-out set on the application's element does not carry over to this one, which is about
  // to be asked for its role or rows.
  if (focado) AXUIElementSetMessagingTimeout(focado.get(), LeitorDeFoco::tempoLimite);
  return focado;
}

zarvo_core::Foco focoDe(AXUIElementRef focado) {
  if (!focado) return zarvo_core::classificarFoco(std::nullopt);
  CFTypeRef papel = nullptr;
  if (AXUIElementCopyAttributeValue(focado, kAXRoleAttribute, &papel) != kAXErrorSuccess) {
    return zarvo_core::Foco::desconhecido;
  }
  std::optional<std::string> texto;
  if (const auto nome = comoTipo<CFStringRef>(adotar(papel))) texto = textoDaString(nome.get());
  // Reached only after the role request succeeded, so "?" means a role that came back without
  // being a string.
  quenkit::registrar(diario(), mensagens::papelDoFoco,
                     texto ? std::string_view(*texto) : std::string_view("?"));
  if (!texto) return zarvo_core::classificarFoco(std::nullopt);
  return zarvo_core::classificarFoco(std::string_view(*texto));
}

std::optional<int64_t> selecionadosDe(AXUIElementRef focado) {
  if (!focado) return std::nullopt;
  CFIndex linhas = 0;
  // Counts the rows without copying them. An empty selection succeeds with 0, which differs from
  // the absent value of a refusal.
  if (AXUIElementGetAttributeValueCount(focado, kAXSelectedRowsAttribute, &linhas) !=
      kAXErrorSuccess) {
    return std::nullopt;
  }
  return static_cast<int64_t>(linhas);
}

}  // namespace

std::optional<int64_t> LeitorDeFoco::selecionados(int32_t pid) {
  return selecionadosDe(elementoFocado(pid).get());
}

LeitorDeFoco::FocoESelecao LeitorDeFoco::focoESelecao(int32_t pid, bool contarSelecionados) {
  // One lookup serves both questions, so the class and the count describe the same element even if
  // the focus moves in between.
  const auto focado = elementoFocado(pid);
  FocoESelecao lido;
  lido.foco = focoDe(focado.get());
  // The count stays absent when it was not asked for or the focus is of another class, not only
  // when reading it failed.
  if (contarSelecionados && lido.foco == zarvo_core::Foco::outro) {
    lido.selecionados = selecionadosDe(focado.get());
  }
  return lido;
}

}  // namespace zarvo
