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
#include "ZarvoCore/Sobrecarga.h"

using namespace mac;

namespace zarvo {

using namespace zarvo_core;
namespace msg = zarvo::mensagens;

namespace {

// The application in front: its process (0 when there is none) and whether it is the Finder,
// by its bundle alone. Whether the Finder also owns the keyboard is asked separately, and only
// a key press asks it.
struct Frente {
  int32_t pid = 0;
  bool eOFinder = false;
};

Frente daFrente() {
  auto frente = NSWorkspace::sharedWorkspace().frontmostApplication();
  if (!frente) return {};
  return {frente->processIdentifier(), frente->bundleIdentifier() == Recortador::bundleDoFinder};
}

// A ⌘C is on its way with no wait to judge what lands: the pasteboard is looked at until it has
// landed or its time is up.
bool precisaDeVigia(const Estado& e) {
  return copiasACaminho(e) > 0 && !e.contagemAntesDaCopia;
}

double agora() {
  return segundosNoRelogio(DispatchTime::now());
}

}  // namespace

std::shared_ptr<Recortador> Recortador::criar(std::function<void()> aoTocarSom,
                                              std::function<void(int64_t)> aoAvisar,
                                              std::shared_ptr<Teclas> teclas) {
  return std::make_shared<Recortador>(Chave{}, std::move(aoTocarSom), std::move(aoAvisar),
                                      std::move(teclas));
}

Recortador::Recortador(Chave, std::function<void()> aoTocarSom,
                       std::function<void(int64_t)> aoAvisar, std::shared_ptr<Teclas> teclas)
    : area_(NSPasteboard::generalPasteboard()),
      teclas_(std::move(teclas)),
      aoTocarSom_(std::move(aoTocarSom)),
      aoAvisar_(std::move(aoAvisar)) {}

DestinoDaTecla Recortador::tratar(Atalho atalho, bool repetida, uint16_t tecla) {
  // A copy that landed since the last look is judged before the key that follows it.
  olharArea();
  const Frente frente = daFrente();
  // The keyboard is in the Finder: the Finder is in front and owns the keyboard (an owner that
  // cannot be read counts as the Finder).
  bool tecladoNoFinder = false;
  if (frente.eOFinder) {
    auto dono = LeitorDeFoco::donoDoTeclado();
    tecladoNoFinder = !dono || *dono == frente.pid;
    if (!tecladoNoFinder) quenkit::registrar(diario(), msg::tecladoEmOutroApp, nome(atalho));
  }

  // The focus, and for a cut what it should copy: the number of items selected in the list,
  // read from the same focused element.
  LeitorDeFoco::FocoESelecao lido;
  if (tecladoNoFinder) {
    lido = LeitorDeFoco::focoESelecao(frente.pid, atalho == Atalho::recortar && !repetida);
  }
  const Foco foco = lido.foco;
  const std::optional<int64_t>& selecionados = lido.selecionados;
  auto contagem = static_cast<int64_t>(area_.changeCount());
  const Transicao t = julgar(Evento::tecla(atalho, {.repetida = repetida,
                                                    .finderNaFrente = tecladoNoFinder,
                                                    .foco = foco,
                                                    .contagem = contagem,
                                                    .selecionados = selecionados}),
                             Pressionada{frente.pid, tecla});
  if (tecladoNoFinder) {
    quenkit::registrar(diario(), msg::atalhoNoFinder, nome(atalho), nome(foco), nome(t.tecla));
    // A fresh ⌘V while the pasteboard still holds what the last move was asked for does nothing
    // (the move used the cut up, whatever the Finder then did with it); the user sees nothing
    // happen, so the log says why.
    if (t.regra == Regra::T9 || t.regra == Regra::T13) {
      quenkit::registrar(diario(), msg::colarDoMoverJaPedido, contagem);
    }
  }
  return t.tecla;
}

void Recortador::aplicar(const Evento& evento) {
  julgar(evento, std::nullopt);
}

Transicao Recortador::julgar(const Evento& evento, std::optional<Pressionada> pressionada) {
  auto contagemAntes = static_cast<int64_t>(area_.changeCount());
  const int64_t antes = copiasACaminho(estado_);
  Transicao t = Juiz::aplicar(evento, estado_);
  estado_ = t.estado;
  // When each ⌘C on its way was sent, oldest first: a wait that gave up on its own ⌘C sent it
  // when the wait began.
  for (int64_t n = antes; n < copiasACaminho(estado_); ++n) {
    enviadas_.push_back(t.regra == Regra::K2 ? inicioDaEspera_ : agora());
  }
  for (int64_t n = copiasACaminho(estado_); n < antes && !enviadas_.empty(); ++n)
    enviadas_.pop_front();

  for (const Ordem& ordem : t.ordens) {
    std::visit(Sobrecarga{
                   [&](const Ordem::ApertarCopiar&) {
                     // Ordered only for a key press.
                     if (!pressionada) return;
                     uint16_t codigo = teclas_->codigo(letraDeCopiar, codigoDeCopiarPadrao);
                     postar(pressionada->pid, codigo, kCGEventFlagMaskCommand);
                     const double inicio = agora();
                     contagemVista_ = contagemAntes;
                     inicioDaEspera_ = inicio;
                     esperarCopia(inicio, ++esperaAtual_);
                   },
                   [&](const Ordem::ApertarMover&) {
                     if (!pressionada) return;
                     postar(pressionada->pid, pressionada->codigo,
                            kCGEventFlagMaskCommand | kCGEventFlagMaskAlternate);
                     quenkit::registrar(diario(), msg::moverPedido);
                   },
                   [&](const Ordem::TocarSom&) {
                     if (aoTocarSom_) aoTocarSom_();
                   },
                   [&](const Ordem::AvisarCorte& aviso) {
                     quenkit::registrar(diario(), msg::corteGuardado, aviso.quantidade);
                     if (aoAvisar_) aoAvisar_(aviso.quantidade);
                   },
               },
               ordem.caso);
  }
  return t;
}

void Recortador::postar(int32_t pid, uint16_t codigo, CGEventFlags flags) const {
  // Made once for every post; a missing source is passed on as missing (the events are then
  // made without one) and asked for again next time.
  if (!fonteDosEventos_) {
    fonteDosEventos_ = adotar(CGEventSourceCreate(kCGEventSourceStateHIDSystemState));
  }
  for (bool desce : {true, false}) {
    const auto evento = adotar(CGEventCreateKeyboardEvent(fonteDosEventos_.get(), codigo, desce));
    if (!evento) continue;
    CGEventSetFlags(evento.get(), flags);
    CGEventPostToPid(pid, evento.get());
  }
}

void Recortador::esperarCopia(double inicio, uint64_t espera) {
  if (espera != esperaAtual_) return;
  // The ⌘C sent before this one land first: the judge moves the wait's start past them.
  olharArea();
  if (!estado_.contagemAntesDaCopia) return;
  const int64_t contagemAntes = *estado_.contagemAntesDaCopia;
  auto contagem = static_cast<int64_t>(area_.changeCount());
  std::optional<Itens> itens;
  if (contagem != contagemAntes) itens = contarItens();
  const int64_t arquivos = itens ? itens->arquivos : 0;
  if (EsperaDaCopia::terminou(contagemAntes, contagem, arquivos, agora() - inicio)) {
    std::optional<int64_t> todos;
    if (itens) todos = itens->todos;
    const Transicao t =
        julgar(Evento::copiaTerminou({.contagem = contagem, .arquivos = arquivos, .itens = todos}),
               std::nullopt);
    contagemVista_ = contagem;
    // A cut that is not recorded says why: the user pressed ⌘X and sees nothing happen.
    switch (t.regra) {
      case Regra::K2:
        quenkit::registrar(diario(), msg::copiaNaoChegou);
        break;
      case Regra::K3:
        quenkit::registrar(diario(), msg::copiaSemArquivos);
        break;
      case Regra::K5:
        quenkit::registrar(diario(), msg::copiaNaoEDaSelecao, contagem - contagemAntes, arquivos);
        break;
      default:
        break;
    }
    vigiar();
    return;
  }
  std::weak_ptr<Recortador> fraco = weak_from_this();
  DispatchQueue::main().asyncAfter(DispatchTime::now() + intervaloDaEspera,
                                   [fraco, inicio, espera] {
                                     if (auto eu = fraco.lock()) eu->esperarCopia(inicio, espera);
                                   });
}

void Recortador::vigiar() {
  if (precisaDeVigia(estado_)) proximaVigia(++vigiaAtual_);
}

void Recortador::proximaVigia(uint64_t vigia) {
  std::weak_ptr<Recortador> fraco = weak_from_this();
  DispatchQueue::main().asyncAfter(DispatchTime::now() + intervaloDaVigia, [fraco, vigia] {
    auto eu = fraco.lock();
    // A newer look (after a newer wait) takes over; a finished one stops.
    if (!eu || vigia != eu->vigiaAtual_) return;
    eu->olharArea();
    if (precisaDeVigia(eu->estado_)) eu->proximaVigia(vigia);
  });
}

void Recortador::olharArea() {
  auto contagem = static_cast<int64_t>(area_.changeCount());
  if (contagem != contagemVista_ && copiasACaminho(estado_) > 0) {
    // Only the count and the items' types, as for the copy itself: the contents are not read.
    const Itens itens = contarItens();
    const Transicao t = julgar(Evento::areaMudou({.contagem = contagem,
                                                  .mudancas = contagem - contagemVista_,
                                                  .arquivos = itens.arquivos,
                                                  .itens = itens.todos,
                                                  .finderNaFrente = daFrente().eOFinder}),
                               std::nullopt);
    // The Finder is still answering: the ones left get their time again from now.
    if (t.regra != Regra::L1) ultimaChegada_ = agora();
    // Said when it bears on a cut: during a wait, or before the latest ⌘X's late copy.
    const bool pesa = estado_.contagemAntesDaCopia || estado_.nossaAtrasada;
    switch (t.regra) {
      case Regra::L2:
      case Regra::L3:
        if (pesa) quenkit::registrar(diario(), msg::copiaDeAntesChegou, contagem);
        break;
      case Regra::L4:
        quenkit::registrar(diario(), msg::copiaAtrasadaChegou, contagem);
        break;
      case Regra::L5:
        quenkit::registrar(diario(), msg::copiaAtrasadaNaoEOCorte, contagem);
        break;
      default:
        break;
    }
  }
  contagemVista_ = contagem;
  // The oldest ⌘C on its way is given up when nothing has landed for limiteDaAtrasada since it
  // was sent.
  auto esgotada = [this] {
    return !enviadas_.empty() &&
           agora() >= std::max(enviadas_.front(), ultimaChegada_) + EsperaDaCopia::limiteDaAtrasada;
  };
  while (esgotada()) {
    const int64_t antes = copiasACaminho(estado_);
    julgar(Evento::atrasoEsgotado(), std::nullopt);
    if (copiasACaminho(estado_) == antes) enviadas_.pop_front();
    quenkit::registrar(diario(), msg::copiaAtrasadaNaoChegou,
                       static_cast<int64_t>(EsperaDaCopia::limiteDaAtrasada));
  }
}

void Recortador::copiaDoUsuario() {
  olharArea();
  const Frente frente = daFrente();
  std::optional<int64_t> selecionados;
  if (frente.eOFinder) selecionados = LeitorDeFoco::selecionados(frente.pid);
  const Estado antes = estado_;
  julgar(Evento::copiaDoUsuario({.finderNaFrente = frente.eOFinder, .selecionados = selecionados}),
         std::nullopt);
  if (estado_ == antes) return;
  // Said when it takes a cut away: during a wait, or from the latest ⌘X's late copy.
  if (antes.contagemAntesDaCopia || antes.nossaAtrasada) {
    quenkit::registrar(diario(), msg::copiaDoUsuarioACaminho);
  }
  vigiar();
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
