// Accessibility on the simulated Mac: trust, the system-wide element, application elements and
// their focused elements, and messaging time-outs spent on the clock.
#include "MacSimulado/Acessibilidade.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Aplicativos/AplicativosEmExecucao.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"

using namespace mac;
namespace fs = std::filesystem;

namespace mac_simulado {

// Answers accessibility calls from one shared state, created on first use, and from the list of
// running applications. An element holds only a kind, a pid and a time-out, so each attribute read
// looks the application up again and sees what a scenario has changed meanwhile.
// AXUIElementCopyAttributeValue goes from the system-wide element to the application with the
// keyboard, then to its focused element, then to that element's role. Trust is checked before the
// application is looked up, and an application that does not answer spends the time-out on the
// clock.
EstadoDaAcessibilidade& acessibilidade() {
  static auto& a = *new EstadoDaAcessibilidade;
  return a;
}

// ---- The privacy database ----------------------------------------------------------------
// A Mac keeps what the user granted in its privacy database, on the disk, so a permission
// outlives the program's processes and the Mac's restarts. Here it is a property list on the
// Mac's disk (a Mac keeps an SQLite database, TCC.db, beside it): for each application's domain
// (its bundle identifier), whether it is trusted and whether the system has shown it the
// request.

namespace {

constexpr const char* arquivoDaPrivacidade =
    "/Library/Application Support/com.apple.TCC/Acessibilidade.plist";
constexpr const char* chavePermitida = "permitida";
constexpr const char* chavePedidoMostrado = "pedidoMostrado";

// The whole database; empty when there is none. A file that cannot be read is reported and put
// aside, never overwritten.
PLDictionary lerPrivacidade() {
  std::error_code erro;
  const fs::path real = caminhoReal(arquivoDaPrivacidade);
  if (!fs::is_regular_file(real, erro)) return {};
  std::ifstream entrada(real, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  std::string problema;
  plist_t raiz = lerListaDePropriedades(bytes, problema);
  std::optional<PropertyList> valor;
  if (raiz != nullptr) {
    valor = dePlist(raiz);
    plist_free(raiz);
  }
  if (const auto* dicionario = valor ? valorComo<PLDictionary>(*valor) : nullptr) {
    return *dicionario;
  }
  if (problema.empty()) problema = "não é um dicionário";
  fs::path afastado = real;
  afastado += ".corrompido";
  fs::rename(real, afastado, erro);
  avisoDoMac(std::string("banco de privacidade ilegível em ") + arquivoDaPrivacidade + " (" +
             problema + "); lido como vazio" +
             (erro ? "" : std::string("; guardado em ") + arquivoDaPrivacidade + ".corrompido"));
  return {};
}

// Writes the process under test's entry, the others left as they were.
void guardarPrivacidade() {
  const auto& a = acessibilidade();
  PLDictionary banco = lerPrivacidade();
  banco[dominioDoAplicativo()] = PropertyList(PLDictionary{
      {chavePermitida, PropertyList(a.confiavel)},
      {chavePedidoMostrado, PropertyList(a.pedidoJaMostrado)},
  });
  std::optional<std::string> falha;
  try {
    falha = gravarListaDePropriedades(caminhoParaGravar(arquivoDaPrivacidade),
                                      paraPlist(PropertyList(std::move(banco))));
  } catch (const ErroDeDisco& e) {
    falha = e.what();
  }
  if (falha) avisoDoMac("o banco de privacidade não foi gravado: " + *falha);
}

// A new process of the program is trusted as the database says, when it has its entry.
RegistroDeInicioDoPrograma leituraDaPrivacidade([] {
  const PLDictionary banco = lerPrivacidade();
  const auto entrada = banco.find(dominioDoAplicativo());
  if (entrada == banco.end()) return;
  const auto* dados = valorComo<PLDictionary>(entrada->second);
  if (dados == nullptr) return;
  auto ler = [dados](const char* chave) {
    const auto it = dados->find(chave);
    return it != dados->end() && valorComoBooleano(it->second).value_or(false);
  };
  auto& a = acessibilidade();
  const bool permitida = ler(chavePermitida);
  a.pedidoJaMostrado = ler(chavePedidoMostrado);
  if (permitida != a.confiavel) {
    a.confiavel = permitida;
    transcrever("acessibilidade", std::string("o banco de privacidade do disco diz: permissão ") +
                                      (permitida ? "concedida" : "retirada"));
  }
});

}  // namespace

void definirPermissaoDeAcessibilidade(bool concedida) {
  acessibilidade().confiavel = concedida;
  transcrever("acessibilidade", concedida ? "permissão concedida" : "permissão retirada");
  guardarPrivacidade();
}

bool permissaoDeAcessibilidade() {
  return acessibilidade().confiavel;
}

void esquecerPedidoDePermissao() {
  acessibilidade().pedidoJaMostrado = false;
  transcrever("acessibilidade", "o sistema esqueceu o pedido de permissão do app");
  guardarPrivacidade();
}

int pedidosDePermissaoMostrados() {
  return acessibilidade().pedidos;
}

// An unknown name throws from exigirAplicativo before anything is changed or transcribed.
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
// Replaces the previous callback. An empty function removes it, since the caller tests it before
// the call.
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
    guardarPrivacidade();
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

namespace mac_simulado {
std::function<std::optional<int64_t>()>& selecionadosDoFinder() {
  static auto& f = *new std::function<std::optional<int64_t>()>;
  return f;
}
}  // namespace mac_simulado

AXError mac::AXUIElementGetAttributeValueCount(AXUIElementRef element, std::string_view attribute,
                                               CFIndex* count) {
  if (!count) return kAXErrorIllegalArgument;
  *count = 0;
  if (!element) return kAXErrorIllegalArgument;
  if (!acessibilidade().confiavel) return kAXErrorAPIDisabled;
  const auto& d = *element;
  using Tipo = AXUIElement::Tipo;
  if (d.qual == Tipo::sistema) return kAXErrorAttributeUnsupported;
  auto* app = aplicativoPorPid(d.pid);
  if (!app) return kAXErrorInvalidUIElement;
  if (!responde(*element, *app)) return kAXErrorCannotComplete;
  // Only the Finder's file list has rows.
  const bool lista = d.qual == Tipo::focado && d.pid == pidDoFinder &&
                     app->papel.tipo == PapelDoFoco::Tipo::papel && app->papel.papel == "AXOutline";
  if (attribute != kAXSelectedRowsAttribute || !lista) return kAXErrorAttributeUnsupported;
  auto selecionados = selecionadosDoFinder() ? selecionadosDoFinder()() : std::nullopt;
  *count = static_cast<CFIndex>(selecionados.value_or(0));
  return kAXErrorSuccess;
}

AXError mac::AXUIElementGetPid(AXUIElementRef element, pid_t* pid) {
  if (!element || !pid) return kAXErrorIllegalArgument;
  const auto& d = *element;
  if (d.qual == AXUIElement::Tipo::sistema) return kAXErrorIllegalArgument;
  if (!aplicativoPorPid(d.pid)) return kAXErrorInvalidUIElement;
  *pid = d.pid;
  return kAXErrorSuccess;
}
