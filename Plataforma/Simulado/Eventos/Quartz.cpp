// Quartz events on the simulated Mac: keyboard events, event sources, posting to a process,
// the session's event taps, and the delivery of the keys the user presses.
#include <algorithm>
#include <cstdio>
#include <map>

#include "Aplicativos/AplicativosEmExecucao.h"
#include "Comum/AppKit/NSEvent.h"
#include "Comum/CoreFoundation.h"
#include "Eventos/EventosDeQuartz.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSEvent.h"

using namespace mac;

namespace mac_simulado {

Eventos& eventos() {
  static auto& e = *new Eventos;
  return e;
}

namespace {

std::string emSegundos(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f s", s);
  return buf;
}

std::string hexa(uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string nomeDoProcesso(int32_t pid) {
  auto nome = nomeDoAplicativo(pid);
  return (nome ? *nome : std::string("?")) + " (pid " + std::to_string(pid) + ")";
}

std::string descreverEscuta(const CFMachPort& porta) {
  return "escuta " + std::to_string(porta.numero);
}

bool naFilaPrincipal(const CFMachPort& porta) {
  auto* fonte = porta.fonte;
  if (!CFRunLoopSourceIsValid(fonte)) return false;
  // A source of the common modes is served in every mode; one added to a single mode only while
  // the loop runs in it.
  return CFRunLoopContainsSource(CFRunLoopGetMain(), fonte, kCFRunLoopCommonModes) ||
         CFRunLoopContainsSource(CFRunLoopGetMain(), fonte, modoDoLaco());
}

CGEventTapProxyObjeto proxy;

// The system tells the tap that it was disabled, on the next turn of the main run loop.
void avisarDesligamento(CFMachPortRef porta, CGEventType aviso) {
  // The notice keeps a share of the port until it comes; an invalidated port gets none.
  agendar(agora(), [p = reter(porta), aviso] {
    if (!p->valida || !p->chamada || !naFilaPrincipal(*p.get())) return;
    auto evento = adotar(mac_comum::novo<CGEvent>());
    evento->tipo = aviso;
    transcrever("escuta",
                descreverEscuta(*p.get()) + ": aviso " +
                    (aviso == kCGEventTapDisabledByTimeout ? "kCGEventTapDisabledByTimeout"
                                                           : "kCGEventTapDisabledByUserInput"));
    p->chamada(&proxy, aviso, evento.get(), p->informacao);
  });
}

}  // namespace

std::string descreverFlags(uint64_t flags) {
  std::string s;
  if (flags & kCGEventFlagMaskAlphaShift) s += "⇪";
  if (flags & kCGEventFlagMaskControl) s += "⌃";
  if (flags & kCGEventFlagMaskAlternate) s += "⌥";
  if (flags & kCGEventFlagMaskShift) s += "⇧";
  if (flags & kCGEventFlagMaskCommand) s += "⌘";
  return s.empty() ? "nenhuma" : s;
}

std::string descreverTecla(uint16_t codigo, uint64_t flags, bool repetida) {
  // With ⌘ held a key is known by what its ⌘ layer gives, as the shortcut it makes.
  std::string letra = (flags & kCGEventFlagMaskCommand) ? textoComComando(codigo)
                                                        : caracteresIgnorandoModificadores(codigo);
  if (letra.size() == 1 && letra[0] >= 'a' && letra[0] <= 'z') letra[0] = letra[0] - 'a' + 'A';
  // Keys whose characters do not print show as the symbols on their keycaps.
  if (letra == "\r") letra = "↩";
  if (letra == "\x1b") letra = "⎋";
  if (letra == "\t") letra = "⇥";
  if (letra == " ") letra = "␣";
  if (letra == "\x7f" || letra == "\b") letra = "⌫";
  if (letra.empty()) letra.push_back('?');
  std::string mods = descreverFlags(flags & ~kCGEventFlagMaskSecondaryFn);
  if (mods == "nenhuma") mods.clear();
  return mods + letra + " (código " + std::to_string(codigo) + (repetida ? ", repetida" : "") + ")";
}

Referencia<CGEventRef> novoEventoDeTeclado(uint16_t codigo, bool desce, CGEventFlags flags,
                                           bool repetida) {
  auto evento = adotar(mac_comum::novo<CGEvent>());
  evento->tipo = desce ? kCGEventKeyDown : kCGEventKeyUp;
  evento->flags = flags;
  evento->codigo = codigo;
  evento->repeticao = repetida ? 1 : 0;
  std::string texto =
      caracteresIgnorandoModificadores(codigo, (flags & kCGEventFlagMaskShift) != 0);
  if (!texto.empty()) evento->caracteres = texto;
  return evento;
}

namespace {
EntregaAoProcesso entrega = nullptr;
}  // namespace

void definirEntregaAoProcesso(EntregaAoProcesso e) {
  entrega = e;
}

void entregarAoProcesso(int32_t pid, const CGEventRef& evento) {
  if (entrega) entrega(pid, evento);
}

namespace {
std::multimap<int, InterceptadorDeTecla>& interceptadores() {
  static auto& lista = *new std::multimap<int, InterceptadorDeTecla>;
  return lista;
}
}  // namespace

void adicionarInterceptadorDeTecla(int ordem, InterceptadorDeTecla interceptador) {
  interceptadores().emplace(ordem, std::move(interceptador));
}

namespace {

// An active tap of a process without the Accessibility permission: the session waits on it.
bool prendeASessao(const CFMachPort& porta) {
  return porta.valida && porta.ativa && porta.opcoes == kCGEventTapOptionDefault &&
         naFilaPrincipal(porta) && !acessibilidade().confiavel;
}

const CFMachPort* escutaQuePrende() {
  for (const auto& porta : eventos().escutas) {
    if (prendeASessao(*porta.get())) return porta.get();
  }
  return nullptr;
}

// Lets go of the held input, in the order it came, each saying how long it waited.
void soltarRetidos() {
  auto& e = eventos();
  if (e.fimDaParada) cancelar(e.fimDaParada);
  e.fimDaParada = 0;
  auto retidos = std::move(e.retidos);
  e.retidos.clear();
  for (auto& r : retidos) {
    transcrever(r.categoria, r.nome + " esperou " + emSegundos(agora() - r.desde));
    if (r.entregar) r.entregar();
  }
}

// The system gives up on the taps that hold the session: it disables them, tells each one, and
// the held input goes on.
void encerrarParada() {
  auto& e = eventos();
  e.fimDaParada = 0;
  auto escutas = e.escutas;
  for (const auto& porta : escutas) {
    if (!prendeASessao(*porta.get())) continue;
    porta->ativa = false;
    transcrever("escuta", descreverEscuta(*porta.get()) +
                              ": desativada pelo sistema, não respondeu em " +
                              emSegundos(e.tempoDaParada) +
                              " (o processo não tem a permissão de Acessibilidade)");
    avisarDesligamento(porta.get(), kCGEventTapDisabledByTimeout);
  }
  soltarRetidos();
}

void prenderNaSessao(const CFMachPort& porta, std::string categoria, std::string nome,
                     std::function<void()> entregar) {
  auto& e = eventos();
  transcrever(categoria, nome + (categoria == "clique" ? " retido" : " retida") + ": a " +
                             descreverEscuta(porta) +
                             " é de um processo sem a permissão de Acessibilidade");
  e.retidos.push_back({std::move(categoria), std::move(nome), agora(), std::move(entregar)});
  if (!e.fimDaParada) e.fimDaParada = agendar(agora() + e.tempoDaParada, encerrarParada);
}

// Held input goes on once nothing holds the session any more.
void soltarSeLivre() {
  if (!eventos().retidos.empty() && !escutaQuePrende()) soltarRetidos();
}

// What happens to a key after the taps: a part of the system may take it, or it goes to the
// application that owns the keyboard.
ToqueDeTecla entregarDepoisDasEscutas(const CGEventRef& evento, const std::string& nome) {
  for (const auto& [ordem, interceptar] : interceptadores()) {
    (void)ordem;
    if (auto quem = interceptar(evento)) {
      transcrever("tecla", nome + " foi para " + *quem);
      return {false, std::nullopt};
    }
  }
  auto dono = aplicativos().teclado;
  if (!dono || !aplicativoPorPid(*dono)) {
    transcrever("tecla", nome + " passou (nenhum app com o teclado)");
    return {false, std::nullopt};
  }
  transcrever("tecla", nome + " passou para " + nomeDoProcesso(*dono));
  entregarAoProcesso(*dono, evento);
  return {false, *dono};
}

}  // namespace

ToqueDeTecla apertarTecla(uint16_t codigo, uint64_t flags, bool repetida) {
  auto& e = eventos();
  soltarSeLivre();
  Referencia<CGEventRef> evento = novoEventoDeTeclado(codigo, true, flags, repetida);
  const std::string nome = descreverTecla(codigo, flags, repetida);
  // Under secure input no tap sees a key, and nothing tells them so.
  if (entradaSeguraLigada()) {
    if (std::any_of(e.escutas.begin(), e.escutas.end(),
                    [](const auto& porta) { return porta->valida && porta->ativa; })) {
      transcrever("escuta", nome + " não chega às escutas: entrada segura ligada");
    }
    return entregarDepoisDasEscutas(evento.get(), nome);
  }
  // The taps may change while one runs (a callback may create or invalidate one).
  auto escutas = e.escutas;
  for (const auto& porta : escutas) {
    if (!porta->valida || !porta->ativa || !porta->chamada ||
        !(porta->mascara & CGEventMaskBit(kCGEventKeyDown)) || !naFilaPrincipal(*porta.get())) {
      continue;
    }
    const bool prende = prendeASessao(*porta.get());
    double antes = agora();
    // The callback does not own the event; `evento` keeps it alive through the call.
    CGEventRef resposta = porta->chamada(&proxy, kCGEventKeyDown, evento.get(), porta->informacao);
    double levou = agora() - antes;
    if (prende && prendeASessao(*porta.get())) {
      // Nothing an untrusted process answers is delivered: the key waits behind its tap.
      prenderNaSessao(*porta.get(), "tecla", nome,
                      [evento, nome] { entregarDepoisDasEscutas(evento.get(), nome); });
      return {false, std::nullopt};
    }
    // A callback that takes exactly the limit is still in time (the clock adds in binary).
    if (levou > e.limite + 1e-9) {
      // Too slow: the system takes the tap out of the way and lets the event go on as it was.
      porta->ativa = false;
      transcrever("escuta", descreverEscuta(*porta.get()) +
                                ": desativada pelo sistema, a chamada levou " + emSegundos(levou) +
                                " (limite " + emSegundos(e.limite) + ")");
      avisarDesligamento(porta.get(), kCGEventTapDisabledByTimeout);
      continue;
    }
    if (prende) continue;  // it let go of its tap in the callback: its answer is not delivered
    if (porta->opcoes == kCGEventTapOptionListenOnly) continue;
    if (!resposta) {
      transcrever("tecla", nome + " engolida");
      return {true, std::nullopt};
    }
    if (resposta != evento.get()) evento = reter(resposta);
  }
  return entregarDepoisDasEscutas(evento.get(), nome);
}

void clicarNoAppDaFrente() {
  soltarSeLivre();
  auto frente = aplicativos().frente;
  const std::string nome =
      "clique em " +
      (frente && aplicativoPorPid(*frente) ? nomeDoProcesso(*frente) : std::string("nenhum app"));
  auto entregar = [nome] { transcrever("clique", nome + " chegou"); };
  if (const auto* porta = escutaQuePrende()) {
    prenderNaSessao(*porta, "clique", nome, entregar);
    return;
  }
  entregar();
}

void definirTempoDaParada(double segundos) {
  eventos().tempoDaParada = segundos;
}

bool pararEscutaSemAviso(std::optional<uint64_t> numero) {
  bool alguma = false;
  auto escutas = eventos().escutas;
  for (const auto& porta : escutas) {
    if (!porta->valida || !porta->ativa || (numero && porta->numero != *numero)) continue;
    porta->ativa = false;
    alguma = true;
    transcrever("escuta", descreverEscuta(*porta.get()) + ": parou sem aviso");
  }
  soltarSeLivre();
  return alguma;
}

void definirLimiteDasEscutas(double segundos) {
  eventos().limite = segundos;
}
void recusarEscutas(bool recusa) {
  eventos().recusar = recusa;
}

void desligarEscutasPorEntrada() {
  auto escutas = eventos().escutas;
  for (const auto& porta : escutas) {
    if (!porta->valida || !porta->ativa) continue;
    porta->ativa = false;
    transcrever("escuta",
                descreverEscuta(*porta.get()) + ": desativada pelo sistema (entrada do usuário)");
    avisarDesligamento(porta.get(), kCGEventTapDisabledByUserInput);
  }
}

std::size_t escutasValidas() {
  const auto& l = eventos().escutas;
  return static_cast<std::size_t>(
      std::count_if(l.begin(), l.end(), [](const auto& p) { return p->valida; }));
}

std::size_t escutasAtivas() {
  const auto& l = eventos().escutas;
  return static_cast<std::size_t>(
      std::count_if(l.begin(), l.end(), [](const auto& p) { return p->valida && p->ativa; }));
}

void falharFontesDeEventos(bool falha) {
  eventos().falhaFonte = falha;
}
void falharEventosDeTeclado(bool falha) {
  eventos().falhaEvento = falha;
}

const std::vector<EventoPostado>& eventosPostados() {
  return eventos().postados;
}
void limparEventosPostados() {
  eventos().postados.clear();
}

}  // namespace mac_simulado

using namespace mac_simulado;

// ---- Events ---------------------------------------------------------------------------------

CGEventType mac::CGEventGetType(CGEventRef event) {
  return event ? event->tipo : kCGEventNull;
}

CGEventFlags mac::CGEventGetFlags(CGEventRef event) {
  return event ? event->flags : 0;
}

void mac::CGEventSetFlags(CGEventRef event, CGEventFlags flags) {
  if (event) event->flags = flags;
}

int64_t mac::CGEventGetIntegerValueField(CGEventRef event, CGEventField field) {
  if (!event) return 0;
  if (field == kCGKeyboardEventKeycode) return event->codigo;
  if (field == kCGKeyboardEventAutorepeat) return event->repeticao;
  auto it = event->outrosCampos.find(field);
  return it == event->outrosCampos.end() ? 0 : it->second;
}

void mac::CGEventSetIntegerValueField(CGEventRef event, CGEventField field, int64_t value) {
  if (!event) return;
  if (field == kCGKeyboardEventKeycode) {
    event->codigo = value;
  } else if (field == kCGKeyboardEventAutorepeat) {
    event->repeticao = value;
  } else {
    event->outrosCampos[field] = value;
  }
}

std::shared_ptr<NSEvent> NSEvent::eventWithCGEvent(CGEventRef event) {
  if (!event) return nullptr;
  auto dados = std::make_shared<Dados>();
  dados->evento = reter(event);
  return std::shared_ptr<NSEvent>(new NSEvent(std::move(dados)));
}

std::optional<std::string> NSEvent::charactersIgnoringModifiers() const {
  if (dados_->caracteres) return dados_->caracteres;
  const CGEvent* evento = dados_->evento.get();
  if (!evento || (evento->tipo != kCGEventKeyDown && evento->tipo != kCGEventKeyUp)) {
    return std::nullopt;
  }
  return evento->caracteres;
}

// ---- Sources and posting --------------------------------------------------------------------

CGEventSourceRef mac::CGEventSourceCreate(CGEventSourceStateID stateID) {
  if (eventos().falhaFonte) return nullptr;
  auto* fonte = mac_comum::novo<CGEventSource>();
  fonte->estado = stateID;
  return fonte;
}

CGEventRef mac::CGEventCreateKeyboardEvent(CGEventSourceRef, CGKeyCode virtualKey, bool keyDown) {
  if (eventos().falhaEvento) return nullptr;
  return novoEventoDeTeclado(virtualKey, keyDown, 0, false).soltar();
}

void mac::CGEventPostToPid(pid_t pid, CGEventRef event) {
  if (!event) return;
  if (!acessibilidade().confiavel) {
    // The system delivers no event synthesized by a process it does not trust.
    transcrever("postado", "para pid " + std::to_string(pid) + ": tecla " +
                               std::to_string(event->codigo) +
                               " recusada: o processo não tem a permissão de Acessibilidade");
    return;
  }
  if (event->tipo != kCGEventKeyDown && event->tipo != kCGEventKeyUp) {
    transcrever("postado", "evento do tipo " + std::to_string(event->tipo) + " para pid " +
                               std::to_string(pid) + " ignorado");
    return;
  }
  // The process sees the event as it was posted, even if the poster changes it afterwards.
  auto copia = adotar(mac_comum::novo<CGEvent>(*event));
  copia->caracteres = caracteresIgnorandoModificadores(static_cast<uint16_t>(copia->codigo),
                                                       (copia->flags & kCGEventFlagMaskShift) != 0);
  if (copia->caracteres->empty()) copia->caracteres.reset();
  auto codigo = static_cast<uint16_t>(copia->codigo);
  bool desce = copia->tipo == kCGEventKeyDown;
  eventos().postados.push_back({pid, codigo, desce, copia->flags});
  std::string texto = "para " +
                      (aplicativoPorPid(pid) ? nomeDoProcesso(pid) : "pid " + std::to_string(pid)) +
                      ": tecla " + std::to_string(codigo) + (desce ? " desce" : " sobe") +
                      ", flags " + descreverFlags(copia->flags) + " (" + hexa(copia->flags) + ")";
  if (!aplicativoPorPid(pid)) {
    transcrever("postado", texto + ", nenhum processo recebe");
    return;
  }
  transcrever("postado", texto);
  // Straight to the process, on its own next turn: no session tap sees it.
  agendar(agora(), [pid, copia] {
    if (aplicativoPorPid(pid)) entregarAoProcesso(pid, copia.get());
  });
}

// ---- Taps -----------------------------------------------------------------------------------

namespace {

// Takes a source out of the main run loop in every mode.
void tirarDaFila(CFRunLoopSourceRef fonte) {
  for (const auto& modo : {kCFRunLoopCommonModes, kCFRunLoopDefaultMode}) {
    CFRunLoopRemoveSource(CFRunLoopGetMain(), fonte, modo);
  }
}

// A tap's source holds a share of its port, as on a Mac; the port knows its source while the
// source lives.
class FonteDaEscuta : public CFRunLoopSource {
 public:
  explicit FonteDaEscuta(CFMachPortRef porta) : porta_(reter(porta)) {}
  ~FonteDaEscuta() override {
    if (porta_->fonte == this) porta_->fonte = nullptr;
  }

 private:
  Referencia<CFMachPortRef> porta_;
};

const char* nomeDoLocal(CGEventTapLocation local) {
  switch (local) {
    case kCGHIDEventTap:
      return "HID";
    case kCGSessionEventTap:
      return "sessão";
    case kCGAnnotatedSessionEventTap:
      return "sessão anotada";
    default:
      return "?";
  }
}

}  // namespace

CFMachPortRef mac::CGEventTapCreate(CGEventTapLocation tap, CGEventTapPlacement place,
                                    CGEventTapOptions options, CGEventMask eventsOfInterest,
                                    CGEventTapCallBack callback, void* userInfo) {
  auto& e = eventos();
  if (!callback || tap > kCGAnnotatedSessionEventTap || place > kCGTailAppendEventTap ||
      options > kCGEventTapOptionListenOnly) {
    transcrever("escuta", "recusada: argumentos inválidos");
    return nullptr;
  }
  if (!acessibilidade().confiavel) {
    transcrever("escuta", "recusada: sem a permissão de Acessibilidade");
    return nullptr;
  }
  if (e.recusar) {
    transcrever("escuta", "recusada pelo sistema");
    return nullptr;
  }
  auto porta = adotar(mac_comum::novo<CFMachPort>());
  porta->local = tap;
  porta->opcoes = options;
  porta->mascara = eventsOfInterest;
  porta->chamada = callback;
  porta->informacao = userInfo;
  porta->numero = e.proximaEscuta++;
  if (place == kCGHeadInsertEventTap) {
    e.escutas.insert(e.escutas.begin(), porta);
  } else {
    e.escutas.push_back(porta);
  }
  transcrever("escuta", descreverEscuta(*porta.get()) + ": criada (" + nomeDoLocal(tap) + ", " +
                            (place == kCGHeadInsertEventTap ? "no início" : "no fim") + ", " +
                            (options == kCGEventTapOptionDefault ? "ativa" : "só escuta") +
                            ", eventos " + hexa(eventsOfInterest) + ")");
  return reter(porta.get()).soltar();  // Create: a share for the caller beside the session's
}

void mac::CGEventTapEnable(CFMachPortRef tap, bool enable) {
  if (!tap || !tap->valida || tap->ativa == enable) return;
  tap->ativa = enable;
  transcrever("escuta", descreverEscuta(*tap) + (enable ? ": ativada" : ": desativada"));
  soltarSeLivre();
}

bool mac::CGEventTapIsEnabled(CFMachPortRef tap) {
  return tap && tap->valida && tap->ativa;
}

CFRunLoopSourceRef mac::CFMachPortCreateRunLoopSource(CFAllocatorRef, CFMachPortRef port, CFIndex) {
  if (!port || !port->valida) return nullptr;
  auto* fonte = mac_comum::novo<FonteDaEscuta>(port);
  port->fonte = fonte;
  return fonte;
}

void mac::CFMachPortInvalidate(CFMachPortRef port) {
  if (!port || !port->valida) return;
  const auto guardada = reter(port);  // the session lets go of its share below
  port->valida = false;
  port->ativa = false;
  if (auto* fonte = port->fonte) {
    CFRunLoopSourceInvalidate(fonte);
    tirarDaFila(fonte);
  }
  auto& l = eventos().escutas;
  std::erase_if(l, [port](const auto& p) { return p.get() == port; });
  transcrever("escuta", descreverEscuta(*port) + ": invalidada");
  soltarSeLivre();
}

bool mac::CFMachPortIsValid(CFMachPortRef port) {
  return port && port->valida;
}
