// Images read from data: PNG (cairo), SVG (librsvg) and icns (libicns), and the application's
// icon from its bundle.
// libicns declares its functions without C linkage for C++.
extern "C" {
#include <icns.h>
}
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "Desenho/Desenho.h"
#include "Desenho/IconeGenerico.h"
#include "MacSimulado/Mac.h"
#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/Foundation.h"

namespace {

// Turns PNG, SVG and icns bytes into images whose handlers draw the decoded picture on demand.
// NSImage::initWithData picks the decoder from the first bytes, and the file and bundle loaders
// end up there too. Bitmaps become cairo surfaces, from which the handler chooses one by the
// pixels needed, while an SVG stays a document and is rendered at each draw. The handlers share
// ownership of what they draw, and they flip the y axis because images here have y upwards. Failed
// decoding gives null, which the bundle icon replaces with the generic one.
struct LiberaSuperficie {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Superficie = std::shared_ptr<cairo_surface_t>;

// Takes ownership of the surface in either case. Cairo reports failure through a non-null surface
// in an error state, and that one must be destroyed as well.
Superficie superficie(cairo_surface_t* s) {
  if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    if (s) cairo_surface_destroy(s);
    return nullptr;
  }
  return Superficie(s, LiberaSuperficie{});
}

// The pixels per point the current context draws at.
double escalaDoContexto(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // The square root of the determinant is the scale of lengths, whatever the rotation or flip: xx
  // = 2 and yy = -2 give |-4| and so 2.
  return std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
}

// Paints a bitmap into `destino` (y upwards), scaled to fill it.
void pintarBitmap(cairo_t* cr, cairo_surface_t* s, CGRect destino) {
  const int l = cairo_image_surface_get_width(s), a = cairo_image_surface_get_height(s);
  if (l <= 0 || a <= 0) return;
  cairo_save(cr);
  // The bitmap's rows run downwards, so the origin goes to the top edge of the destination and the
  // y scale is negative.
  cairo_translate(cr, destino.origin.x, destino.origin.y + destino.size.height);
  cairo_scale(cr, destino.size.width / l, -destino.size.height / a);
  cairo_set_source_surface(cr, s, 0, 0);
  // The filter belongs to the source pattern, so it can be set only after the surface has become
  // the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// An image of several bitmaps of the same picture: the smallest that covers the destination's
// pixels is drawn (the largest when none does).
std::shared_ptr<NSImage> imagemDeBitmaps(std::vector<Superficie> bitmaps, CGSize tamanho) {
  // Ascending widths let the handler stop at the first bitmap that is wide enough and find the
  // largest at the back.
  std::sort(bitmaps.begin(), bitmaps.end(), [](const Superficie& a, const Superficie& b) {
    return cairo_image_surface_get_width(a.get()) < cairo_image_surface_get_width(b.get());
  });
  // The handler's copy of the vector shares the surfaces and keeps them alive for as long as the
  // handler exists.
  return NSImage::imageWithSize(tamanho, false, [bitmaps](CGRect destino) {
    CGContext* c = mac_simulado::desenho::contextoAtual();
    if (!c || bitmaps.empty()) return false;
    const double precisa = destino.size.width * escalaDoContexto(c->cairo());
    Superficie escolhido = bitmaps.back();
    // The half pixel absorbs rounding in the scale: a need of 128.4 still takes the 128 bitmap
    // instead of jumping to the next size.
    for (const auto& b : bitmaps)
      if (cairo_image_surface_get_width(b.get()) >= precisa - 0.5) {
        escolhido = b;
        break;
      }
    pintarBitmap(c->cairo(), escolhido.get(), destino);
    return true;
  });
}

// The size comes from the document's width and height, or else from its view box; a document that
// gives neither a positive width nor a positive height is refused.
std::shared_ptr<NSImage> deSvg(const uint8_t* bytes, std::size_t tamanho) {
  GError* erro = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(bytes, tamanho, &erro);
  if (!h) {
    if (erro) g_error_free(erro);
    return nullptr;
  }
  gdouble largura = 0, altura = 0;
  // This fails when the size cannot be turned into pixels by itself, as with percentages.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &largura, &altura)) {
    RsvgRectangle caixa;
    gboolean temCaixa = FALSE;
    rsvg_handle_get_intrinsic_dimensions(h, nullptr, nullptr, nullptr, nullptr, &temCaixa, &caixa);
    if (temCaixa) {
      largura = caixa.width;
      altura = caixa.height;
    }
  }
  if (largura <= 0 || altura <= 0) {
    g_object_unref(h);
    return nullptr;
  }
  // From here the shared pointer owns the handle; the early return above had to release it by
  // hand.
  std::shared_ptr<RsvgHandle> documento(h, [](RsvgHandle* d) { g_object_unref(d); });
  return NSImage::imageWithSize({largura, altura}, false, [documento](CGRect destino) {
    CGContext* c = mac_simulado::desenho::contextoAtual();
    if (!c) return false;
    cairo_t* cr = c->cairo();
    cairo_save(cr);
    // SVG's y axis points down.
    cairo_translate(cr, destino.origin.x, destino.origin.y + destino.size.height);
    cairo_scale(cr, 1, -1);
    // The destination's size is given as the viewport, so librsvg does the scaling and the
    // transform above only moves and flips.
    const RsvgRectangle janela{0, 0, destino.size.width, destino.size.height};
    GError* erro = nullptr;
    const bool ok = rsvg_handle_render_document(documento.get(), cr, &janela, &erro);
    if (erro) g_error_free(erro);
    cairo_restore(cr);
    return ok;
  });
}

// A reading position over bytes it does not own; they must outlive the read.
struct Leitura {
  const uint8_t* dados;
  std::size_t tamanho;
  std::size_t posicao = 0;
};

cairo_status_t lerPng(void* fechamento, unsigned char* destino, unsigned int n) {
  auto* l = static_cast<Leitura*>(fechamento);
  // The position never passes the size, so the subtraction cannot wrap. A short read is an error,
  // not a partial copy: with 10 bytes, 8 of them read, a request for 4 fails.
  if (l->tamanho - l->posicao < n) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(destino, l->dados + l->posicao, n);
  l->posicao += n;
  return CAIRO_STATUS_SUCCESS;
}

Superficie bitmapPng(const uint8_t* bytes, std::size_t tamanho) {
  Leitura l{bytes, tamanho};
  // Cairo reads the whole stream before it returns, so a local reader is enough.
  return superficie(cairo_image_surface_create_from_png_stream(lerPng, &l));
}

// An icon file's 32-bit representations, largest first.
std::shared_ptr<NSImage> deIcns(const uint8_t* bytes, std::size_t tamanho) {
  icns_set_print_errors(0);
  // The import takes a pointer to mutable bytes, hence the copy.
  std::vector<icns_byte_t> copia(bytes, bytes + tamanho);
  icns_family_t* familia = nullptr;
  if (icns_import_family_data(static_cast<icns_size_t>(copia.size()), copia.data(), &familia) !=
          ICNS_STATUS_OK ||
      !familia)
    return nullptr;
  static const icns_type_t tipos[] = {ICNS_1024x1024_32BIT_ARGB_DATA, ICNS_512x512_32BIT_ARGB_DATA,
                                      ICNS_256x256_32BIT_ARGB_DATA,   ICNS_128X128_32BIT_DATA,
                                      ICNS_48x48_32BIT_DATA,          ICNS_32x32_32BIT_DATA,
                                      ICNS_16x16_32BIT_DATA};
  std::vector<Superficie> bitmaps;
  for (icns_type_t tipo : tipos) {
    icns_element_t* elemento = nullptr;
    // The element is fetched only to learn whether the family has this type, and is freed at once.
    if (icns_get_element_from_family(familia, tipo, &elemento) != ICNS_STATUS_OK) continue;
    std::free(elemento);
    icns_image_t imagem{};
    if (icns_get_image32_with_mask_from_family(familia, tipo, &imagem) != ICNS_STATUS_OK) continue;
    const int l = static_cast<int>(imagem.imageWidth), a = static_cast<int>(imagem.imageHeight);
    // Four channels and enough bytes are needed by the loop below: 16 by 16 pixels take 1024
    // bytes.
    if (imagem.imageChannels == 4 && l > 0 && a > 0 &&
        imagem.imageDataSize >= static_cast<icns_uint64_t>(l) * a * 4) {
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l, a);
      // Cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards.
      cairo_surface_flush(s);
      unsigned char* destino = cairo_image_surface_get_data(s);
      const int passo = cairo_image_surface_get_stride(s);
      for (int y = 0; y < a; ++y) {
        auto* linha = reinterpret_cast<uint32_t*>(destino + static_cast<std::ptrdiff_t>(y) * passo);
        for (int x = 0; x < l; ++x) {
          const icns_byte_t* p = imagem.imageData + (static_cast<std::size_t>(y) * l + x) * 4;
          const uint32_t alfa = p[3];
          // Cairo's ARGB32 holds colours already multiplied by alpha, while these are read as
          // straight RGBA. The 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
          auto pre = [&](uint32_t c) { return (c * alfa + 127) / 255; };
          linha[x] = (alfa << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
      }
      cairo_surface_mark_dirty(s);
      if (auto b = superficie(s)) bitmaps.push_back(std::move(b));
    }
    icns_free_image(&imagem);
  }
  std::free(familia);
  if (bitmaps.empty()) return nullptr;
  // A Mac icon is 512 points: its largest representation is for 2×.
  return imagemDeBitmaps(std::move(bitmaps), {512, 512});
}

// The system's generic application icon, as an image.
std::shared_ptr<NSImage> iconeGenerico() {
  // Built on the first call and shared by later ones; the handler repaints it at whatever size is
  // asked.
  static const auto icone = [] {
    auto i = NSImage::imageWithSize({512, 512}, false, [](CGRect r) {
      CGContext* c = mac_simulado::desenho::contextoAtual();
      if (!c) return false;
      cairo_t* cr = c->cairo();
      // The painter draws with y downwards, the image with y upwards.
      cairo_save(cr);
      cairo_translate(cr, r.origin.x, r.origin.y + r.size.height);
      // The painter is given a side of 64, so this scale alone sets the size: a 512 rectangle
      // gives a factor of 8.
      cairo_scale(cr, r.size.width / 64, -r.size.height / 64);
      mac_simulado::desenho::pintarIconeGenerico(cr, 0, 0, 64);
      cairo_restore(cr);
      return true;
    });
    i->setAccessibilityDescription("aplicativo");
    return i;
  }();
  return icone;
}

}  // namespace

std::shared_ptr<NSImage> NSImage::initWithData(CFDataRef dados) {
  // The signature comparisons below read four bytes.
  if (CFDataGetLength(dados) < 4) return nullptr;
  const uint8_t* b = CFDataGetBytePtr(dados);
  const auto n = static_cast<std::size_t>(CFDataGetLength(dados));
  static const uint8_t png[] = {0x89, 'P', 'N', 'G'};
  if (std::memcmp(b, png, 4) == 0) {
    auto bitmap = bitmapPng(b, n);
    if (!bitmap) return nullptr;
    // One pixel counts as one point, whatever resolution the file declares.
    const CGSize s{static_cast<CGFloat>(cairo_image_surface_get_width(bitmap.get())),
                   static_cast<CGFloat>(cairo_image_surface_get_height(bitmap.get()))};
    return imagemDeBitmaps({bitmap}, s);
  }
  if (std::memcmp(b, "icns", 4) == 0) return deIcns(b, n);
  // Anything else may be an SVG document (XML, perhaps after a byte-order mark or spaces).
  const std::string inicio(reinterpret_cast<const char*>(b), std::min<std::size_t>(n, 512));
  // The marks may stand anywhere in the first 512 bytes. Other XML gets through as well, and is
  // then up to librsvg to accept or refuse.
  if (inicio.find("<svg") != std::string::npos || inicio.find("<?xml") != std::string::npos)
    return deSvg(b, n);
  return nullptr;
}

std::shared_ptr<NSImage> NSImage::initWithContentsOfFile(const std::string& caminho) {
  std::filesystem::path real;
  try {
    real = mac_simulado::caminhoReal(caminho);
  } catch (const std::exception&) {
    // A path that cannot be resolved is treated like a file that does not open.
    return nullptr;
  }
  std::ifstream f(real, std::ios::binary);
  if (!f) return nullptr;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const auto dados =
      adotar(CFDataCreate(kCFAllocatorDefault, bytes.data(), static_cast<CFIndex>(bytes.size())));
  return initWithData(dados.get());
}

std::shared_ptr<NSImage> mac_simulado::desenho::iconeDoBundlePrincipal() {
  // Read once per icon file: the same image comes back while the main bundle stays.
  static std::map<std::string, std::shared_ptr<NSImage>> lidos;
  const auto& bundle = NSBundle::mainBundle();
  if (auto nome = bundle.objectForInfoDictionaryKey("CFBundleIconFile")) {
    if (const auto* texto = valorComo<std::string>(*nome)) {
      std::string base = *texto, extensao = "icns";
      // The name may come with or without an extension: "App.v2.icns" splits at the last dot into
      // "App.v2" and "icns", while "App" keeps the default "icns".
      if (const auto ponto = base.rfind('.'); ponto != std::string::npos) {
        extensao = base.substr(ponto + 1);
        base = base.substr(0, ponto);
      }
      if (auto url = bundle.URLForResource(base, extensao)) {
        std::string chave;
        try {
          chave = mac_simulado::caminhoReal(url->path()).string();
        } catch (const std::exception&) {
          return iconeGenerico();
        }
        // A failed read leaves a null entry, so the next call tries the file again.
        auto& icone = lidos[chave];
        if (!icone) icone = NSImage::initWithContentsOfFile(url->path());
        if (icone) return icone;
      }
    }
  }
  return iconeGenerico();
}
