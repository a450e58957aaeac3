// The benchmarks' world on the null backend (NuloDaBancada/Mundo.h), installed as the null
// backend's stand-ins (Bancada.h). Each answer is the least a Finder would give, at once.
#include "NuloDaBancada/Mundo.h"

#include <memory>
#include <string_view>
#include <vector>

#include "../Bancada.h"
#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace nulo_bancada {

namespace {

constexpr int32_t pidDoFinder = 4242;
constexpr CGKeyCode teclaC = 8;  // the null backend's layout is US

class Mundo final : public nulo::Bancada {
 public:
  bool confiavel() const override { return true; }

  std::shared_ptr<NSRunningApplication> frente() const override { return finder_; }

  // Each answer is a Copy: a share of its own for the caller.
  AXError atributo(AXUIElementRef elemento, std::string_view nome,
                   CFTypeRef* valor) const override {
    if (!finder_) return kAXErrorNoValue;
    if (elemento == focado_.get()) {
      if (nome != kAXRoleAttribute) return kAXErrorAttributeUnsupported;
      *valor = CFRetain(papel_.get());
      return kAXErrorSuccess;
    }
    pid_t pid = 0;
    const bool sistema = AXUIElementGetPid(elemento, &pid) != kAXErrorSuccess;
    if (sistema && nome == kAXFocusedApplicationAttribute) {
      *valor = CFRetain(aplicativo_.get());
      return kAXErrorSuccess;
    }
    if (!sistema && pid == pidDoFinder && nome == kAXFocusedUIElementAttribute) {
      *valor = CFRetain(focado_.get());
      return kAXErrorSuccess;
    }
    return kAXErrorAttributeUnsupported;
  }

  void recebeu(pid_t pid, CGEventRef evento) override {
    if (!finder_ || pid != pidDoFinder || CGEventGetType(evento) != kCGEventKeyDown ||
        CGEventGetFlags(evento) != kCGEventFlagMaskCommand ||
        CGEventGetIntegerValueField(evento, kCGKeyboardEventKeycode) != teclaC) {
      return;
    }
    auto& area = NSPasteboard::generalPasteboard();
    area.clearContents();
    area.writeFileURLs(selecao_);
  }

  bool registra() const override { return registra_; }
  void calarDiario() { registra_ = false; }

  void abrirFinder() {
    if (finder_) return;
    finder_ = nulo::outroAplicativo(pidDoFinder, "com.apple.finder", "Finder");
    aplicativo_ = adotar(AXUIElementCreateApplication(pidDoFinder));
    focado_ = adotar(AXUIElementCreateApplication(pidDoFinder));
    papel_ = adotar(CFStringCreateWithCString(nullptr, "AXOutline", kCFStringEncodingUTF8));
    selecao_ = {NSURL::fileURLWithPath("/Users/ana/Desktop/nota.txt")};
  }

 private:
  std::shared_ptr<NSRunningApplication> finder_;
  Referencia<AXUIElementRef> aplicativo_;
  Referencia<AXUIElementRef> focado_;  // the Finder's file list
  Referencia<CFStringRef> papel_;
  std::vector<NSURL> selecao_;
  // Starts true and is only ever turned off: nothing here brings the log back once calarDiario has
  // run.
  bool registra_ = true;
};

// Never destroyed: the platform may still ask it while the process ends.
Mundo& mundo() {
  static Mundo* m = new Mundo;
  return *m;
}

}  // namespace

void confiar() {
  nulo::instalarBancada(&mundo());
}

void abrirFinder() {
  confiar();
  mundo().abrirFinder();
}

void calarDiario() {
  confiar();
  mundo().calarDiario();
}

}  // namespace nulo_bancada
