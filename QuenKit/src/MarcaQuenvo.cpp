// The wordmark's SVG documents live in the program as base64 text, made by the build.
#include "QuenKit/MarcaQuenvo.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "MarcaQuenvoSvg.h"
#include "Plataforma/Foundation.h"

namespace quenkit::MarcaQuenvo {

namespace {

// The built-in data always decodes; if it did not, the program is broken beyond recovery.
std::shared_ptr<NSImage> decodificar(std::string_view base64, const char* nome) {
  auto imagem = NSImage::initWithData(NSData::initWithBase64EncodedString(base64));
  if (!imagem) {
    std::fprintf(stderr, "marca Quenvo (%s) ilegível\n", nome);
    std::abort();
  }
  imagem->setAccessibilityDescription("Quenvo");
  return imagem;
}

}  // namespace

std::shared_ptr<NSImage> clara() {
  static const auto imagem = decodificar(kMarcaQuenvoClara, "clara");
  return imagem;
}

std::shared_ptr<NSImage> negativa() {
  static const auto imagem = decodificar(kMarcaQuenvoNegativa, "negativa");
  return imagem;
}

}  // namespace quenkit::MarcaQuenvo
