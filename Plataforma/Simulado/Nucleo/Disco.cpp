// The simulated Mac's disk: a real folder under which Mac paths are found the way the Mac finds
// them (names compared as the Mac compares them, links followed without leaving the disk),
// volumes mounted on it, the folders every Mac has, and the pictures folder beside it.
#include "MacSimulado/Mac.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>
#include <utility>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {

namespace {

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

bool dentroDe(const fs::path& caminho, const fs::path& base) {
  auto c = caminho.lexically_normal();
  auto b = base.lexically_normal();
  auto [fimBase, fimCaminho] = std::mismatch(b.begin(), b.end(), c.begin(), c.end());
  return fimBase == b.end() || (std::next(fimBase) == b.end() && fimBase->empty());
}

// A path as it may be shown in a message: NUL bytes made visible, a long one cut short.
std::string paraMostrar(const std::string& caminho) {
  std::string r;
  for (char c : caminho) r += c == '\0' ? std::string("\\0") : std::string(1, c);
  if (r.size() > 80) {
    std::size_t corte = 60;
    while (corte > 0 && (static_cast<unsigned char>(r[corte]) & 0xC0) == 0x80) --corte;
    r = r.substr(0, corte) + "…";
  }
  return r;
}

// A file descriptor that closes itself.
class Descritor {
 public:
  explicit Descritor(int fd = -1) : fd_(fd) {}
  Descritor(Descritor&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  Descritor& operator=(Descritor&& o) noexcept {
    std::swap(fd_, o.fd_);
    return *this;
  }
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;
  ~Descritor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }
  bool valido() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The name in the folder that is the same name as `nome` under another spelling, if any.
std::optional<std::string> grafiaNaPasta(int pasta, const std::string& nome) {
  int leitura = ::openat(pasta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (leitura < 0) return std::nullopt;
  DIR* d = ::fdopendir(leitura);  // which owns the descriptor from now on
  if (!d) {
    ::close(leitura);
    return std::nullopt;
  }
  std::optional<std::string> achado;
  auto chave = chaveDoNome(nome);
  while (auto* e = ::readdir(d)) {
    std::string outro = e->d_name;
    if (outro != "." && outro != ".." && chaveDoNome(outro) == chave) {
      achado = outro;
      break;
    }
  }
  ::closedir(d);
  return achado;
}

[[noreturn]] void saiDoDisco(const std::string& caminhoMac) {
  throw ErroDeDisco("caminho do Mac sai do disco: \"" + paraMostrar(caminhoMac) + "\"");
}

// Walks the Mac names `partes` down from the real folder `base`, one folder at a time (each
// step relative to the folder before, so the walk is linear in the depth), following every
// link on the way as the kernel would. Whatever a link leads to must stay under `base`; a link
// to something not there yet is followed too, since writing through it would create its target.
// Returns `base` with the names as spelled on the disk (links left in place).
fs::path percorrer(const fs::path& base, const std::vector<std::string>& partes,
                   const std::string& caminhoMac) {
  fs::path resultado = base;
  // The folders walked so far, `base` first; a ".." in a link's target goes back one.
  std::vector<Descritor> pastas;
  pastas.emplace_back(::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!pastas.back().valido()) {
    for (const auto& p : partes) resultado /= p;
    return resultado;
  }
  struct Passo {
    std::string nome;
    bool doMac;  // a name of the Mac path (kept in the result), or of a link's target
  };
  std::vector<Passo> pendentes;  // the next step last
  for (auto it = partes.rbegin(); it != partes.rend(); ++it) pendentes.push_back({*it, true});
  int saltos = 0;
  bool faltou = false;  // nothing exists from here on
  while (!pendentes.empty()) {
    Passo passo = std::move(pendentes.back());
    pendentes.pop_back();
    if (faltou) {
      if (!passo.doMac && passo.nome == "..") saiDoDisco(caminhoMac);
      if (passo.doMac) resultado /= passo.nome;
      continue;
    }
    if (passo.nome == "." || passo.nome.empty()) continue;
    if (passo.nome == "..") {  // only in a link's target
      if (pastas.size() == 1) saiDoDisco(caminhoMac);
      pastas.pop_back();
      continue;
    }
    int atual = pastas.back().fd();
    struct stat info {};
    if (::fstatat(atual, passo.nome.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      int erro = errno;
      std::optional<std::string> grafia;
      if (erro == ENOENT && passo.doMac) grafia = grafiaNaPasta(atual, passo.nome);
      if (grafia) {
        passo.nome = *grafia;
        pendentes.push_back(std::move(passo));
        continue;
      }
      if (erro == ENAMETOOLONG) {
        throw ErroDeDisco("caminho longo demais no disco: \"" + paraMostrar(caminhoMac) + "\"");
      }
      // Missing, or out of reach (not a folder, no permission): nothing beyond it can be
      // reached either, and whoever uses the path gets the system's own error.
      faltou = true;
      pendentes.push_back(std::move(passo));
      continue;
    }
    if (passo.doMac) resultado /= passo.nome;
    if (S_ISLNK(info.st_mode)) {
      if (++saltos > 40) {
        throw ErroDeDisco("ligações demais em \"" + paraMostrar(caminhoMac) + "\"");
      }
      std::vector<char> alvo(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 256) + 1);
      auto n = ::readlinkat(atual, passo.nome.c_str(), alvo.data(), alvo.size());
      if (n < 0 || static_cast<std::size_t>(n) >= alvo.size()) saiDoDisco(caminhoMac);
      fs::path destino(std::string(alvo.data(), static_cast<std::size_t>(n)));
      std::vector<std::string> nomes;
      auto inicio = destino.begin();
      if (destino.is_absolute()) {
        // An absolute target must name a place under `base`, spelled as `base` is.
        auto [fimBase, fimDestino] =
            std::mismatch(base.begin(), base.end(), destino.begin(), destino.end());
        if (fimBase != base.end()) saiDoDisco(caminhoMac);
        pastas.resize(1);
        inicio = fimDestino;
      }
      for (auto it = inicio; it != destino.end(); ++it) nomes.push_back(it->string());
      for (auto it = nomes.rbegin(); it != nomes.rend(); ++it) pendentes.push_back({*it, false});
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      Descritor proxima(
          ::openat(atual, passo.nome.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (proxima.valido()) {
        pastas.push_back(std::move(proxima));
        continue;
      }
    }
    // A file (or a folder that cannot be entered): anything after it cannot exist.
    faltou = true;
  }
  return resultado;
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
      std::error_code erro;
      fs::remove_all(pasta, erro);
    }
    pasta.clear();
    manter = false;
  }
};

DiscoTemporario& discoTemporario() {
  static DiscoTemporario d;
  return d;
}

bool& novo() {
  static bool n = false;
  return n;
}

void prepararDisco(const fs::path& raiz) {
  auto& m = estadoDoMac();
  novo() = !fs::exists(raiz);
  fs::create_directories(raiz);
  m.raiz = fs::canonical(raiz);
  criarPastasDoMac();
}

}  // namespace

namespace {

// Makes the Mac's folder (a Mac path) on the disk. A disk where something else stands in its
// place (a plain file, a link to nothing) keeps it as it is, and the transcript says so: the Mac
// goes on without that folder.
void criarPastaDoMac(const fs::path& raiz, const std::string& pasta) {
  const fs::path real = raiz / pasta.substr(1);
  std::error_code erro;
  fs::create_directories(real, erro);
  if (fs::is_directory(real, erro)) return;
  // What stands in the way: the folder itself or one above it.
  fs::path caminho;
  std::string motivo = "não foi possível criá-la";
  for (const auto& parte : real.lexically_relative(raiz)) {
    caminho = caminho.empty() ? raiz / parte : caminho / parte;
    const auto estado = fs::symlink_status(caminho, erro);
    if (fs::is_symlink(estado) && !fs::exists(caminho, erro)) {
      motivo = "é um link para o que não existe";
      break;
    }
    if (fs::exists(estado) && !fs::is_directory(caminho, erro)) {
      motivo = "é um arquivo";
      break;
    }
  }
  const std::string onde = "/" + caminho.lexically_relative(raiz).string();
  transcrever("mac", onde + " não é uma pasta (" + motivo + "); o Mac segue sem " + pasta);
}

}  // namespace

void criarPastasDoMac() {
  auto& m = estadoDoMac();
  for (const char* pasta : {"/Applications", "/Volumes", "/System/Library", "/Library"}) {
    criarPastaDoMac(m.raiz, pasta);
  }
  const std::string casa = "/Users/" + m.usuario;
  for (const char* pasta : {"/Desktop", "/Documents", "/Downloads", "/.Trash",
                            "/Library/Preferences", "/Library/Logs/DiagnosticReports"}) {
    criarPastaDoMac(m.raiz, casa + pasta);
  }
  darIdiomasAUmMacNovo();
}

void usarDisco(const fs::path& raiz) {
  prepararDisco(raiz);
  auto& t = discoTemporario();
  if (!t.pasta.empty() && !dentroDe(estadoDoMac().raiz, t.pasta)) t.apagar();
}

fs::path usarDiscoTemporario() {
  std::string modelo = (fs::temp_directory_path() / "mac-simulado-XXXXXX").string();
  std::vector<char> nome(modelo.begin(), modelo.end());
  nome.push_back('\0');
  if (!mkdtemp(nome.data())) throw ErroDeDisco("não foi possível criar o disco temporário");
  auto pasta = fs::canonical(nome.data());
  prepararDisco(pasta / "disco");
  auto& t = discoTemporario();
  t.apagar();
  t.pasta = pasta;
  t.dono = ::getpid();
  return estadoDoMac().raiz;
}

void manterDiscoTemporario() {
  discoTemporario().manter = true;
}

namespace {
std::optional<fs::path>& fotosEscolhidas() {
  static std::optional<fs::path> pasta;
  return pasta;
}
}  // namespace

void usarPastaDeFotos(const fs::path& pasta) {
  fotosEscolhidas() = fs::absolute(pasta);
}

void marcarModificacao(const fs::path& real) {
  const double desde1970 = CFAbsoluteTimeGetCurrent() + 978307200.0;
  timespec tempos[2];
  tempos[0].tv_sec = tempos[1].tv_sec = static_cast<time_t>(desde1970);
  tempos[0].tv_nsec = tempos[1].tv_nsec =
      static_cast<long>((desde1970 - static_cast<double>(tempos[0].tv_sec)) * 1e9);
  ::utimensat(AT_FDCWD, real.c_str(), tempos, AT_SYMLINK_NOFOLLOW);
}

void marcarModificacaoComoEm(const fs::path& real, const fs::path& comoEste) {
  struct stat info {};
  if (::lstat(comoEste.c_str(), &info) != 0) return;
  timespec tempos[2] = {info.st_atim, info.st_mtim};
  ::utimensat(AT_FDCWD, real.c_str(), tempos, AT_SYMLINK_NOFOLLOW);
}

fs::path pastaDeFotos() {
  if (fotosEscolhidas()) return *fotosEscolhidas();
  return raizDoDisco().parent_path() / "fotos";
}

fs::path arquivoDeFoto(const std::string& nome) {
  if (nome.empty() || nome.find('/') != std::string::npos || nome == "." || nome == "..") {
    throw ErroDeCenario("o nome do arquivo não leva pastas: vai para a pasta de fotos");
  }
  std::error_code erro;
  fs::create_directories(pastaDeFotos(), erro);
  return pastaDeFotos() / nome;
}

void salvarFoto(const std::string& nome, double escala, const std::string& oQue,
                const std::function<bool(const std::string&, double, std::string*)>& capturar) {
  const auto arquivo = arquivoDeFoto(nome);
  std::string erro;
  if (!capturar(arquivo.string(), escala, &erro)) {
    throw ErroDeCenario("não foi possível salvar fotos/" + nome + ": " + erro);
  }
  transcrever("tela", "captura " + (oQue.empty() ? "" : oQue + " ") + "salva em fotos/" + nome);
}

bool discoNovo() {
  return novo();
}

fs::path raizDoDisco() {
  auto& m = estadoDoMac();
  if (m.raiz.empty()) usarDiscoTemporario();
  return m.raiz;
}

std::string normalizarCaminhoMac(const std::string& caminho) {
  if (caminho.empty() || caminho.front() != '/') {
    throw ErroDeDisco("caminho do Mac não é absoluto: \"" + paraMostrar(caminho) + "\"");
  }
  if (caminho.find('\0') != std::string::npos) {
    throw ErroDeDisco("caminho do Mac com um byte nulo: \"" + paraMostrar(caminho) + "\"");
  }
  std::string normal;
  for (const auto& p : componentes(caminho)) {
    if (p == ".") continue;
    if (p == "..") saiDoDisco(caminho);
    if (p.size() > kNomeMaximo) {
      throw ErroDeDisco("nome longo demais (mais de " + std::to_string(kNomeMaximo) +
                        " bytes) em \"" + paraMostrar(caminho) + "\"");
    }
    normal += "/" + p;
  }
  if (normal.size() > kCaminhoMaximo) {
    throw ErroDeDisco("caminho do Mac longo demais (mais de " + std::to_string(kCaminhoMaximo) +
                      " bytes): \"" + paraMostrar(caminho) + "\"");
  }
  return normal.empty() ? "/" : normal;
}

void validarNome(const std::string& nome) {
  if (nome.empty() || nome == "." || nome == "..") {
    throw ErroDeDisco("nome inválido: \"" + nome + "\"");
  }
  if (nome.find('/') != std::string::npos) {
    throw ErroDeDisco("nome com uma barra: \"" + paraMostrar(nome) + "\"");
  }
  if (nome.find('\0') != std::string::npos) {
    throw ErroDeDisco("nome com um byte nulo: \"" + paraMostrar(nome) + "\"");
  }
  if (nome.size() > kNomeMaximo) {
    throw ErroDeDisco("nome longo demais (mais de " + std::to_string(kNomeMaximo) + " bytes): \"" +
                      paraMostrar(nome) + "\"");
  }
}

void definirDistincaoDeMaiusculas(bool distingue) {
  estadoDoMac().distingueMaiusculas = distingue;
}

bool distingueMaiusculas() {
  return estadoDoMac().distingueMaiusculas;
}

std::string chaveDoNome(const std::string& nome) {
  const bool dobrar = !estadoDoMac().distingueMaiusculas;
  if (std::all_of(nome.begin(), nome.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    if (!dobrar) return nome;
    std::string chave = nome;
    for (char& c : chave) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return chave;
  }
  // Bytes that are not UTF-8 have a single spelling.
  const auto* bytes = reinterpret_cast<const uint8_t*>(nome.data());
  auto tamanho = static_cast<int32_t>(nome.size());
  for (int32_t i = 0; i < tamanho;) {
    UChar32 c;
    U8_NEXT(bytes, i, tamanho, c);
    if (c < 0) return nome;
  }
  UErrorCode estado = U_ZERO_ERROR;
  const auto* nfc = icu::Normalizer2::getNFCInstance(estado);
  if (U_FAILURE(estado)) return nome;
  auto normal = nfc->normalize(icu::UnicodeString::fromUTF8(nome), estado);
  if (U_FAILURE(estado)) return nome;
  if (dobrar) {
    // Each character folded alone ("É" and "é" are one name, "ß" stays itself), then NFC again.
    icu::UnicodeString dobrado;
    for (int32_t i = 0; i < normal.length();) {
      const UChar32 c = normal.char32At(i);
      dobrado.append(u_foldCase(c, U_FOLD_CASE_DEFAULT));
      i += U16_LENGTH(c);
    }
    normal = nfc->normalize(dobrado, estado);
    if (U_FAILURE(estado)) return nome;
  }
  std::string chave;
  normal.toUTF8String(chave);
  return chave;
}

namespace {
std::vector<std::string> chavesDe(const std::string& caminho) {
  auto partes = componentes(caminho);
  for (auto& p : partes) p = chaveDoNome(p);
  return partes;
}
}  // namespace

bool mesmoCaminho(const std::string& a, const std::string& b) {
  return chavesDe(a) == chavesDe(b);
}

bool dentroDaPasta(const std::string& caminho, const std::string& pasta) {
  auto c = chavesDe(caminho), p = chavesDe(pasta);
  return p.size() <= c.size() && std::equal(p.begin(), p.end(), c.begin());
}

fs::path caminhoReal(const std::string& caminhoMac) {
  auto limpas = componentes(normalizarCaminhoMac(caminhoMac));
  std::vector<std::string> chaves;
  for (const auto& p : limpas) chaves.push_back(chaveDoNome(p));
  auto& m = estadoDoMac();
  fs::path base = raizDoDisco();
  std::size_t usados = 0;
  // The longest mount that holds the path wins.
  for (const auto& [ponto, real] : m.montagens) {
    auto partesDoPonto = chavesDe(ponto);
    if (partesDoPonto.size() <= chaves.size() && partesDoPonto.size() >= usados &&
        std::equal(partesDoPonto.begin(), partesDoPonto.end(), chaves.begin())) {
      base = real;
      usados = partesDoPonto.size();
    }
  }
  limpas.erase(limpas.begin(), limpas.begin() + static_cast<std::ptrdiff_t>(usados));
  return percorrer(base, limpas, caminhoMac);
}

bool somenteLeitura(const std::string& caminho) {
  auto chaves = chavesDe(normalizarCaminhoMac(caminho));
  for (const auto& [ponto, real] : estadoDoMac().montagens) {
    auto partesDoPonto = chavesDe(ponto);
    if (partesDoPonto.size() <= chaves.size() &&
        std::equal(partesDoPonto.begin(), partesDoPonto.end(), chaves.begin())) {
      return true;
    }
  }
  return false;
}

fs::path caminhoParaGravar(const std::string& caminho) {
  auto real = caminhoReal(caminho);
  if (somenteLeitura(caminho)) {
    throw ErroDeSoLeitura("só leitura: \"" + paraMostrar(normalizarCaminhoMac(caminho)) + "\"");
  }
  return real;
}

void exigirGravavel(const fs::path& real) {
  auto mac = caminhoMac(real);
  if (!mac) throw ErroDeDisco("fora do disco do Mac: \"" + real.string() + "\"");
  caminhoParaGravar(*mac);
}

std::optional<std::string> caminhoMac(const fs::path& real) {
  auto& m = estadoDoMac();
  auto normal = fs::weakly_canonical(real);
  auto relativoA = [&normal](const fs::path& base) -> std::optional<std::string> {
    auto b = fs::weakly_canonical(base);
    if (!dentroDe(normal, b)) return std::nullopt;
    auto rel = normal.lexically_relative(b).generic_string();
    return rel == "." ? std::string() : rel;
  };
  for (const auto& [ponto, base] : m.montagens) {
    if (auto rel = relativoA(base)) return rel->empty() ? ponto : ponto + "/" + *rel;
  }
  if (auto rel = relativoA(raizDoDisco())) return "/" + *rel;
  return std::nullopt;
}

void montar(const std::string& caminho, const fs::path& real) {
  std::string ponto;
  try {
    ponto = normalizarCaminhoMac(caminho);
  } catch (const ErroDeDisco& e) {
    throw ErroDeDisco(std::string("ponto de montagem inválido: ") + e.what());
  }
  if (ponto == "/") throw ErroDeDisco("ponto de montagem inválido: \"" + caminho + "\"");
  estadoDoMac().montagens[ponto] = fs::weakly_canonical(real);
}

bool estaMontado(const std::string& caminho) {
  auto chaves = chavesDe(normalizarCaminhoMac(caminho));
  return std::any_of(estadoDoMac().montagens.begin(), estadoDoMac().montagens.end(),
                     [&chaves](const auto& m) { return chavesDe(m.first) == chaves; });
}

void desmontar(const std::string& caminho) {
  auto chaves = chavesDe(normalizarCaminhoMac(caminho));
  std::erase_if(estadoDoMac().montagens,
                [&chaves](const auto& m) { return chavesDe(m.first) == chaves; });
}

}  // namespace mac_simulado
