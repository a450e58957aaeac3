// Alerts on the simulated Mac: a panel drawn as macOS Sonoma draws its alerts (the icon on top,
// the message in bold, the informative text, the buttons at the bottom), run in a modal loop on
// the main run loop until the scenario answers.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <utility>

#include "Comum/AppKit/NSAlert.h"
#include "Comum/AppKit/NSApplication.h"
#include "Comum/AppKit/NSFont.h"
#include "Comum/AppKit/NSImage.h"
#include "Comum/AppKit/NSScreen.h"
#include "Comum/AppKit/NSView.h"
#include "Desenho/Desenho.h"
#include "Desenho/IconeGenerico.h"
#include "MacSimulado/Alertas.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Janelas.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Tela.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSScreen.h"

using namespace mac;

namespace mac_simulado {
namespace {

// Sonoma's alert, in points.
constexpr CGFloat kLargura = 260;
constexpr CGFloat kMargemLateral = 16;
constexpr CGFloat kMargemDeCima = 20;
constexpr CGFloat kIcone = 64;
constexpr CGFloat kIconeAteMensagem = 14;
constexpr CGFloat kMensagemAteTexto = 6;
constexpr CGFloat kTextoAteBotoes = 18;
constexpr CGFloat kAlturaDoBotao = 28;
constexpr CGFloat kEntreBotoes = 8;
constexpr CGFloat kMargemDeBaixo = 16;
constexpr CGFloat kRaio = 12;
constexpr NSWindowLevel kNivelModal = 8;

bool tituloDeCancelar(const std::string& t) {
  return t == "Cancel" || t == "Cancelar" || t == "Annuler" || t == "Abbrechen";
}

// How the buttons sit: side by side (two short titles) or one above the other.
bool ladoALado(const std::vector<std::string>& botoes) {
  if (botoes.size() != 2) return false;
  auto fonte = NSFont::systemFontOfSize(13);
  const CGFloat cabe = (kLargura - 2 * kMargemLateral - kEntreBotoes) / 2 - 16;
  return std::all_of(botoes.begin(), botoes.end(), [&](const std::string& t) {
    return desenho::medirTexto(t, fonte.get()).width <= cabe;
  });
}

desenho::Layout layoutQuebrado(const std::string& texto, const NSFont& fonte, cairo_t* cr) {
  auto layout = desenho::criarLayout(texto, &fonte, cr);
  pango_layout_set_width(layout.get(),
                         static_cast<int>((kLargura - 2 * kMargemLateral) * PANGO_SCALE));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
  return layout;
}

CGFloat alturaDe(const std::string& texto, const NSFont& fonte) {
  if (texto.empty()) return 0;
  auto layout = layoutQuebrado(texto, fonte, nullptr);
  PangoRectangle logico;
  pango_layout_get_extents(layout.get(), nullptr, &logico);
  return std::ceil(static_cast<CGFloat>(logico.height) / PANGO_SCALE);
}

// Set while another program's alert runs: it shows the generic icon, not the program's.
bool deOutroPrograma = false;

// The icon set on the alert; otherwise the application's own, as the Mac shows it.
std::shared_ptr<NSImage> iconeDe(const NSAlert& alerta) {
  if (alerta.icon()) return alerta.icon();
  if (deOutroPrograma) return nullptr;
  return NSApplication::sharedApplication().applicationIconImage();
}

// The alert's whole content, drawn in one pass.
class VistaDoAlerta : public NSView {
 public:
  VistaDoAlerta(const NSAlert& alerta, CGFloat altura)
      : NSView(CGRectMake(0, 0, kLargura, altura)),
        mensagem_(alerta.messageText()),
        informativo_(alerta.informativeText()),
        botoes_(alerta.buttonTitles()),
        icone_(iconeDe(alerta)),
        estilo_(alerta.alertStyle()) {}

  static CGFloat alturaPara(const NSAlert& alerta) {
    auto negrito = NSFont::systemFontOfSize(13, NSFontWeightBold);
    auto pequena = NSFont::systemFontOfSize(11);
    CGFloat h = kMargemDeCima + kIcone + kIconeAteMensagem;
    h += alturaDe(alerta.messageText(), *negrito);
    if (!alerta.informativeText().empty()) {
      h += kMensagemAteTexto + alturaDe(alerta.informativeText(), *pequena);
    }
    h += kTextoAteBotoes;
    auto botoes = alerta.buttonTitles();
    std::size_t linhas = ladoALado(botoes) ? 1 : botoes.size();
    h += static_cast<CGFloat>(linhas) * kAlturaDoBotao +
         static_cast<CGFloat>(linhas - 1) * kEntreBotoes;
    return std::ceil(h + kMargemDeBaixo);
  }

  void drawRect(CGRect) override {
    CGContext* contexto = desenho::contextoAtual();
    if (!contexto) return;
    cairo_t* cr = contexto->cairo();
    const bool escura = desenho::aparenciaDeDesenho() == Aparencia::escura;
    const CGRect limites = bounds();
    cairo_save(cr);
    // From here on, the top-left is the origin and y grows downwards.
    cairo_translate(cr, 0, limites.size.height);
    cairo_scale(cr, 1, -1);

    // The panel: a rounded, slightly translucent material with a hairline edge.
    desenho::retanguloArredondado(cr, CGRectMake(0, 0, limites.size.width, limites.size.height),
                                  kRaio);
    if (escura) {
      cairo_set_source_rgba(cr, 0.17, 0.17, 0.18, 0.97);
    } else {
      cairo_set_source_rgba(cr, 0.925, 0.925, 0.93, 0.97);
    }
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, escura ? 1 : 0, escura ? 1 : 0, escura ? 1 : 0, escura ? 0.16 : 0.12);
    cairo_stroke(cr);

    // The icon. An image of the application's draws in the platform's coordinates, y upwards.
    const CGFloat xIcone = (limites.size.width - kIcone) / 2;
    CGFloat y = kMargemDeCima;
    if (icone_) {
      cairo_restore(cr);
      icone_->drawInRect(
          CGRectMake(xIcone, limites.size.height - kMargemDeCima - kIcone, kIcone, kIcone));
      cairo_save(cr);
      cairo_translate(cr, 0, limites.size.height);
      cairo_scale(cr, 1, -1);
    } else {
      desenho::pintarIconeGenerico(cr, xIcone, y, kIcone);
    }
    if (estilo_ == NSAlertStyleCritical) desenharAtencao(cr, xIcone + kIcone - 26, y + kIcone - 26);
    y += kIcone + kIconeAteMensagem;

    // The message, in bold, and the informative text below it.
    const Cor texto = escura ? Cor{1, 1, 1, 0.88} : Cor{0, 0, 0, 0.86};
    auto negrito = NSFont::systemFontOfSize(13, NSFontWeightBold);
    y += escrever(cr, mensagem_, *negrito, y, texto);
    if (!informativo_.empty()) {
      y += kMensagemAteTexto;
      auto pequena = NSFont::systemFontOfSize(11);
      y += escrever(cr, informativo_, *pequena, y, texto);
    }
    y += kTextoAteBotoes;

    // The buttons: the default one in the accent colour, the others in the control colour.
    const CGFloat largura = limites.size.width - 2 * kMargemLateral;
    if (ladoALado(botoes_)) {
      const CGFloat metade = (largura - kEntreBotoes) / 2;
      // Side by side the default button sits on the right.
      desenharBotao(cr, botoes_[1], CGRectMake(kMargemLateral, y, metade, kAlturaDoBotao), false,
                    escura);
      desenharBotao(cr, botoes_[0],
                    CGRectMake(kMargemLateral + metade + kEntreBotoes, y, metade, kAlturaDoBotao),
                    true, escura);
    } else {
      for (std::size_t i = 0; i < botoes_.size(); ++i) {
        desenharBotao(cr, botoes_[i], CGRectMake(kMargemLateral, y, largura, kAlturaDoBotao),
                      i == 0, escura);
        y += kAlturaDoBotao + kEntreBotoes;
      }
    }
    cairo_restore(cr);
  }

 private:
  static CGFloat escrever(cairo_t* cr, const std::string& texto, const NSFont& fonte, CGFloat y,
                          const Cor& cor) {
    if (texto.empty()) return 0;
    auto layout = layoutQuebrado(texto, fonte, cr);
    desenho::usarCor(cr, cor);
    cairo_move_to(cr, kMargemLateral, y);
    pango_cairo_show_layout(cr, layout.get());
    PangoRectangle logico;
    pango_layout_get_extents(layout.get(), nullptr, &logico);
    return std::ceil(static_cast<CGFloat>(logico.height) / PANGO_SCALE);
  }

  static void desenharBotao(cairo_t* cr, const std::string& titulo, CGRect r, bool padrao,
                            bool escura) {
    desenho::retanguloArredondado(cr, r, 6);
    if (padrao) {
      if (escura) {
        cairo_set_source_rgb(cr, 0.04, 0.52, 1.0);
      } else {
        cairo_set_source_rgb(cr, 0.0, 0.48, 1.0);
      }
      cairo_fill(cr);
    } else {
      if (escura) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
        cairo_fill(cr);
      } else {
        // A white key with a faint shadow under it.
        desenho::retanguloArredondado(
            cr, CGRectMake(r.origin.x, r.origin.y + 0.5, r.size.width, r.size.height), 6);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.10);
        cairo_fill(cr);
        desenho::retanguloArredondado(cr, r, 6);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
      }
    }
    auto fonte = NSFont::systemFontOfSize(13, padrao ? NSFontWeightMedium : NSFontWeightRegular);
    auto layout = desenho::criarLayout(titulo, fonte.get(), cr);
    pango_layout_set_width(layout.get(), static_cast<int>((r.size.width - 12) * PANGO_SCALE));
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    PangoRectangle logico;
    pango_layout_get_extents(layout.get(), nullptr, &logico);
    const CGFloat alturaDoTexto = static_cast<CGFloat>(logico.height) / PANGO_SCALE;
    if (padrao) {
      cairo_set_source_rgb(cr, 1, 1, 1);
    } else {
      desenho::usarCor(cr, escura ? Cor{1, 1, 1, 0.88} : Cor{0, 0, 0, 0.85});
    }
    cairo_move_to(cr, r.origin.x + 6, r.origin.y + (r.size.height - alturaDoTexto) / 2);
    pango_cairo_show_layout(cr, layout.get());
  }

  // The caution badge of a critical alert: a yellow triangle with an exclamation mark.
  static void desenharAtencao(cairo_t* cr, CGFloat x, CGFloat y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_move_to(cr, 13, 1);
    cairo_line_to(cr, 26, 24);
    cairo_line_to(cr, 0, 24);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.78, 0.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_set_line_width(cr, 0.75);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_rectangle(cr, 11.75, 8, 2.5, 9);
    cairo_fill(cr);
    cairo_arc(cr, 13, 20.5, 1.5, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_restore(cr);
  }

  std::string mensagem_;
  std::string informativo_;
  std::vector<std::string> botoes_;
  std::shared_ptr<NSImage> icone_;
  NSAlertStyle estilo_;
};

struct Aberto {
  const NSAlert* alerta;
  std::vector<std::string> botoes;
  std::optional<NSModalResponse> resposta;
  bool deOutro = false;  // another program's alert
};

// Open alerts, innermost last.
std::vector<Aberto*>& abertos() {
  static auto& a = *new std::vector<Aberto*>;
  return a;
}

// The program's process ends on its own stack, which it never comes back to: every modal loop open
// on it is gone, and its alert with it (another program's alert shown from a line run on that
// stack too). Not hosted, each modal loop sees the end itself and closes its alert.
RegistroDeFimDoPrograma fimDosAlertas([] {
  if (!programaNaPropriaPilha()) return;
  auto lista = std::exchange(abertos(), {});
  for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
    transcrever("alerta", "fecha com o processo: " + entreAspas((*it)->alerta->messageText()));
    if (auto janela = (*it)->alerta->window()) janela->orderOut();
  }
});

Aberto& exigirAberto() {
  if (abertos().empty()) throw ErroDeAlerta("nenhum alerta aberto");
  return *abertos().back();
}

// The user reaches the alert only when it is not behind the application in front; answering it
// is an interaction with its program.
void alcancar(const Aberto& aberto) {
  if (aberto.deOutro) return;
  if (aberto.alerta->window() && janelaAtras(*aberto.alerta->window())) {
    throw ErroDeAlerta("o alerta " + entreAspas(aberto.alerta->messageText()) + " está atrás de " +
                       nomeDaFrente() + ": o usuário não o alcança");
  }
  usuarioInteragiuComOPrograma();
}

void responder(Aberto& aberto, std::size_t indice, const std::string& como) {
  aberto.resposta = NSAlertFirstButtonReturn + static_cast<NSModalResponse>(indice);
  transcrever("alerta", como + entreAspas(aberto.botoes[indice]) + " (" +
                            std::to_string(*aberto.resposta) + ")");
}

std::string descrever(const std::vector<std::string>& botoes) {
  std::string s;
  for (std::size_t i = 0; i < botoes.size(); ++i) {
    if (i) s += ", ";
    s += entreAspas(botoes[i]);
    if (i == 0) s += " (Return)";
    if (i != 0 && tituloDeCancelar(botoes[i])) s += " (Escape)";
  }
  return s;
}

}  // namespace

std::optional<AlertaAberto> alertaAberto() {
  if (abertos().empty()) return std::nullopt;
  const auto& a = *abertos().back();
  return AlertaAberto{a.alerta->messageText(), a.alerta->informativeText(), a.botoes};
}

void responderAlerta(const std::string& titulo) {
  auto& a = exigirAberto();
  auto it = std::find(a.botoes.begin(), a.botoes.end(), titulo);
  if (it == a.botoes.end()) {
    throw ErroDeAlerta("o alerta não tem o botão " + entreAspas(titulo) + " (tem " +
                       descrever(a.botoes) + ")");
  }
  alcancar(a);
  responder(a, static_cast<std::size_t>(it - a.botoes.begin()), "clique em ");
}

bool apertarReturnNoAlerta() {
  auto& a = exigirAberto();
  alcancar(a);
  responder(a, 0, "Return responde ");
  return true;
}

bool apertarEscapeNoAlerta() {
  auto& a = exigirAberto();
  alcancar(a);
  for (std::size_t i = 0; i < a.botoes.size(); ++i) {
    if (tituloDeCancelar(a.botoes[i])) {
      responder(a, i, "Escape responde ");
      return true;
    }
  }
  transcrever("alerta", "Escape: nenhum botão de cancelar; o Mac apita e o alerta continua aberto");
  return false;
}

NSModalResponse exibirAlertaDeOutroPrograma(NSAlert& alerta) {
  const bool antes = deOutroPrograma;
  deOutroPrograma = true;
  try {
    auto resposta = alerta.runModal();
    deOutroPrograma = antes;
    return resposta;
  } catch (...) {
    deOutroPrograma = antes;
    throw;
  }
}

bool capturarAlerta(const std::string& arquivo, double escala, std::string* erro) {
  if (abertos().empty() || !abertos().back()->alerta->window()) {
    if (erro) *erro = "nenhum alerta aberto";
    return false;
  }
  return capturarJanela(*abertos().back()->alerta->window(), arquivo, escala, erro);
}

}  // namespace mac_simulado

using namespace mac_simulado;

NSModalResponse NSAlert::runModal() {
  if (!mac_simulado::exigirThreadPrincipal("NSAlert runModal")) return NSModalResponseAbort;
  const CGFloat altura = VistaDoAlerta::alturaPara(*this);
  if (!dados_->janela) {
    dados_->janela =
        NSPanel::initWithContentRect(CGRectMake(0, 0, kLargura, altura),
                                     NSWindowStyleMaskBorderless, NSBackingStoreBuffered, false);
  }
  dados_->janela->setContentSize(CGSizeMake(kLargura, altura));
  dados_->janela->setContentView(std::make_shared<VistaDoAlerta>(*this, altura));
  dados_->janela->setOpaque(false);
  dados_->janela->setHasShadow(true);
  dados_->janela->setLevel(kNivelModal);
  // Centred across the main screen, its top a fifth of the way down the visible area.
  if (auto tela = NSScreen::mainScreen()) {
    CGRect v = tela->visibleFrame();
    dados_->janela->setFrameOrigin(
        CGPointMake(std::round(v.origin.x + (v.size.width - kLargura) / 2),
                    std::round(CGRectGetMaxY(v) - v.size.height / 5 - altura)));
  }

  Aberto aberto{this, buttonTitles(), std::nullopt, deOutroPrograma};
  if (deOutroPrograma) marcarJanelaDeOutroPrograma(dados_->janela);
  std::string linha = entreAspas(dados_->mensagem);
  if (!dados_->informativo.empty()) linha += " — " + entreAspas(dados_->informativo);
  const bool atras = janelaAtras(*dados_->janela);
  transcrever("alerta",
              std::string(atras ? "aparece atrás de " + nomeDaFrente() + " (o usuário não o vê) "
                                : "aparece ") +
                  linha);
  transcrever("alerta", "  botões: " + descrever(aberto.botoes));
  dados_->janela->orderFront();

  // The alert leaves the list and the screen however the modal loop ends: answered, at the end
  // of the scenario, or with its process (hosted, the process's end leaves this frame for good:
  // fimDosAlertas closes it instead).
  struct Fechar {
    Aberto* aberto;
    NSPanel* janela;
    ~Fechar() {
      auto& lista = abertos();
      lista.erase(std::remove(lista.begin(), lista.end(), aberto), lista.end());
      janela->orderOut();
    }
  } fechar{&aberto, dados_->janela.get()};
  abertos().push_back(&aberto);
  // An alert of the program goes with the program's process; one of another program stays.
  const bool doPrograma = !deOutroPrograma && programaRodando();
  const int32_t pid = pidDoPrograma();
  auto processoAcabou = [doPrograma, pid] {
    return doPrograma && (!programaRodando() || pidDoPrograma() != pid);
  };
  bool respondido = [&] {
    ModoDoLaco modal(kModoDePainelModal);
    return girar(
        [&aberto, &processoAcabou] { return aberto.resposta.has_value() || processoAcabou(); });
  }();
  dados_->janela->orderOut();
  if (!aberto.resposta && processoAcabou()) {
    transcrever("alerta", "fecha com o processo: " + entreAspas(dados_->mensagem));
    return NSModalResponseAbort;
  }
  if (!respondido || !aberto.resposta) {
    std::string motivo = lacoEncerrado() ? "a execução terminou" : "o cenário acabou";
    transcrever("alerta", "sem resposta: " + motivo + " com o alerta " +
                              entreAspas(dados_->mensagem) + " aberto");
    std::cerr << "alerta sem resposta: " << dados_->mensagem << "\n";
    return NSModalResponseAbort;
  }
  return *aberto.resposta;
}
