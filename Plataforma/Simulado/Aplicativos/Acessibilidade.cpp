// Accessibility on the simulated Mac: trust, the system-wide element, application elements and
// their focused elements, and messaging time-outs spent on the clock.
#include "MacSimulado/Acessibilidade.h"

#include "Aplicativos/AplicativosEmExecucao.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace mac_simulado {

EstadoDaAcessibilidade& acessibilidade() {
  static auto& a = *new EstadoDaAcessibilidade;
  return a;
}

void definirPermissaoDeAcessibilidade(bool concedida) {
  acessibilidade().confiavel = concedida;
  transcrever("acessibilidade", concedida ? "permissão concedida" : "permissão retirada");
}

bool permissaoDeAcessibilidade() {
  return acessibilidade().confiavel;
}

void esquecerPedidoDePermissao() {
  acessibilidade().pedidoJaMostrado = false;
  transcrever("acessibilidade", "o sistema esqueceu o pedido de permissão do app");
}

int pedidosDePermissaoMostrados() {
  return acessibilidade().pedidos;
}

void definirResponde(const std::string& aplicativo, bool responde) {
  exigirAplicativo(aplicativo).responde = responde;
  transcrever("acessibilidade", aplicativo + (responde ? " responde" : " não responde"));
}

void definirPapelDoFoco(const std::string& aplicativo, PapelDoFoco papel) {
  exigirAplicativo(aplicativo).papel = std::move(papel);
}

}  // namespace mac_simulado

using namespace mac_simulado;

namespace {

enum : CFTypeID { tipoElemento = 1201 };

// The system's messaging time-out when an element has none of its own.
constexpr double kTempoLimitePadrao = 6.0;

AXUIElementRef novoElemento(AXUIElement::Tipo tipo, pid_t pid) {
  auto* elemento = mac_comum::novo<AXUIElement>();
  elemento->qual = tipo;
  elemento->pid = pid;
  return elemento;
}

// A request to `app` through `elemento`: an application that does not answer costs the whole
// time-out — the element's own, else the one set on the system-wide element (which holds for
// every element of the process), else the system's default.
bool responde(const AXUIElement& elemento, const Aplicativo& app) {
  if (app.responde) return true;
  const float doProcesso = acessibilidade().tempoLimiteDoProcesso;
  double limite = elemento.tempoLimite > 0 ? elemento.tempoLimite
                  : doProcesso > 0         ? doProcesso
                                           : kTempoLimitePadrao;
  gastar(limite);
  return false;
}

// The time-out set on the system-wide element belongs to the process that set it.
RegistroDeFimDoPrograma fimDoTempoLimite([] { acessibilidade().tempoLimiteDoProcesso = 0; });

}  // namespace

CFTypeID mac::AXUIElementGetTypeID() {
  return tipoElemento;
}

namespace mac_simulado {
std::function<void()>& aoMostrarPedido() {
  static auto& f = *new std::function<void()>;
  return f;
}
void definirAoMostrarPedidoDePermissao(std::function<void()> aoMostrar) {
  aoMostrarPedido() = std::move(aoMostrar);
}
}  // namespace mac_simulado

bool mac::AXIsProcessTrusted() {
  return acessibilidade().confiavel;
}

bool mac::AXIsProcessTrustedWithOptions(const PLDictionary& options) {
  auto& a = acessibilidade();
  if (a.confiavel) return true;
  auto it = options.find(kAXTrustedCheckOptionPrompt);
  if (it != options.end() && valorComoBooleano(it->second).value_or(false)) {
    if (a.pedidoJaMostrado) {
      transcrever("acessibilidade",
                  "o sistema não mostra o pedido de novo: já o mostrou para este app");
      return false;
    }
    a.pedidoJaMostrado = true;
    ++a.pedidos;
    transcrever("acessibilidade", "o sistema mostrou o pedido de permissão");
    if (aoMostrarPedido()) aoMostrarPedido()();
  }
  return false;
}

AXUIElementRef mac::AXUIElementCreateSystemWide() {
  return novoElemento(AXUIElement::Tipo::sistema, 0);
}

AXUIElementRef mac::AXUIElementCreateApplication(pid_t pid) {
  return novoElemento(AXUIElement::Tipo::aplicativo, pid);
}

AXError mac::AXUIElementSetMessagingTimeout(AXUIElementRef element, float timeoutInSeconds) {
  if (!element || !(timeoutInSeconds >= 0)) return kAXErrorIllegalArgument;
  element->tempoLimite = timeoutInSeconds;
  if (element->qual == AXUIElement::Tipo::sistema) {
    acessibilidade().tempoLimiteDoProcesso = timeoutInSeconds;
  }
  return kAXErrorSuccess;
}

AXError mac::AXUIElementCopyAttributeValue(AXUIElementRef element, std::string_view attribute,
                                           CFTypeRef* value) {
  if (!value) return kAXErrorIllegalArgument;
  *value = nullptr;
  if (!element) return kAXErrorIllegalArgument;
  if (!acessibilidade().confiavel) return kAXErrorAPIDisabled;
  const auto& d = *element;
  using Tipo = AXUIElement::Tipo;

  if (d.qual == Tipo::sistema) {
    if (attribute != kAXFocusedApplicationAttribute) return kAXErrorAttributeUnsupported;
    auto dono = aplicativos().teclado;
    auto* app = dono ? aplicativoPorPid(*dono) : nullptr;
    if (!app) return kAXErrorNoValue;
    if (!responde(*element, *app)) return kAXErrorCannotComplete;
    *value = novoElemento(Tipo::aplicativo, app->pid);
    return kAXErrorSuccess;
  }

  auto* app = aplicativoPorPid(d.pid);
  if (!app) return kAXErrorInvalidUIElement;
  if (!responde(*element, *app)) return kAXErrorCannotComplete;
  const auto& papel = app->papel;

  if (d.qual == Tipo::aplicativo) {
    if (attribute == kAXRoleAttribute) {
      *value =
          CFStringCreateWithCString(kCFAllocatorDefault, "AXApplication", kCFStringEncodingUTF8);
      return kAXErrorSuccess;
    }
    if (attribute != kAXFocusedUIElementAttribute) return kAXErrorAttributeUnsupported;
    if (papel.tipo == PapelDoFoco::Tipo::semFoco) return kAXErrorNoValue;
    *value = novoElemento(Tipo::focado, app->pid);
    return kAXErrorSuccess;
  }

  if (attribute != kAXRoleAttribute) return kAXErrorAttributeUnsupported;
  switch (papel.tipo) {
    case PapelDoFoco::Tipo::papel:
      *value = CFStringCreateWithCString(kCFAllocatorDefault, papel.papel.c_str(),
                                         kCFStringEncodingUTF8);
      return kAXErrorSuccess;
    case PapelDoFoco::Tipo::semPapel:
      return kAXErrorSuccess;
    case PapelDoFoco::Tipo::naoTexto: {
      const int64_t numero = 7;
      *value = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &numero);
    }
      return kAXErrorSuccess;
    case PapelDoFoco::Tipo::erro:
      return kAXErrorFailure;
    case PapelDoFoco::Tipo::semFoco:
      // The element went away between the two requests.
      return kAXErrorInvalidUIElement;
  }
  return kAXErrorFailure;
}

AXError mac::AXUIElementGetPid(AXUIElementRef element, pid_t* pid) {
  if (!element || !pid) return kAXErrorIllegalArgument;
  const auto& d = *element;
  if (d.qual == AXUIElement::Tipo::sistema) return kAXErrorIllegalArgument;
  if (!aplicativoPorPid(d.pid)) return kAXErrorInvalidUIElement;
  *pid = d.pid;
  return kAXErrorSuccess;
}
