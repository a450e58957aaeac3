#include "Teclas.h"

#include <algorithm>

#include "Plataforma/CoreFoundation.h"

using namespace mac;

namespace zarvo {
namespace {

constexpr UniCharCount tamanhoDoTexto = 4;

// Absent when the units are no text (a lone surrogate).
std::optional<std::string> minusculas(const UniChar* texto, UniCharCount comprimento) {
  // Nearly every key gives ASCII, whose lower case needs no Unicode tables.
  if (std::all_of(texto, texto + comprimento, [](UniChar c) { return c < 0x80; })) {
    std::string saida(comprimento, '\0');
    std::transform(texto, texto + comprimento, saida.begin(), [](UniChar c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return saida;
  }
  // The rest by the system's Unicode rules.
  const auto unicode = adotar(
      CFStringCreateWithCharacters(kCFAllocatorDefault, texto, static_cast<CFIndex>(comprimento)));
  if (!unicode) return std::nullopt;
  return textoEmMinusculas(unicode.get());
}

// One translation of the key with ⌘ on the source's layout, lower-cased. Every translation
// starts from a fresh dead-key state, so a dead key gives nothing.
std::optional<std::string> traduzir(TISInputSourceRef fonte, uint16_t codigo,
                                    uint8_t tipoDeTeclado) {
  if (!fonte) return std::nullopt;
  // Get: the data lives as long as the source, which the caller holds.
  const auto dados =
      static_cast<CFDataRef>(TISGetInputSourceProperty(fonte, kTISPropertyUnicodeKeyLayoutData));
  const uint8_t* bytes = CFDataGetBytePtr(dados);
  if (bytes == nullptr) return std::nullopt;

  uint32_t estadoDaTeclaMorta = 0;
  UniChar texto[tamanhoDoTexto] = {};
  UniCharCount comprimento = 0;
  const OSStatus status = UCKeyTranslate(reinterpret_cast<const UCKeyboardLayout*>(bytes), codigo,
                                         kUCKeyActionDown, Teclas::soComando, tipoDeTeclado, 0,
                                         &estadoDaTeclaMorta, tamanhoDoTexto, &comprimento, texto);
  if (status != 0 || comprimento == 0) return std::nullopt;
  return minusculas(texto, comprimento);
}

void layoutMudou(CFNotificationCenterRef, void* observador, CFNotificationName, const void*,
                 const void*) {
  static_cast<Teclas*>(observador)->esquecer();
}

}  // namespace

Teclas::Teclas() {
  // Delivered at once even while the application is not the active one, which a menu-bar
  // application hardly ever is: answers of the old layout must not outlive it.
  CFNotificationCenterAddObserver(CFNotificationCenterGetDistributedCenter(), this, layoutMudou,
                                  kTISNotifySelectedKeyboardInputSourceChanged, nullptr,
                                  CFNotificationSuspensionBehaviorDeliverImmediately);
}

Teclas::~Teclas() {
  CFNotificationCenterRemoveObserver(CFNotificationCenterGetDistributedCenter(), this,
                                     kTISNotifySelectedKeyboardInputSourceChanged, nullptr);
}

void Teclas::esquecer() {
  fonte_.reset();
  camadas_.clear();
}

std::optional<std::string> Teclas::traduzirComComando(TISInputSourceRef fonte, uint16_t codigo) {
  return traduzir(fonte, codigo, LMGetKbdType());
}

Teclas::Camada& Teclas::camada() {
  const uint8_t tipo = LMGetKbdType();
  for (const auto& c : camadas_) {
    if (c->tipoDeTeclado == tipo) return *c;
  }
  if (!fonte_) fonte_ = adotar(TISCopyCurrentKeyboardLayoutInputSource());
  auto nova = std::make_unique<Camada>();
  nova->tipoDeTeclado = tipo;
  return *camadas_.emplace_back(std::move(nova));
}

const std::optional<std::string>& Teclas::letra(Camada& c, uint16_t codigo) {
  if (!c.lida[codigo]) {
    c.letras[codigo] = traduzir(fonte_->get(), codigo, c.tipoDeTeclado);
    c.lida[codigo] = true;
  }
  return c.letras[codigo];
}

std::optional<std::string_view> Teclas::letraComComando(uint16_t codigo) {
  if (codigo >= numeroDeCodigos) return std::nullopt;
  const auto& texto = letra(camada(), codigo);
  if (!texto) return std::nullopt;
  return std::string_view(*texto);
}

uint16_t Teclas::codigo(std::string_view daLetra, uint16_t padrao) {
  Camada& c = camada();
  for (const auto& [letraPedida, achado] : c.codigos) {
    if (letraPedida == daLetra) return achado.value_or(padrao);
  }
  std::optional<uint16_t> achado;
  for (uint16_t codigo = 0; codigo < numeroDeCodigos; ++codigo) {
    const auto& texto = letra(c, codigo);
    if (texto && *texto == daLetra) {
      achado = codigo;
      break;
    }
  }
  c.codigos.emplace_back(std::string(daLetra), achado);
  return achado.value_or(padrao);
}

}  // namespace zarvo
