// The painters that other pieces of the simulated Mac add to pictures of the screen, and the
// words that say what each shows.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Desenho/Desenho.h"

using namespace mac;

namespace mac_simulado::desenho {
namespace {

// Keeps the process-wide tables of painters and describers for the simulated screen and runs them
// on request. Registering adds to a table. Painting and describing then walk it, either one layer
// at a time in registration order, or application by application from the back of the activation
// order to the front. Each table is created on first use and never deleted, so a registration made
// during static initialisation finds it ready and nothing is torn down at exit while still in use.
std::multimap<CamadaDaTela, PintorDaTela>& pintores() {
  static auto& p = *new std::multimap<CamadaDaTela, PintorDaTela>;
  return p;
}

// pid is asked again at each painting; when it gives nothing, the application is left out of that
// picture.
struct PintorDeAplicativo {
  std::function<std::optional<int32_t>()> pid;
  PintorDaTela pintor;
};

std::vector<PintorDeAplicativo>& pintoresDeAplicativos() {
  static auto& p = *new std::vector<PintorDeAplicativo>;
  return p;
}

struct DescricaoDeAplicativo {
  std::function<std::optional<int32_t>()> pid;
  DescricaoDaTela descrever;
};

std::vector<DescricaoDeAplicativo>& descricoesDeAplicativos() {
  static auto& d = *new std::vector<DescricaoDeAplicativo>;
  return d;
}

std::multimap<CamadaDaTela, DescricaoDaTela>& descricoes() {
  static auto& d = *new std::multimap<CamadaDaTela, DescricaoDaTela>;
  return d;
}

// The position of an application in the order of activation: one never brought to the front
// lies under every one that was.
std::ptrdiff_t vezDe(int32_t pid, const std::vector<int32_t>& ordemDeAtivacao) {
  // With the order {50, 70}, 50 gives 0, 70 gives 1 and 90, which is not listed, gives -1.
  auto it = std::find(ordemDeAtivacao.begin(), ordemDeAtivacao.end(), pid);
  return it == ordemDeAtivacao.end() ? -1 : it - ordemDeAtivacao.begin();
}

}  // namespace

void registrarPintorDeAplicativo(std::function<std::optional<int32_t>()> pid, PintorDaTela pintor) {
  pintoresDeAplicativos().push_back({std::move(pid), std::move(pintor)});
}

void pintarJanelasDeAplicativos(cairo_t* cr, CGRect tela, double escala,
                                const std::vector<int32_t>& ordemDeAtivacao) {
  // An application never brought to the front lies under every one that was.
  std::vector<std::pair<std::ptrdiff_t, const PintorDaTela*>> vez;
  // vez points into the table itself, so no pid function or painter may register another
  // application during this call: a growing vector moves its elements.
  for (const auto& p : pintoresDeAplicativos()) {
    auto pid = p.pid();
    if (pid) vez.emplace_back(vezDe(*pid, ordemDeAtivacao), &p.pintor);
  }
  // Ascending order paints the most recently activated last, on top. Stability keeps applications
  // that share -1 in registration order.
  std::stable_sort(vez.begin(), vez.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [ordem, pintor] : vez) {
    // Confines a painter's clip, transform and colours to itself, so the next one starts from the
    // caller's state.
    cairo_save(cr);
    (*pintor)(cr, tela, escala);
    cairo_restore(cr);
  }
}

void registrarDescricaoDeAplicativo(std::function<std::optional<int32_t>()> pid,
                                    DescricaoDaTela descrever) {
  descricoesDeAplicativos().push_back({std::move(pid), std::move(descrever)});
}

std::vector<std::string> descreverJanelasDeAplicativos(
    const std::vector<int32_t>& ordemDeAtivacao) {
  std::vector<std::pair<std::ptrdiff_t, const DescricaoDaTela*>> vez;
  for (const auto& d : descricoesDeAplicativos()) {
    auto pid = d.pid();
    if (pid) vez.emplace_back(vezDe(*pid, ordemDeAtivacao), &d.descrever);
  }
  // The same order as the painting, so the lines run from the rearmost window to the front one.
  std::stable_sort(vez.begin(), vez.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> linhas;
  for (const auto& [ordem, descrever] : vez) {
    for (auto& l : (*descrever)()) linhas.push_back(std::move(l));
  }
  return linhas;
}

void registrarDescricaoDaTela(CamadaDaTela camada, DescricaoDaTela descrever) {
  descricoes().emplace(camada, std::move(descrever));
}

std::vector<std::string> descreverCamadaDaTela(CamadaDaTela camada) {
  std::vector<std::string> linhas;
  auto [de, ate] = descricoes().equal_range(camada);
  for (auto it = de; it != ate; ++it) {
    for (auto& l : it->second()) linhas.push_back(std::move(l));
  }
  return linhas;
}

std::map<std::string, PintorDeIcone>& iconesDeAplicativos() {
  static auto& i = *new std::map<std::string, PintorDeIcone>;
  return i;
}

void registrarIconeDeAplicativo(const std::string& bundleIdentifier, PintorDeIcone pintor) {
  // A second registration for the same identifier replaces the first.
  iconesDeAplicativos()[bundleIdentifier] = std::move(pintor);
}

// Null when the application has no icon registered. Map nodes do not move, so the pointer survives
// later registrations of other icons.
const PintorDeIcone* iconeDeAplicativo(const std::string& bundleIdentifier) {
  auto it = iconesDeAplicativos().find(bundleIdentifier);
  return it == iconesDeAplicativos().end() ? nullptr : &it->second;
}

void registrarPintorDaTela(CamadaDaTela camada, PintorDaTela pintor) {
  // Equal keys keep their insertion order, so a painter registered later for the same layer paints
  // over the earlier ones.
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
