// Renders the application's icon, drawn as SVG, into the PNG sizes a Mac icon file holds:
//   gerar_icone Tondix.svg PASTA   →   PASTA/icone_16.png … PASTA/icone_1024.png
// The build packs them into Tondix.icns with png2icns.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: gerar_icone ICONE.svg PASTA\n");
    return 2;
  }
  GError* erro = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &erro);
  if (!svg) {
    std::fprintf(stderr, "gerar_icone: %s: %s\n", argv[1], erro ? erro->message : "ilegível");
    return 1;
  }
  int codigo = 0;
  for (int lado : {16, 32, 48, 128, 256, 512, 1024}) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, lado, lado);
    cairo_t* cr = cairo_create(s);
    const RsvgRectangle area{0, 0, static_cast<double>(lado), static_cast<double>(lado)};
    if (!rsvg_handle_render_document(svg, cr, &area, &erro)) codigo = 1;
    cairo_destroy(cr);
    const std::string arquivo = std::string(argv[2]) + "/icone_" + std::to_string(lado) + ".png";
    if (cairo_surface_write_to_png(s, arquivo.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "gerar_icone: não gravou %s\n", arquivo.c_str());
      codigo = 1;
    }
    cairo_surface_destroy(s);
  }
  if (erro) {
    std::fprintf(stderr, "gerar_icone: %s\n", erro->message);
    g_error_free(erro);
  }
  g_object_unref(svg);
  return codigo;
}
