// Input on the null backend: the process is never trusted for Accessibility, so no event tap is
// made and no element answers; events can be made but go nowhere; the keyboard is a fixed US
// layout; hot keys register and are never pressed. A benchmark's stand-ins (Bancada.h), when one
// is installed, answer in their place.
#include <array>
#include <string>

#include "Bancada.h"
#include "Comum/AppKit/NSEvent.h"
#include "Comum/CoreFoundation.h"
#include "Nulo.h"
#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/Carbon.h"
#include "Plataforma/QuartzEvents.h"

using namespace mac;

// ---- Accessibility --------------------------------------------------------------------------

bool mac::AXIsProcessTrusted() {
  return nulo::bancada() && nulo::bancada()->confiavel();
}

bool mac::AXIsProcessTrustedWithOptions(const PLDictionary& options) {
  auto pedir = options.find(kAXTrustedCheckOptionPrompt);
  // A missing option, or one that does not read as a boolean, counts as no prompt. The prompt is
  // only a line in the log and does not alter the result.
  if (pedir != options.end() && valorComoBooleano(pedir->second).value_or(false)) {
    if (!AXIsProcessTrusted()) nulo::dizer("acessibilidade: sem ajustes para pedir a permissão");
  }
  return AXIsProcessTrusted();
}

class mac::AXUIElement : public mac_comum::ObjetoCF {
 public:
  CFTypeID tipo() const override { return AXUIElementGetTypeID(); }
  pid_t pid = 0;  // 0: the system-wide element
};

CFTypeID mac::AXUIElementGetTypeID() {
  return 0x4158;
}

AXUIElementRef mac::AXUIElementCreateSystemWide() {
  // The pid stays 0, which AXUIElementGetPid answers with an error; the benchmarks' world
  // recognises the system-wide element by that error.
  return mac_comum::novo<AXUIElement>();
}

AXUIElementRef mac::AXUIElementCreateApplication(pid_t pid) {
  auto* elemento = mac_comum::novo<AXUIElement>();
  // The pid is not checked against any process. A pid of 0 would make an element that cannot be
  // told from the system-wide one.
  elemento->pid = pid;
  return elemento;
}

AXError mac::AXUIElementSetMessagingTimeout(AXUIElementRef element, float timeoutInSeconds) {
  // The timeout is checked and not kept, since no call here waits. Zero is accepted.
  if (!element || timeoutInSeconds < 0) return kAXErrorIllegalArgument;
  return kAXErrorSuccess;
}

AXError mac::AXUIElementCopyAttributeValue(AXUIElementRef element, std::string_view attribute,
                                           CFTypeRef* value) {
  // Cleared before any check, so on every error found here the caller holds null and not a stale
  // reference.
  if (value) *value = nullptr;
  if (!element || !value) return kAXErrorIllegalArgument;
  if (!AXIsProcessTrusted()) return kAXErrorAPIDisabled;
  // On success the value is a share that belongs to the caller, who must release it.
  return nulo::bancada()->atributo(element, attribute, value);
}

AXError mac::AXUIElementGetAttributeValueCount(AXUIElementRef element, std::string_view,
                                               CFIndex* count) {
  // The count is 0 on every return, so a caller that overlooks the error sees an empty list.
  if (count) *count = 0;
  if (!element || !count) return kAXErrorIllegalArgument;
  if (!AXIsProcessTrusted()) return kAXErrorAPIDisabled;
  // No list has rows here: the count is not known.
  return kAXErrorAttributeUnsupported;
}

AXError mac::AXUIElementGetPid(AXUIElementRef element, pid_t* pid) {
  // On an error the caller's pid is left as it was, so the result has to be checked before the pid
  // is used.
  if (!element || !pid || element->pid == 0) return kAXErrorIllegalArgument;
  *pid = element->pid;
  return kAXErrorSuccess;
}

// ---- The keyboard: a fixed US layout --------------------------------------------------------

namespace {

// Each key code's text, without and with Shift (ANSI US). Empty: the key gives no text.
struct Tecla {
  const char* simples;
  const char* maiuscula;
};
// The position is the virtual key code: "a" is 0, "c" is 8, Return is 36 and Escape is 53. The
// order is that of the codes, not of the keys, so 22 is "6" and 23 is "5". An entry added or
// removed in the middle would shift every key after it.
constexpr std::array<Tecla, 54> kTeclasUS = {{
    {"a", "A"},   {"s", "S"}, {"d", "D"}, {"f", "F"},       {"h", "H"}, {"g", "G"},
    {"z", "Z"},   {"x", "X"}, {"c", "C"}, {"v", "V"},       {"§", "±"}, {"b", "B"},
    {"q", "Q"},   {"w", "W"}, {"e", "E"}, {"r", "R"},       {"y", "Y"}, {"t", "T"},
    {"1", "!"},   {"2", "@"}, {"3", "#"}, {"4", "$"},       {"6", "^"}, {"5", "%"},
    {"=", "+"},   {"9", "("}, {"7", "&"}, {"-", "_"},       {"8", "*"}, {"0", ")"},
    {"]", "}"},   {"o", "O"}, {"u", "U"}, {"[", "{"},       {"i", "I"}, {"p", "P"},
    {"\r", "\r"}, {"l", "L"}, {"j", "J"}, {"'", "\""},      {"k", "K"}, {";", ":"},
    {"\\", "|"},  {",", "<"}, {"/", "?"}, {"n", "N"},       {"m", "M"}, {".", ">"},
    {"\t", "\t"}, {" ", " "}, {"`", "~"}, {"\x08", "\x08"}, {"", ""},   {"\x1b", "\x1b"},
}};

// The layout's data: a marker UCKeyTranslate recognises.
constexpr std::string_view kMarcaDoLayout = "nulo:teclado-us";

// Turns sequences of one to three bytes into one unit each, which covers the table above, where
// the longest take two. "§" is c2 a7: the first byte leaves 2, and 2 shifted by six bits with 27
// hex added is a7 hex. A character that needs a surrogate pair must not be put in the table.
std::u16string utf16(std::string_view s) {
  std::u16string r;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int n;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1f;
      n = 2;
    } else {
      cp = c & 0x0f;
      n = 3;
    }
    // The second condition keeps a sequence cut short from being read beyond the end of the text.
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
    r += static_cast<char16_t>(cp);
    i += n;
  }
  return r;
}

std::string textoDaTecla(uint16_t codigo, bool maiuscula) {
  // Codes from 54 up give empty text, the same answer as code 52, which is in the table but has no
  // text.
  if (codigo >= kTeclasUS.size()) return {};
  return maiuscula ? kTeclasUS[codigo].maiuscula : kTeclasUS[codigo].simples;
}

}  // namespace

class mac::TISInputSource : public mac_comum::ObjetoCF {
 public:
  // The marker's bytes are copied without a terminator, so whoever reads them must go by the
  // length.
  Referencia<CFDataRef> dados = adotar(
      CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const uint8_t*>(kMarcaDoLayout.data()),
                   static_cast<CFIndex>(kMarcaDoLayout.size())));
};

TISInputSourceRef mac::TISCopyCurrentKeyboardLayoutInputSource() {
  // The one layout lives as long as the process; each copy is a share of it.
  static auto* us = mac_comum::novo<TISInputSource>();
  // The static keeps the share it was created with and this one is the caller's; without it, the
  // first caller's release would give away the static's own.
  CFRetain(us);
  return us;
}

void* mac::TISGetInputSourceProperty(TISInputSourceRef source, TISPropertyKey key) {
  if (!source || key != kTISPropertyUnicodeKeyLayoutData) return nullptr;
  // Lent, not given: the data belongs to the source, so the caller must not release it and may use
  // it only while it holds the source. The cast is needed only because the function returns a
  // plain void pointer.
  return const_cast<CFData*>(source->dados.get());
}

// ANSI.
uint8_t mac::LMGetKbdType() {
  return 40;
}

// modifierKeyState holds the Carbon modifier bits moved down by eight, so shiftKey, 0x0200,
// arrives here as 0x02.
OSStatus mac::UCKeyTranslate(const UCKeyboardLayout* keyLayoutPtr, uint16_t virtualKeyCode,
                             uint16_t keyAction, uint32_t modifierKeyState, uint32_t, uint32_t,
                             uint32_t* deadKeyState, UniCharCount maxStringLength,
                             UniCharCount* actualStringLength, UniChar unicodeString[]) {
  if (!keyLayoutPtr || !deadKeyState || !actualStringLength || !unicodeString) return paramErr;
  // Exactly the marker's length is read from the pointer, so it must lead to at least that many
  // bytes, as the data of the layout source above does.
  if (std::string_view(reinterpret_cast<const char*>(keyLayoutPtr), kMarcaDoLayout.size()) !=
      kMarcaDoLayout) {
    return paramErr;
  }
  // A key going up is refused, as is a pending dead key. A code within 127 but outside the table,
  // such as 100, passes and gives no characters with noErr.
  if (virtualKeyCode > 127 || (keyAction != kUCKeyActionDown && keyAction != kUCKeyActionAutoKey) ||
      *deadKeyState != 0) {
    return paramErr;
  }
  // ⇧ or ⇪ give the upper case; the US layout has no dead keys.
  const bool maiuscula = (modifierKeyState & ((shiftKey | alphaLock) >> 8)) != 0;
  auto texto = utf16(textoDaTecla(virtualKeyCode, maiuscula));
  // Copies no more than the caller's room and reports the number copied. Each entry of the table
  // is at most one unit long, so the buffer is too small only when maxStringLength is 0.
  UniCharCount n = std::min<UniCharCount>(texto.size(), maxStringLength);
  std::copy_n(texto.begin(), n, unicodeString);
  *actualStringLength = n;
  return n < texto.size() ? kUCOutputBufferTooSmall : noErr;
}

// ---- Quartz events --------------------------------------------------------------------------

class mac::CGEvent : public mac_comum::ObjetoCF {
 public:
  CGEventType tipo = kCGEventNull;
  CGEventFlags flags = 0;
  // Only fields that were set are stored; the getter answers 0 for the rest.
  std::map<CGEventField, int64_t> campos;
};

class mac::CGEventSource : public mac_comum::ObjetoCF {};
// A tap: it never delivers anything, since no event comes.
class mac::CFMachPort : public mac_comum::ObjetoCF {
 public:
  // Two separate states: ligado can be switched on and off, while valido is lost for good at
  // invalidation. A tap counts as enabled only with both.
  bool ligado = true;
  bool valido = true;
  CFRunLoopSourceRef fonte = nullptr;  // its source, while it lives (not a share)
};

namespace {
// No message ever comes through the port: its source is a plain one, which goes invalid with it.
class FonteDaPorta : public CFRunLoopSource {
 public:
  // The source holds a share of the port, while the port points back without one; shares both ways
  // would keep the two alive for ever.
  explicit FonteDaPorta(CFMachPortRef porta) : porta_(reter(porta)) {}
  ~FonteDaPorta() override {
    // Cleared only if the port still points here, since another source may have been made for it
    // meanwhile. The port is still alive at this point, because porta_ is released after this
    // body.
    if (porta_ && porta_->fonte == this) porta_->fonte = nullptr;
  }

 private:
  Referencia<CFMachPortRef> porta_;
};
}  // namespace

CGEventType mac::CGEventGetType(CGEventRef event) {
  // The event functions accept null: the getters answer the null type or 0, and the setters do
  // nothing.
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
  // Looked up with find and not with brackets, which would add an empty entry to the event on a
  // mere read.
  auto it = event->campos.find(field);
  return it == event->campos.end() ? 0 : it->second;
}
void mac::CGEventSetIntegerValueField(CGEventRef event, CGEventField field, int64_t value) {
  if (event) event->campos[field] = value;
}

CGEventSourceRef mac::CGEventSourceCreate(CGEventSourceStateID) {
  return mac_comum::novo<CGEventSource>();
}

CGEventRef mac::CGEventCreateKeyboardEvent(CGEventSourceRef, CGKeyCode virtualKey, bool keyDown) {
  auto* evento = mac_comum::novo<CGEvent>();
  evento->tipo = keyDown ? kCGEventKeyDown : kCGEventKeyUp;
  evento->campos[kCGKeyboardEventKeycode] = virtualKey;
  return evento;
}

// No other process receives anything here (but a benchmark's stand-in).
void mac::CGEventPostToPid(pid_t pid, CGEventRef event) {
  if (event && nulo::bancada()) nulo::bancada()->recebeu(pid, event);
}

// Only a trusted process gets a tap.
CFMachPortRef mac::CGEventTapCreate(CGEventTapLocation, CGEventTapPlacement, CGEventTapOptions,
                                    CGEventMask, CGEventTapCallBack, void*) {
  if (!AXIsProcessTrusted()) return nullptr;
  // The callback and its pointer are not kept. The tap starts valid and enabled.
  return mac_comum::novo<CFMachPort>();
}
void mac::CGEventTapEnable(CFMachPortRef tap, bool enable) {
  if (tap) tap->ligado = enable;
}
bool mac::CGEventTapIsEnabled(CFMachPortRef tap) {
  return tap && tap->valido && tap->ligado;
}
CFRunLoopSourceRef mac::CFMachPortCreateRunLoopSource(CFAllocatorRef, CFMachPortRef port, CFIndex) {
  // This also covers a null port, so the port can be used below without another check.
  if (!CFMachPortIsValid(port)) return nullptr;
  auto* fonte = mac_comum::novo<FonteDaPorta>(port);
  port->fonte = fonte;
  return fonte;
}
void mac::CFMachPortInvalidate(CFMachPortRef port) {
  if (!port) return;
  // Nothing sets this back to true: from here on the port yields no new source and its tap reads
  // as disabled, whatever CGEventTapEnable is told.
  port->valido = false;
  CFRunLoopSourceInvalidate(port->fonte);
}
bool mac::CFMachPortIsValid(CFMachPortRef port) {
  return port && port->valido;
}

// ---- Carbon events: registered, never pressed -----------------------------------------------

class mac::OpaqueEventTargetRef {};
// These types are empty because a caller uses only their addresses, as handles.
class mac::OpaqueEventHandlerRef {};
class mac::OpaqueEventHotKeyRef {};
class mac::OpaqueEventRef {};

EventTargetRef mac::GetApplicationEventTarget() {
  // The same target at every call, owned by no caller and not to be freed.
  static OpaqueEventTargetRef alvo;
  return &alvo;
}

OSStatus mac::InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler, ItemCount,
                                  const EventTypeSpec*, void*, EventHandlerRef* outRef) {
  if (!inTarget || !inHandler) return paramErr;
  // The handle is made only when the caller asks for it, as nobody could free it otherwise. The
  // handler must not be null, but it is not kept.
  if (outRef) *outRef = new OpaqueEventHandlerRef;
  return noErr;
}

OSStatus mac::RemoveEventHandler(EventHandlerRef inHandlerRef) {
  if (!inHandlerRef) return paramErr;
  // The handle dies here, so it must be passed once and then forgotten.
  delete inHandlerRef;
  return noErr;
}

OSStatus mac::RegisterEventHotKey(UInt32, UInt32, EventHotKeyID, EventTargetRef inTarget,
                                  OptionBits, EventHotKeyRef* outRef) {
  // Here the place for the handle is required, unlike in InstallEventHandler. Key, modifiers and
  // identifier are ignored, so the same combination can be registered again without an error.
  if (!inTarget || !outRef) return paramErr;
  *outRef = new OpaqueEventHotKeyRef;
  return noErr;
}

OSStatus mac::UnregisterEventHotKey(EventHotKeyRef inHotKey) {
  if (!inHotKey) return paramErr;
  // As with the event handler, the handle is freed and must not be used again.
  delete inHotKey;
  return noErr;
}

OSStatus mac::GetEventParameter(EventRef, EventParamName, EventParamType, EventParamType*,
                                ByteCount, ByteCount*, void*) {
  // The output arguments are left untouched, so a caller must look at the status before it reads
  // them.
  return eventParameterNotFoundErr;
}
OSType mac::GetEventClass(EventRef) {
  return 0;
}
UInt32 mac::GetEventKind(EventRef) {
  return 0;
}

// No other process runs, so none holds secure input.
bool mac::IsSecureEventInputEnabled() {
  return false;
}

// ---- AppKit events --------------------------------------------------------------------------

std::shared_ptr<NSEvent> NSEvent::eventWithCGEvent(CGEventRef event) {
  if (!event) return nullptr;
  auto dados = std::make_shared<Dados>();
  // The NSEvent takes a share of its own, so the caller may release the event straight afterwards.
  dados->evento = reter(event);
  return std::shared_ptr<NSEvent>(new NSEvent(std::move(dados)));
}

CGPoint NSEvent::mouseLocation() {
  return {0, 0};
}

std::optional<std::string> NSEvent::charactersIgnoringModifiers() const {
  // Characters stored with the event take precedence over the layout.
  if (dados_->caracteres) return dados_->caracteres;
  CGEventRef evento = dados_->evento.get();
  if (!evento) return std::nullopt;
  auto tipo = CGEventGetType(evento);
  // An event that is not a key press or release has no characters at all, whereas a key without
  // text gives an empty string.
  if (tipo != kCGEventKeyDown && tipo != kCGEventKeyUp) return std::nullopt;
  auto codigo = CGEventGetIntegerValueField(evento, kCGKeyboardEventKeycode);
  return textoDaTecla(static_cast<uint16_t>(codigo), false);
}
