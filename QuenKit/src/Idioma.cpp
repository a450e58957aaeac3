#include "QuenKit/Idioma.h"

#include "Plataforma/AppKit/NSApplication.h"
#include "QuenKit/Diario.h"

namespace quenkit {
namespace {

const std::string kChave = "AppleLanguages";

}  // namespace

std::string_view Idioma::rawValue() const {
  switch (caso_) {
    case automatico:
      return "automatico";
    case portugues:
      return "portugues";
    case ingles:
      return "ingles";
  }
  return "automatico";
}

std::optional<Idioma> Idioma::deRawValue(std::string_view valor) {
  for (auto caso : allCases) {
    if (Idioma(caso).rawValue() == valor) return Idioma(caso);
  }
  return std::nullopt;
}

Idioma Idioma::atual(const NSUserDefaults& defaults, const std::optional<std::string>& dominio) {
  std::optional<std::string> primeiro;
  if (dominio) {
    if (auto valores = defaults.persistentDomainForName(*dominio)) {
      auto it = valores->find(kChave);
      const PLArray* lista = it == valores->end() ? nullptr : it->second.como<PLArray>();
      // Only a list of strings counts; anything else is an empty list.
      bool deTextos = lista != nullptr;
      if (lista) {
        for (const auto& v : *lista) deTextos = deTextos && v.isString();
      }
      if (deTextos && !lista->empty()) primeiro = *lista->front().como<std::string>();
    }
  }
  if (!primeiro) return automatico;
  if (primeiro->starts_with("pt")) return portugues;
  if (primeiro->starts_with("en")) return ingles;
  return automatico;
}

void Idioma::gravar(NSUserDefaults& defaults) const {
  switch (caso_) {
    case automatico:
      defaults.removeObjectForKey(kChave);
      return;
    case portugues:
      defaults.setObject(PropertyList(PLArray{PropertyList(std::string("pt-BR"))}), kChave);
      return;
    case ingles:
      defaults.setObject(PropertyList(PLArray{PropertyList(std::string("en"))}), kChave);
      return;
  }
}

void Idioma::reabrirApp() {
  std::string caminho = NSBundle::mainBundle().bundlePath();
  if (!caminho.ends_with(".app")) return;
  NSTask tarefa;
  tarefa.setExecutableURL(NSURL::fileURLWithPath("/bin/sh"));
  tarefa.setArguments({"-c",
                       "while /bin/kill -0 " +
                           std::to_string(NSProcessInfo::processInfo().processIdentifier()) +
                           " 2>/dev/null; do /bin/sleep 0.1; done; /usr/bin/open \"$0\"",
                       caminho});
  std::optional<NSError> erro;
  if (tarefa.launchAndReturnError(&erro)) {
    NSApplication::sharedApplication().terminate();
    return;
  }
  registrar(diario(), mensagens::reabrirParaIdiomaFalhou,
            erro ? erro->localizedDescription() : std::string());
}

}  // namespace quenkit
