// The painters that other pieces of the simulated Mac add to pictures of the screen.
#include <map>
#include <utility>

#include "Desenho.h"

namespace mac_simulado::desenho {
namespace {

std::multimap<CamadaDaTela, PintorDaTela>& pintores() {
  static auto& p = *new std::multimap<CamadaDaTela, PintorDaTela>;
  return p;
}

}  // namespace

void registrarPintorDaTela(CamadaDaTela camada, PintorDaTela pintor) {
  pintores().emplace(camada, std::move(pintor));
}

void pintarCamadaDaTela(CamadaDaTela camada, cairo_t* cr, CGRect tela, double escala) {
  auto [de, ate] = pintores().equal_range(camada);
  for (auto it = de; it != ate; ++it) {
    cairo_save(cr);
    it->second(cr, tela, escala);
    cairo_restore(cr);
  }
}

}  // namespace mac_simulado::desenho
