// The wordmark's SVG documents live in the program as base64 text, made by the build.
#include "QuenKit/MarcaQuenvo.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "MarcaQuenvoSvg.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace quenkit::MarcaQuenvo {

namespace {

// The built-in data always decodes; if it did not, the program is broken beyond recovery.
std::shared_ptr<NSImage> decodificar(std::string_view base64, const char* nome) {
  auto imagem = NSImage::initWithData(NSData::initWithBase64EncodedString(base64).get());
  if (!imagem) {
    std::fprintf(stderr, "marca Quenvo (%s) ilegível\n", nome);
    std::abort();
  }
  imagem->setAccessibilityDescription("Quenvo");
  return imagem;
}

// Each image is decoded once in a process and kept with its application object.
struct Imagens {
  std::shared_ptr<NSImage> clara;
  std::shared_ptr<NSImage> negativa;
};
constexpr char kChaveDasImagens = 0;

Imagens& imagens() {
  auto& app = NSApp();
  auto i = std::static_pointer_cast<Imagens>(objc_getAssociatedObject(app, &kChaveDasImagens));
  if (!i) {
    i = std::make_shared<Imagens>();
    objc_setAssociatedObject(app, &kChaveDasImagens, i, OBJC_ASSOCIATION_RETAIN_NONATOMIC);
  }
  return *i;
}

}  // namespace

std::shared_ptr<NSImage> clara() {
  auto& i = imagens();
  if (!i.clara) i.clara = decodificar(kMarcaQuenvoClara, "clara");
  return i.clara;
}

std::shared_ptr<NSImage> negativa() {
  auto& i = imagens();
  if (!i.negativa) i.negativa = decodificar(kMarcaQuenvoNegativa, "negativa");
  return i.negativa;
}

}  // namespace quenkit::MarcaQuenvo
