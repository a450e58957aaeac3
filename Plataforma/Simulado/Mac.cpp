// The simulated Mac's disk, user, process and main bundle.
#include "MacSimulado/Mac.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>

#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"
#include "Simulado.h"

namespace fs = std::filesystem;

namespace mac_simulado {

EstadoDoMac& mac() {
  // Allocated and never destroyed, so destructors that run as the program ends can still call
  // mac().
  static auto& estado = *new EstadoDoMac;
  return estado;
}

namespace {

// Drops empty pieces, so "//a/b/" gives "a" and "b". "." and ".." are kept for the callers to deal
// with.
std::vector<std::string> componentes(const std::string& caminho) {
  std::vector<std::string> partes;
  std::string atual;
  for (char c : caminho) {
    if (c == '/') {
      if (!atual.empty()) partes.push_back(atual);
      atual.clear();
    } else {
      atual += c;
    }
  }
  if (!atual.empty()) partes.push_back(atual);
  return partes;
}

// Compares whole names, so "/x/disco2" is not inside "/x/disco", while a folder does count as
// inside itself. It looks only at the text of the paths; callers that care about links must
// resolve them first.
bool dentroDe(const fs::path& caminho, const fs::path& base) {
  auto c = caminho.lexically_normal();
  auto b = base.lexically_normal();
  auto [fimBase, fimCaminho] = std::mismatch(b.begin(), b.end(), c.begin(), c.end());
  // A base that ends in a slash has an empty last component, which the path need not match.
  return fimBase == b.end() || (std::next(fimBase) == b.end() && fimBase->empty());
}

// Where a path leads once every link on it is followed. weakly_canonical stops at the first
// name that does not exist, even when that name is a link to something not there yet; writing
// through such a link would create its target, so it is followed as well.
fs::path resolverLigacoes(fs::path caminho, std::error_code& erro) {
  // Each turn follows one dangling link. The limit ends a chain of links that never settles, and
  // the caller then gets an error instead of a path.
  for (int saltos = 0; saltos < 40; ++saltos) {
    fs::path prefixo, resto;
    bool faltou = false;
    for (const auto& parte : caminho) {
      if (faltou) {
        resto /= parte;
        continue;
      }
      prefixo /= parte;
      // exists() follows links, so a link whose target is missing counts as missing here; the test
      // on `prefixo` below tells it from a plain new name.
      faltou = !fs::exists(prefixo, erro);
      if (erro) return {};
    }
    std::error_code semLigacao;
    if (!faltou || !fs::is_symlink(fs::symlink_status(prefixo, semLigacao))) {
      return fs::weakly_canonical(caminho, erro);
    }
    auto alvo = fs::read_symlink(prefixo, erro);
    if (erro) return {};
    // A relative target counts from the link's own folder. If /d/a/novo links to ../b and b does
    // not exist, /d/a/novo/x becomes /d/a/../b/x, and the next turn resolves it to /d/b/x.
    caminho = alvo.is_absolute() ? alvo : prefixo.parent_path() / alvo;
    // Appending an empty path would add a trailing slash.
    if (!resto.empty()) caminho /= resto;
  }
  erro = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
}

void criarPastasDoMac() {
  auto& m = mac();
  // The names have no leading slash on purpose: joining an absolute path with `/` would discard
  // m.raiz and create the folder on the real disk.
  for (const char* pasta : {"Applications", "Volumes", "System/Library", "Library"}) {
    fs::create_directories(m.raiz / pasta);
  }
  auto casa = m.raiz / "Users" / m.usuario;
  for (const char* pasta : {"Desktop", "Documents", "Downloads", ".Trash", "Library/Preferences",
                            "Library/Logs/DiagnosticReports"}) {
    fs::create_directories(casa / pasta);
  }
}

// A temporary disk belongs to the run that made it: it goes away when another disk takes its
// place and when the program ends, unless the run asked to keep it. Only the process that made
// it removes it (a forked child ending does not).
struct DiscoTemporario {
  fs::path pasta;  // holds the disk ("disco") and the pictures beside it ("fotos")
  pid_t dono = 0;
  bool manter = false;

  ~DiscoTemporario() { apagar(); }
  void apagar() {
    if (!pasta.empty() && !manter && dono == ::getpid()) {
      // Errors are dropped because this also runs from the destructor, which must not throw.
      std::error_code erro;
      fs::remove_all(pasta, erro);
    }
    // The folder is forgotten even when it was kept, and the wish to keep it ends with it, so the
    // next temporary disk starts as one to be removed.
    pasta.clear();
    manter = false;
  }
};

DiscoTemporario& discoTemporario() {
  static DiscoTemporario d;
  return d;
}

void prepararDisco(const fs::path& raiz) {
  auto& m = mac();
  fs::create_directories(raiz);
  // canonical() fails on a path that does not exist, so the folder is created first.
  m.raiz = fs::canonical(raiz);
  criarPastasDoMac();
}

}  // namespace

void usarDisco(const fs::path& raiz) {
  prepararDisco(raiz);
  auto& t = discoTemporario();
  // The old temporary disk goes only once the new one is ready, and it stays if the new root lies
  // inside it.
  if (!t.pasta.empty() && !dentroDe(mac().raiz, t.pasta)) t.apagar();
}

fs::path usarDiscoTemporario() {
  std::string modelo = (fs::temp_directory_path() / "mac-simulado-XXXXXX").string();
  // mkdtemp writes the name it picks over the X's, so it needs a writable buffer that ends in a
  // null.
  std::vector<char> nome(modelo.begin(), modelo.end());
  nome.push_back('\0');
  if (!mkdtemp(nome.data())) throw ErroDeDisco("não foi possível criar o disco temporário");
  auto pasta = fs::canonical(nome.data());
  prepararDisco(pasta / "disco");
  auto& t = discoTemporario();
  // Must come before `pasta` is set, or it would delete the disk just made.
  t.apagar();
  t.pasta = pasta;
  t.dono = ::getpid();
  return mac().raiz;
}

void manterDiscoTemporario() {
  // Works only once the temporary disk exists: making one calls apagar(), which sets this back to
  // false.
  discoTemporario().manter = true;
}

namespace {
std::optional<fs::path>& fotosEscolhidas() {
  static std::optional<fs::path> pasta;
  return pasta;
}
}  // namespace

void usarPastaDeFotos(const fs::path& pasta) {
  // Made absolute at once, so a later change of working directory does not move it.
  fotosEscolhidas() = fs::absolute(pasta);
}

fs::path pastaDeFotos() {
  if (fotosEscolhidas()) return *fotosEscolhidas();
  return raizDoDisco().parent_path() / "fotos";
}

fs::path raizDoDisco() {
  auto& m = mac();
  // The first use without a chosen disk creates a temporary one.
  if (m.raiz.empty()) usarDiscoTemporario();
  return m.raiz;
}

fs::path caminhoReal(const std::string& caminhoMac) {
  if (caminhoMac.empty() || caminhoMac.front() != '/') {
    throw ErroDeDisco("caminho do Mac não é absoluto: \"" + caminhoMac + "\"");
  }
  auto partes = componentes(caminhoMac);
  std::vector<std::string> limpas;
  for (const auto& p : partes) {
    // ".." is refused outright, even where it would stay inside the disk.
    if (p == "..") throw ErroDeDisco("caminho do Mac sai do disco: \"" + caminhoMac + "\"");
    if (p != ".") limpas.push_back(p);
  }
  auto& m = mac();
  fs::path base = raizDoDisco();
  std::size_t usados = 0;
  // The longest mount that holds the path wins.
  for (const auto& [ponto, real] : m.montagens) {
    // With mounts at "/Volumes" and "/Volumes/App", the path "/Volumes/App/x" matches both; the
    // second wins with two components, leaving only "x" to append to its folder.
    auto partesDoPonto = componentes(ponto);
    if (partesDoPonto.size() <= limpas.size() && partesDoPonto.size() >= usados &&
        std::equal(partesDoPonto.begin(), partesDoPonto.end(), limpas.begin())) {
      base = real;
      usados = partesDoPonto.size();
    }
  }
  fs::path resultado = base;
  for (std::size_t i = usados; i < limpas.size(); ++i) resultado /= limpas[i];
  // A link on the way may point anywhere: what it resolves to must stay inside.
  std::error_code erro;
  auto resolvido = resolverLigacoes(resultado, erro);
  if (erro || !dentroDe(resolvido, fs::weakly_canonical(base))) {
    throw ErroDeDisco("caminho do Mac sai do disco: \"" + caminhoMac + "\"");
  }
  // The resolved path serves only for the check; the caller gets the path with its links still in
  // place.
  return resultado;
}

std::optional<std::string> caminhoMac(const fs::path& real) {
  auto& m = mac();
  auto normal = fs::weakly_canonical(real);
  auto relativoA = [&normal](const fs::path& base) -> std::optional<std::string> {
    auto b = fs::weakly_canonical(base);
    if (!dentroDe(normal, b)) return std::nullopt;
    auto rel = normal.lexically_relative(b).generic_string();
    return rel == "." ? std::string() : rel;
  };
  // Mounts are tried before the disk, since a mounted folder may itself lie inside the disk's
  // root.
  for (const auto& [ponto, base] : m.montagens) {
    if (auto rel = relativoA(base)) return rel->empty() ? ponto : ponto + "/" + *rel;
  }
  if (auto rel = relativoA(raizDoDisco())) return "/" + *rel;
  return std::nullopt;
}

void montar(const std::string& caminho, const fs::path& real) {
  if (caminho.empty() || caminho.front() != '/' || caminho == "/") {
    throw ErroDeDisco("ponto de montagem inválido: \"" + caminho + "\"");
  }
  for (const auto& p : componentes(caminho)) {
    if (p == "..") throw ErroDeDisco("ponto de montagem sai do disco: \"" + caminho + "\"");
  }
  std::string ponto;
  // Rebuilt from its components so that "/Volumes//App/" is stored as "/Volumes/App". Mounting on
  // the same point again replaces the earlier folder.
  for (const auto& p : componentes(caminho)) ponto += "/" + p;
  mac().montagens[ponto] = fs::weakly_canonical(real);
}

bool estaMontado(const std::string& caminho) {
  // Compares with the stored spelling, so "/Volumes/App/" is not found.
  return mac().montagens.count(caminho) > 0;
}

void definirUsuario(const std::string& nome) {
  // The name becomes a single folder under Users, so it must not be able to lead anywhere else.
  if (nome.empty() || nome.find('/') != std::string::npos || nome == "." || nome == "..") {
    throw ErroDeDisco("nome de usuário inválido: \"" + nome + "\"");
  }
  auto& m = mac();
  m.usuario = nome;
  m.ambiente["HOME"] = "/Users/" + nome;
  m.ambiente["USER"] = nome;
  // Looks at `raiz` directly, as raizDoDisco() would create a disk; without one, prepararDisco
  // makes the user's folders later.
  if (!mac().raiz.empty()) criarPastasDoMac();
}

std::string usuario() {
  return mac().usuario;
}
std::string pastaPessoal() {
  return "/Users/" + mac().usuario;
}

void definirIdiomasDoMac(const std::vector<std::string>& idiomas) {
  PLArray lista;
  for (const auto& i : idiomas) lista.emplace_back(i);
  escreverChave(NSGlobalDomain, "AppleLanguages", PropertyList(lista));
}

std::vector<std::string> idiomasDoMac() {
  std::vector<std::string> idiomas;
  auto dominio = lerDominio(NSGlobalDomain);
  auto it = dominio.find("AppleLanguages");
  if (it != dominio.end()) {
    if (auto lista = it->second.como<PLArray>()) {
      for (const auto& v : *lista) {
        // Entries that are not strings are skipped; a missing key or one that is not a list gives
        // an empty result.
        if (auto s = v.como<std::string>()) idiomas.push_back(*s);
      }
    }
  }
  return idiomas;
}

void definirVariavelDeAmbiente(const std::string& nome, const std::string& valor) {
  mac().ambiente[nome] = valor;
}
void removerVariavelDeAmbiente(const std::string& nome) {
  mac().ambiente.erase(nome);
}
void definirIdentificadorDoProcesso(int32_t pid) {
  mac().pid = pid;
}
void definirNomeDoProcesso(const std::string& nome) {
  mac().nomeDoProcesso = nome;
}
void definirArgumentos(const std::vector<std::string>& argumentos) {
  mac().argumentos = argumentos;
}

Sistema& sistema() {
  return mac().sistema;
}

std::optional<fs::path> bundleDoExecutavel() {
  std::error_code erro;
  auto exe = fs::read_symlink("/proc/self/exe", erro);
  if (erro) return std::nullopt;
  auto macos = exe.parent_path();
  auto contents = macos.parent_path();
  auto bundle = contents.parent_path();
  if (macos.filename() == "MacOS" && contents.filename() == "Contents" &&
      bundle.extension() == ".app") {
    return bundle;
  }
  return std::nullopt;
}

void usarBundlePrincipal(const fs::path& real, const std::string& caminho) {
  // Goes first because it throws on a bad path, before the bundle fields change.
  montar(caminho, real);
  auto& m = mac();
  m.bundleReal = fs::weakly_canonical(real);
  m.bundleMac = caminho;
  m.bundleEscolhido = true;
}

void semBundlePrincipal() {
  auto& m = mac();
  m.bundleReal.reset();
  m.bundleMac.clear();
  m.bundleEscolhido = true;
}

namespace {
std::vector<std::function<void()>>& reinicios() {
  // Local to the function so that it exists by the time a global RegistroDeReinicio in another
  // source file adds to it, whatever order the files are initialised in.
  static std::vector<std::function<void()>> lista;
  return lista;
}
}  // namespace

RegistroDeReinicio::RegistroDeReinicio(std::function<void()> reiniciar) {
  reinicios().push_back(std::move(reiniciar));
}

void reiniciarMac() {
  auto& m = mac();
  // Assigned in place, so references obtained from mac() stay valid. The registered functions run
  // last, when the state is fresh and the new disk exists. A folder set with usarPastaDeFotos is
  // kept.
  m = EstadoDoMac{};
  reiniciarLaco();
  usarDiscoTemporario();
  for (const auto& r : reinicios()) r();
}

}  // namespace mac_simulado
