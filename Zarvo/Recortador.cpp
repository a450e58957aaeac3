#include "Zarvo/Recortador.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <variant>

#include "Plataforma/AppKit/NSWorkspace.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/QuartzEvents.h"
#include "Zarvo/Diario.h"
#include "Zarvo/LeitorDeFoco.h"
#include "Zarvo/Teclas.h"
#include "ZarvoCore/Juiz.h"
#include "ZarvoCore/Politicas.h"

using namespace mac;

namespace zarvo {

using namespace zarvo_core;
namespace msg = zarvo::mensagens;

std::shared_ptr<Recortador> Recortador::criar(std::function<void()> aoTocarSom,
                                              std::function<void(int64_t)> aoAvisar) {
  return std::make_shared<Recortador>(Chave{}, std::move(aoTocarSom), std::move(aoAvisar));
}

Recortador::Recortador(Chave, std::function<void()> aoTocarSom,
                       std::function<void(int64_t)> aoAvisar)
    : area_(NSPasteboard::generalPasteboard()),
      aoTocarSom_(std::move(aoTocarSom)),
      aoAvisar_(std::move(aoAvisar)) {}

DestinoDaTecla Recortador::tratar(Atalho atalho, bool repetida, uint16_t tecla) {
  // A late copy that landed since the last look is judged before the key that follows it.
  olharAtrasadas();
  auto frente = NSWorkspace::sharedWorkspace().frontmostApplication();
  int32_t pid = frente ? frente->processIdentifier() : 0;
  bool finderNaFrente = frente && frente->bundleIdentifier() == bundleDoFinder;

  bool tecladoNoFinder = false;
  if (finderNaFrente) {
    // An owner that cannot be read counts as the Finder.
    auto dono = LeitorDeFoco::donoDoTeclado();
    tecladoNoFinder = !dono || *dono == pid;
    if (!tecladoNoFinder) quenkit::registrar(diario(), msg::tecladoEmOutroApp, nome(atalho));
  }

  Foco foco = tecladoNoFinder ? LeitorDeFoco::foco(pid) : Foco::desconhecido;
  auto contagem = static_cast<int64_t>(area_.changeCount());
  // A fresh ⌘V while the pasteboard still holds what the last move was asked for does nothing
  // (the move used the cut up, whatever the Finder then did with it, even when the user stopped
  // it); the log says so, since the user sees nothing happen.
  const bool colarDoMover = atalho == Atalho::colar && !repetida && !estado_.corte &&
                            !estado_.contagemAntesDaCopia && estado_.contagemJaMovida == contagem;
  DestinoDaTecla destino = aplicar(Evento::tecla(atalho, {.repetida = repetida,
                                                          .finderNaFrente = tecladoNoFinder,
                                                          .foco = foco,
                                                          .contagem = contagem}),
                                   pid, tecla);
  if (tecladoNoFinder) {
    quenkit::registrar(diario(), msg::atalhoNoFinder, nome(atalho), nome(foco), nome(destino));
    if (colarDoMover && destino == DestinoDaTecla::engolir) {
      quenkit::registrar(diario(), msg::colarDoMoverJaPedido, contagem);
    }
  }
  return destino;
}

DestinoDaTecla Recortador::aplicar(const Evento& evento, int32_t pid, uint16_t tecla) {
  auto contagemAntes = static_cast<int64_t>(area_.changeCount());
  Transicao t = Juiz::aplicar(evento, estado_);
  estado_ = t.estado;

  for (const Ordem& ordem : t.ordens) {
    if (std::holds_alternative<Ordem::ApertarCopiar>(ordem.caso)) {
      uint16_t codigo = Teclas::codigo(letraDeCopiar, codigoDeCopiarPadrao);
      postar(pid, codigo, kCGEventFlagMaskCommand);
      uint64_t espera = ++esperaAtual_;
      esperarCopia(contagemAntes, segundosNoRelogio(DispatchTime::now()), espera);
    } else if (std::holds_alternative<Ordem::ApertarMover>(ordem.caso)) {
      postar(pid, tecla, kCGEventFlagMaskCommand | kCGEventFlagMaskAlternate);
      quenkit::registrar(diario(), msg::moverPedido);
    } else if (std::holds_alternative<Ordem::TocarSom>(ordem.caso)) {
      if (aoTocarSom_) aoTocarSom_();
    } else if (const auto* aviso = std::get_if<Ordem::AvisarCorte>(&ordem.caso)) {
      quenkit::registrar(diario(), msg::corteGuardado, aviso->quantidade);
      if (aoAvisar_) aoAvisar_(aviso->quantidade);
    }
  }
  return t.tecla;
}

void Recortador::postar(int32_t pid, uint16_t codigo, CGEventFlags flags) const {
  // A missing source is passed on as missing: the events are then made without one.
  const auto fonte = adotar(CGEventSourceCreate(kCGEventSourceStateHIDSystemState));
  for (bool desce : {true, false}) {
    const auto evento = adotar(CGEventCreateKeyboardEvent(fonte.get(), codigo, desce));
    if (!evento) continue;
    CGEventSetFlags(evento.get(), flags);
    CGEventPostToPid(pid, evento.get());
  }
}

void Recortador::esperarCopia(int64_t contagemAntes, double inicio, uint64_t espera) {
  if (espera != esperaAtual_) return;
  auto contagem = static_cast<int64_t>(area_.changeCount());
  int64_t arquivos = contagem != contagemAntes ? contarItens().arquivos : 0;
  double decorrido = segundosNoRelogio(DispatchTime::now()) - inicio;
  if (EsperaDaCopia::terminou(contagemAntes, contagem, arquivos, decorrido)) {
    // A cut that is not recorded says why: the user pressed ⌘X and sees nothing happen.
    if (estado_.contagemAntesDaCopia && arquivos == 0) {
      quenkit::registrar(diario(),
                         contagem == contagemAntes ? msg::copiaNaoChegou : msg::copiaSemArquivos);
    }
    aplicar(Evento::copiaTerminou({.contagem = contagem, .arquivos = arquivos}), 0, 0);
    if (estado_.copiasAtrasadas > 0) vigiarAtrasadas(contagem, inicio);
    return;
  }
  std::weak_ptr<Recortador> fraco = weak_from_this();
  DispatchQueue::main().asyncAfter(DispatchTime::now() + intervaloDaEspera,
                                   [fraco, contagemAntes, inicio, espera] {
                                     if (auto eu = fraco.lock()) {
                                       eu->esperarCopia(contagemAntes, inicio, espera);
                                     }
                                   });
}

void Recortador::vigiarAtrasadas(int64_t contagem, double inicio) {
  contagemVista_ = contagem;
  prazoDaVigia_ = inicio + EsperaDaCopia::limiteDaAtrasada;
  proximaVigia(++vigiaAtual_);
}

void Recortador::proximaVigia(uint64_t vigia) {
  std::weak_ptr<Recortador> fraco = weak_from_this();
  DispatchQueue::main().asyncAfter(DispatchTime::now() + intervaloDaVigia, [fraco, vigia] {
    auto eu = fraco.lock();
    // A newer look (after a newer wait) takes over; a finished one stops.
    if (!eu || vigia != eu->vigiaAtual_) return;
    eu->olharAtrasadas();
    if (eu->estado_.copiasAtrasadas > 0 && !eu->estado_.contagemAntesDaCopia) {
      eu->proximaVigia(vigia);
    }
  });
}

void Recortador::olharAtrasadas() {
  if (estado_.copiasAtrasadas <= 0 || estado_.contagemAntesDaCopia) return;
  auto contagem = static_cast<int64_t>(area_.changeCount());
  if (contagem != contagemVista_) {
    contagemVista_ = contagem;
    // Only the count and the items' types, as for the copy itself: the contents are not read.
    Itens itens = contarItens();
    auto frente = NSWorkspace::sharedWorkspace().frontmostApplication();
    const bool finderNaFrente = frente && frente->bundleIdentifier() == bundleDoFinder;
    const std::optional<Corte> corteAntes = estado_.corte;
    aplicar(Evento::areaMudou({.contagem = contagem,
                               .arquivos = itens.arquivos,
                               .itens = itens.todos,
                               .finderNaFrente = finderNaFrente}),
            0, 0);
    if (corteAntes && estado_.corte && estado_.corte->contagem != corteAntes->contagem) {
      quenkit::registrar(diario(), msg::copiaAtrasadaSegueOCorte, estado_.corte->quantidade,
                         contagem);
    } else if (estado_.copiasAtrasadas == 0) {
      quenkit::registrar(diario(), msg::areaMudouSemSerACopiaAtrasada, contagem);
    }
  }
  if (estado_.copiasAtrasadas > 0 && segundosNoRelogio(DispatchTime::now()) >= prazoDaVigia_) {
    aplicar(Evento::atrasoEsgotado(), 0, 0);
    quenkit::registrar(diario(), msg::copiaAtrasadaNaoChegou,
                       static_cast<int64_t>(EsperaDaCopia::limiteDaAtrasada));
  }
}

void Recortador::copiaDoUsuario() {
  olharAtrasadas();
  if (estado_.copiasAtrasadas <= 0) return;
  aplicar(Evento::copiaDoUsuario(), 0, 0);
  quenkit::registrar(diario(), msg::copiaDoUsuarioAntesDaAtrasada);
}

Recortador::Itens Recortador::contarItens() const {
  // Counted from the items' types, without reading what they hold: on a Mac that protects the
  // pasteboard a read of its contents may make the Mac ask the user, and a cut must never do
  // that. Each file the Finder copies is one item that holds a file URL.
  Itens itens;
  for (const auto& item : area_.pasteboardItems()) {
    const auto& tipos = item->types();
    ++itens.todos;
    if (std::find(tipos.begin(), tipos.end(), NSPasteboardTypeFileURL) != tipos.end()) {
      ++itens.arquivos;
    }
  }
  return itens;
}

}  // namespace zarvo
