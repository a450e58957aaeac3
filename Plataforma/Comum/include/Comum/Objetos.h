#pragma once
// The state of the contract's reference types on a backend that keeps it itself (the simulated
// Mac and the null backend): each class's opaque `Dados`, defined once here for both. A native
// backend defines its own, holding the framework's object. What a backend keeps only for itself
// (the simulated Mac's animation clock, say) is here too when it is one plain field, rather than
// a side table kept in step with the object.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Comum/ObjetosCF.h"
#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/AppKit/NSAppearance.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSAttributedString.h"
#include "Plataforma/AppKit/NSBezierPath.h"
#include "Plataforma/AppKit/NSButton.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/AppKit/NSImageView.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/AppKit/NSScreen.h"
#include "Plataforma/AppKit/NSShadow.h"
#include "Plataforma/AppKit/NSSharingService.h"
#include "Plataforma/AppKit/NSSound.h"
#include "Plataforma/AppKit/NSStackView.h"
#include "Plataforma/AppKit/NSStatusBar.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/AppKit/NSVisualEffectView.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"
#include "Plataforma/Foundation/NSError.h"
#include "Plataforma/Foundation/NSFileHandle.h"
#include "Plataforma/Foundation/NSTask.h"
#include "Plataforma/Log.h"
#include "Plataforma/NSObject.h"

using namespace mac;

struct CALayer::Dados {
  CGFloat raio = 0;
  CGColorRef fundo;
  bool recorta = false;
};

struct NSLayoutConstraint::Dados {
  std::weak_ptr<NSView> primeira;
  NSLayoutAttribute primeiroAtributo = NSLayoutAttributeNotAnAttribute;
  std::weak_ptr<NSView> segunda;
  NSLayoutAttribute segundoAtributo = NSLayoutAttributeNotAnAttribute;
  CGFloat constante = 0;
  bool ativa = false;
};

struct NSView::Dados {
  CGRect frame = CGRectZero;
  std::weak_ptr<NSView> supervista;
  std::vector<std::shared_ptr<NSView>> subvistas;
  // The active constraints whose first item is this view.
  std::vector<std::shared_ptr<NSLayoutConstraint>> restricoes;
  std::shared_ptr<CALayer> camada;
  bool mascara = true;
  std::string rotuloAcessivel;
  std::string papel;
  std::string subpapel;
  int elemento = -1;  // -1: the class decides
  bool oculta = false;
  // The menu item whose custom view this is, set by the item.
  std::weak_ptr<NSMenuItem> itemDoMenu;
  std::string dica;
};

// The height of a titled window's title bar, in points, on the backends that draw it themselves.
inline constexpr CGFloat alturaDaBarraDeTitulo = 28;

struct NSApplication::Dados {
  std::weak_ptr<NSApplicationDelegate> delegado;
  NSApplicationActivationPolicy politica = NSApplicationActivationPolicyRegular;
  // The event being handled, set by the backend while it hands one to the application.
  std::shared_ptr<NSEvent> eventoAtual;
};

struct NSWindow::Dados {
  // The number the backend gives each window it makes, in order.
  int numero = 0;
  NSWindowStyleMask estilo = NSWindowStyleMaskBorderless;
  NSWindowLevel nivel = NSNormalWindowLevel;
  std::shared_ptr<NSColor> fundo;
  bool opaca = true;
  bool sombra = true;
  bool ignoraMouse = false;
  bool escondeAoDesativar = false;
  bool liberaAoFechar = true;
  NSWindowCollectionBehavior comportamento = 0;
  std::string titulo;
  bool barraTransparente = false;
  NSWindowTitleVisibility visibilidadeDoTitulo = NSWindowTitleVisible;
  bool movelPeloFundo = false;
  std::shared_ptr<NSAppearance> aparencia;
  CGRect frame = CGRectZero;
  std::shared_ptr<NSView> conteudo;
  bool visivel = false;
  bool fechada = false;
  bool flutuante = false;  // a panel's
  // The alpha animation in progress, if any: from `alfaInicial` at `inicio` to `alfa` at
  // `inicio + duracao` (a backend whose changes take effect at once keeps `duracao` at 0).
  CGFloat alfa = 1;
  CGFloat alfaInicial = 1;
  double inicio = 0;
  double duracao = 0;
};

struct NSAnimationContext::Dados {
  double duracao = 0.25;
};

struct NSAlert::Dados {
  NSAlertStyle estilo = NSAlertStyleWarning;
  std::string mensagem;
  std::string informativo;
  std::shared_ptr<NSImage> icone;
  std::vector<std::string> botoes;
  // The alert's panel, once runModal has shown it.
  std::shared_ptr<NSPanel> janela;
};

struct NSMenuItem::Dados {
  std::string titulo;
  bool separador = false;
  std::weak_ptr<NSObject> alvo;
  SEL acao;
  std::string tecla;
  NSEventModifierFlags modificadores = NSEventModifierFlagCommand;
  NSControlStateValue estado = NSControlStateValueOff;
  bool habilitado = true;
  bool escondido = false;
  bool teclaEscondido = false;
  NSInteger tag = 0;
  NSInteger recuo = 0;
  std::shared_ptr<NSImage> imagem;
  std::string dica;
  std::optional<PropertyList> representado;
  std::shared_ptr<NSObject> representadoRef;
  std::shared_ptr<NSMenu> submenu;
  std::shared_ptr<NSView> vista;
  std::weak_ptr<NSMenu> menu;
  // Whether the pointer rests on the item in its open menu.
  bool destacado = false;
};

struct NSMenu::Dados {
  std::string titulo;
  std::vector<std::shared_ptr<NSMenuItem>> itens;
  bool autoHabilita = true;
  std::weak_ptr<NSMenuDelegate> delegado;
  CGFloat larguraMinima = 0;
  std::weak_ptr<NSMenu> supermenu;
  // Whether the menu is open on screen now.
  bool aberto = false;
};

struct NSStatusBarButton::Dados {
  std::shared_ptr<NSImage> imagem;
  std::string titulo;
  std::weak_ptr<NSObject> alvo;
  SEL acao;
  NSEventMask mascara = NSEventMaskLeftMouseUp;
  bool esmaecido = false;
  bool habilitado = true;
  bool destacado = false;
  NSControlStateValue estado = NSControlStateValueOff;
  std::weak_ptr<NSStatusItem> item;
};

struct NSStatusItem::Dados {
  // The number the backend gives each status item it makes, in order.
  int numero = 0;
  CGFloat comprimento = NSVariableStatusItemLength;
  std::shared_ptr<NSStatusBarButton> botao;
  std::shared_ptr<NSMenu> menu;
  std::string nomeSalvo;
  bool visivel = true;
};

struct NSControl::Dados {
  std::weak_ptr<NSObject> alvo;
  SEL acao;
  bool habilitado = true;
  bool realcado = false;
  std::shared_ptr<NSFont> fonte = NSFont::systemFontOfSize(NSFont::systemFontSize());
};

struct NSButton::Dados {
  std::string titulo;
  std::shared_ptr<NSAttributedString> tituloRico;
  NSButtonType tipo = NSButtonTypeMomentaryPushIn;
  NSControlStateValue estado = NSControlStateValueOff;
  bool borda = true;
  std::shared_ptr<NSColor> tinta;
  std::string tecla;
  uint64_t modificadores = 0;
};

struct NSTextField::Dados {
  std::string texto;
  std::shared_ptr<NSAttributedString> textoRico;
  std::shared_ptr<NSColor> cor;
  bool desenhaFundo = false;
  std::shared_ptr<NSColor> fundo;
  NSLineBreakMode quebra = NSLineBreakByClipping;
  NSTextAlignment alinhamento = NSTextAlignmentNatural;
  CGFloat larguraMaxima = 0;
};

struct NSImageView::Dados {
  std::shared_ptr<NSImage> imagem;
  NSImageScaling escala = NSImageScaleProportionallyDown;
  std::shared_ptr<NSColor> tinta;
};

struct NSStackView::Dados {
  std::vector<std::shared_ptr<NSView>> arranjadas;
  NSUserInterfaceLayoutOrientation orientacao = NSUserInterfaceLayoutOrientationHorizontal;
  NSLayoutAttribute alinhamento = NSLayoutAttributeCenterY;
  CGFloat espaco = 8;
};

struct NSVisualEffectView::Dados {
  NSVisualEffectMaterial material = NSVisualEffectMaterialHUDWindow;
  NSVisualEffectBlendingMode mistura = NSVisualEffectBlendingModeBehindWindow;
  NSVisualEffectState estado = NSVisualEffectStateFollowsWindowActiveState;
};

struct NSSharingService::Dados {
  NSSharingServiceName nome;
  std::vector<std::string> destinatarios;
  std::string assunto;
};

struct NSShadow::Dados {
  std::shared_ptr<NSColor> cor = NSColor::blackColor()->colorWithAlphaComponent(1.0 / 3);
  CGSize deslocamento{0, 0};
  CGFloat desfoque = 0;
};

struct NSTask::Dados {
  std::optional<std::string> executavel;
  std::vector<std::string> argumentos;
  int32_t pid = 0;  // once launched
};

struct NSParagraphStyle::Dados {
  NSTextAlignment alinhamento = NSTextAlignmentNatural;
  CGFloat espacoDepois = 0;
  CGFloat espacoEntreLinhas = 0;
  NSLineBreakMode quebra = NSLineBreakByWordWrapping;
};

struct NSImage::Dados {
  CGSize tamanho{0, 0};
  bool invertida = false;
  NSImage::DrawingHandler desenhar;
  bool modelo = false;
  std::string descricao;
};

// ---- Paths, fonts, attributed strings, graphics contexts, appearances, screens, anchors -----

struct NSBezierPath::Dados {
  enum class Elemento { mover, linha, curva, fechar };
  struct Passo {
    Elemento tipo;
    CGPoint pontos[3];  // curve: first control point, second control point, end
  };
  std::vector<Passo> passos;
  CGFloat largura = 1;
};

struct NSFont::Dados {
  std::string familia;
  // The PostScript name of a font asked for by name; empty for the system fonts.
  std::string nome;
  CGFloat tamanho = 0;
  NSFontWeight peso = NSFontWeightRegular;
  NSFontWidth largura = NSFontWidthStandard;
  // How much narrower than its faces the font is drawn (1: as the faces are), on a backend that
  // narrows faces itself.
  CGFloat escala = 1;
};

struct NSAttributedString::Dados {
  std::string texto;  // UTF-8
  std::vector<TrechoDeTexto> trechos;
};

struct NSGraphicsContext::Dados {
  CGContextRef contexto;
  bool invertido = false;
};

struct NSAppearance::Dados {
  NSAppearanceName nome;
};

struct NSScreen::Dados {
  CGRect frame = CGRectZero;
  CGRect visivel = CGRectZero;
};

struct NSLayoutAnchor::Dados {
  std::weak_ptr<NSView> vista;
  NSLayoutAttribute atributo = NSLayoutAttributeNotAnAttribute;
};

// ---- Events, the run loop, dispatch, notifications, sounds, pasteboard items, selectors -----

struct NSEvent::Dados {
  // The Quartz event it was made from, if any: a share of it.
  Referencia<CGEventRef> evento;
  // An event the system made (a mouse event, or a key it presses itself): its type, where it
  // happened, its flags and a key's characters.
  std::optional<NSEventType> tipo;
  std::optional<std::string> caracteres;
  CGPoint local{0, 0};
  NSEventModifierFlags flags = 0;
};

struct DispatchWorkItem::Dados {
  std::function<void()> bloco;
  bool cancelado = false;
};

struct NSTimer::Dados {
  double intervalo = 0;
  bool repete = false;
  std::function<void(NSTimer&)> bloco;
  bool valido = true;
  double proximoDisparo = 0;
  // The backend's scheduled firing, 0 when none.
  uint64_t tarefa = 0;
  // The run-loop modes the timer runs in; none until it is added to the run loop.
  std::vector<NSRunLoopMode> modos;
};

struct NSNotification::Dados {
  NSNotificationName nome;
  std::shared_ptr<void> objeto;
};

struct NSSound::Dados {
  NSURL url;
  CFTimeInterval duracao = 0;
  bool tocando = false;
  double comecou = 0;  // seconds on the system's clock
};

struct NSPasteboardItem::Dados {
  std::vector<NSPasteboardType> tipos;
  // A new item holding data of those types. Items are made at every look at the pasteboard
  // (a cut counts them): the item and its state take one allocation.
  static std::shared_ptr<NSPasteboardItem> novoItem(std::vector<NSPasteboardType> tipos);
};

struct NSObject::ObjetosAssociados {
  std::map<const void*, std::shared_ptr<void>> valores;
};

struct SEL::Dados {
  std::string nome;
  std::function<void(NSObject&, const id&)> enviar;
  std::function<bool(const NSObject&)> responde;
};

// ---- Foundation's errors and file handles, and the log ---------------------------------------

struct NSError::Dados {
  std::string dominio;
  int64_t codigo = 0;
  PLDictionary informacoes;
};

struct NSFileHandle::Dados {
  int descritor = -1;  // -1 once closed
  bool fechaAoSair = false;
};

struct Logger::Dados {
  std::string subsistema;
  std::string categoria;
};

// Where the item a file URL names lies in the host's file system, or nothing when the backend
// keeps it nowhere: each backend says (the simulated Mac keeps its disk in a folder of its own).
std::optional<std::string> caminhoNoHospedeiro(const NSURL& url);

// A message's text: the format with each placeholder filled by its argument (a text as it is,
// an integer in decimal) and "%%" read as "%".
std::string textoDaMensagem(std::string_view formato, const os_log_detalhe::Argumento* argumentos,
                            std::size_t quantos);
