#include "QuenKit/Idioma.h"

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "QuenKit/Diario.h"

using namespace mac;

namespace quenkit {
namespace {

// macOS consults this key when an app starts, so a new value shows only after a relaunch.
const std::string kChave = "AppleLanguages";

// The submenu's target: it hands the chosen language to the caller's action. The submenu keeps
// it alive (under `chave`), so it lives exactly as long as the submenu.
class Alvo : public NSObject {
 public:
  explicit Alvo(std::function<void(Idioma)> aoEscolher) : aoEscolher_(std::move(aoEscolher)) {}

  // The item carries the raw value that itemDeMenu gave it. A sender of another type, a missing or
  // non-text value, or an unknown name ends the call without running the action.
  void escolher(const id& remetente) {
    auto item = std::dynamic_pointer_cast<NSMenuItem>(remetente);
    if (!item || !item->representedObject()) return;
    const auto* valor = valorComo<std::string>(*item->representedObject());
    if (!valor) return;
    if (auto idioma = Idioma::deRawValue(*valor); idioma && aoEscolher_) aoEscolher_(*idioma);
  }

 private:
  std::function<void(Idioma)> aoEscolher_;
};

// Only the address serves, as the key of the associated object; the value is not read.
const char chave = 0;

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

// Compares against rawValue of each case, so the two directions cannot drift apart. The match is
// exact: "ingles" is found, "Ingles" gives nullopt.
std::optional<Idioma> Idioma::deRawValue(std::string_view valor) {
  for (auto caso : allCases) {
    if (Idioma(caso).rawValue() == valor) return Idioma(caso);
  }
  return std::nullopt;
}

// Looks in the named domain alone, so the user's system-wide language list is not mistaken for a
// choice made in this app. No domain, no key or a value that is no array gives an empty list.
std::vector<std::string> Idioma::lista(const NSUserDefaults& defaults,
                                       const std::optional<std::string>& dominio) {
  std::vector<std::string> idiomas;
  if (!dominio) return idiomas;
  auto valores = defaults.persistentDomainForName(*dominio);
  if (!valores) return idiomas;
  auto it = valores->find(kChave);
  const PLArray* lista = it == valores->end() ? nullptr : valorComo<PLArray>(it->second);
  if (!lista) return idiomas;
  // As the Mac reads the list when it picks the localization at launch: its strings, in order;
  // an entry of another type is passed over.
  for (const auto& v : *lista) {
    if (const auto* texto = valorComo<std::string>(v)) idiomas.push_back(*texto);
  }
  return idiomas;
}

Idioma Idioma::atual(const NSUserDefaults& defaults, const std::optional<std::string>& dominio) {
  const auto idiomas = lista(defaults, dominio);
  if (idiomas.empty()) return automatico;
  // Only the prefix of the first entry counts: "pt-BR" and "pt-PT" both give portugues, while "fr"
  // followed by "en" gives automatico.
  if (idiomas.front().starts_with("pt")) return portugues;
  if (idiomas.front().starts_with("en")) return ingles;
  return automatico;
}

void Idioma::gravar(NSUserDefaults& defaults) const {
  switch (caso_) {
    case automatico:
      // Removing the key, rather than storing a list, lets the system's own language order apply
      // again.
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

std::shared_ptr<NSMenuItem> Idioma::itemDeMenu(const std::string& titulo,
                                               const std::string& automatico,
                                               const NSUserDefaults& defaults,
                                               const std::optional<std::string>& dominio,
                                               std::function<void(Idioma)> aoEscolher) {
  auto alvo = std::make_shared<Alvo>(std::move(aoEscolher));
  // Read once while the menu is built, so the tick does not follow a later gravar until the item
  // is built again.
  const Idioma emVigor = atual(defaults, dominio);
  auto submenu = NSMenu::init();
  for (auto caso : allCases) {
    // Each language is named in itself; only the automatic choice is the caller's text.
    const std::string nome = caso == Idioma::automatico  ? automatico
                             : caso == Idioma::portugues ? "Português"
                                                         : "English";
    auto item = NSMenuItem::initWithTitle(nome, seletor<&Alvo::escolher>("escolher:"), "");
    item->setTarget(alvo);
    item->setRepresentedObject(PropertyList(std::string(Idioma(caso).rawValue())));
    item->setState(caso == emVigor ? NSControlStateValueOn : NSControlStateValueOff);
    submenu->addItem(item);
  }
  auto pai = NSMenuItem::initWithTitle(titulo, SEL(), "");
  pai->setSubmenu(submenu);
  // The items do not keep their target alive, so without this the target would be gone once the
  // function returned.
  objc_setAssociatedObject(*submenu, &chave, alvo, OBJC_ASSOCIATION_RETAIN);
  return pai;
}

void Idioma::reabrirApp() {
  std::string caminho = NSBundle::mainBundle().bundlePath();
  if (!caminho.ends_with(".app")) return;
  NSTask tarefa;
  tarefa.setExecutableURL(NSURL::fileURLWithPath("/bin/sh"));
  // The shell outlives the app: it polls the process every 0.1 second and opens the bundle once
  // that process is gone. The argument after the script becomes $0, so a path with spaces stays
  // one word and is not parsed as shell code.
  tarefa.setArguments({"-c",
                       "while /bin/kill -0 " +
                           std::to_string(NSProcessInfo::processInfo().processIdentifier()) +
                           " 2>/dev/null; do /bin/sleep 0.1; done; /usr/bin/open \"$0\"",
                       caminho});
  std::optional<NSError> erro;
  if (tarefa.launchAndReturnError(&erro)) {
    // Quit only once the shell is running; if it could not start, the app stays open and the
    // failure is logged.
    NSApplication::sharedApplication().terminate();
    return;
  }
  registrar(diario(), mensagens::reabrirParaIdiomaFalhou,
            erro ? erro->localizedDescription() : std::string());
}

}  // namespace quenkit
