// Installing an update: the archive is downloaded from the simulated network, its EdDSA
// signature checked against the public key in Info.plist before anything else, unpacked (zip,
// by libzip) into a folder of the user's caches, checked to hold the same application in a newer
// version, and handed to the installer, which replaces the bundle once the application has
// ended and opens it again.
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "Interno.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace atualizador {
namespace {

// What an archive may hold.
constexpr zip_int64_t kEntradasMaximas = 100000;
// Applies to each entry and to the sum of all entries, by their unpacked sizes.
constexpr zip_uint64_t kBytesMaximos = 512ull * 1024 * 1024;
// The installer looks for the application's end this often.
constexpr double kIntervaloDoInstalador = 0.1;

// These texts are what the user sees; the precise reason goes to the transcript through
// falharInstalacao.
const char* const kErroAoBaixar =
    "An error occurred while downloading the update. Please try again later.";
const char* const kErroDeAssinatura =
    "The update is improperly signed and could not be validated. Please try again later or "
    "contact the app developer.";
const char* const kErroAoExtrair =
    "An error occurred while extracting the archive. Please try again later.";
const char* const kErroAoInstalar =
    "An error occurred while installing the update. Please try again later.";

// ---- Names inside an archive -------------------------------------------------------------------
// The components of an entry's name, or nothing with the reason when it could leave the folder.
std::optional<std::vector<std::string>> partesDoNome(const std::string& nome, std::string* erro) {
  if (nome.empty() || nome.front() == '/') {
    *erro = "a entrada \"" + nome + "\" tem caminho absoluto ou vazio";
    return std::nullopt;
  }
  if (nome.find('\0') != std::string::npos) {
    *erro = "uma entrada tem o caractere nulo no nome";
    return std::nullopt;
  }
  std::vector<std::string> partes;
  std::string atual;
  // The added slash flushes the last component. "A.app//Contents/" gives {"A.app", "Contents"}:
  // empty components are dropped, so a folder's trailing slash leaves no trace here.
  for (char c : nome + "/") {
    if (c != '/') {
      atual += c;
      continue;
    }
    if (atual.empty()) continue;
    if (atual == "." || atual == "..") {
      *erro = "a entrada \"" + nome + "\" sai da pasta";
      return std::nullopt;
    }
    // validarNome reports a name the disk would refuse by throwing; it is turned into a reason
    // here so the archive is refused before anything is written.
    try {
      mac_simulado::validarNome(atual);
    } catch (const mac_simulado::ErroDeDisco& e) {
      *erro = "a entrada \"" + nome + "\": " + e.what();
      return std::nullopt;
    }
    partes.push_back(atual);
    atual.clear();
  }
  if (partes.empty()) {
    *erro = "a entrada \"" + nome + "\" não tem nome";
    return std::nullopt;
  }
  return partes;
}

// Each component gets a leading slash, so the result can be appended straight to a folder: {"A",
// "B"} gives "/A/B" and no components give "". Messages drop the first slash with substr(1).
std::string juntar(const std::vector<std::string>& partes) {
  std::string s;
  for (const auto& p : partes) s += "/" + p;
  return s;
}

// The key under which two spellings of a path are the same path on the Mac.
std::string chaveDoCaminho(const std::vector<std::string>& partes) {
  std::string s;
  for (const auto& p : partes) s += "/" + mac_simulado::chaveDoNome(p);
  return s;
}

// Whether a relative link at `partes` pointing to `alvo` stays inside the folder.
bool linkFicaDentro(const std::vector<std::string>& partes, const std::string& alvo) {
  if (alvo.empty() || alvo.front() == '/' || alvo.find('\0') != std::string::npos) return false;
  // For a link at A.app/Frameworks/X the depth starts at 2. A target of "../B" goes 1, 2 and is
  // accepted, while "../../../y" goes 1, 0, -1 and is refused.
  long profundidade = static_cast<long>(partes.size()) - 1;  // the link's own folder
  std::string atual;
  for (char c : alvo + "/") {
    if (c != '/') {
      atual += c;
      continue;
    }
    if (atual == "..") {
      // Tested at every step and not just at the end, so a target that leaves the folder and comes
      // back in is refused too.
      if (--profundidade < 0) return false;
    } else if (!atual.empty() && atual != ".") {
      ++profundidade;
    }
    atual.clear();
  }
  return true;
}

// One archive entry after its name, type and size have been checked. `tamanho` is the size the
// archive declares, which lerEntrada later holds the real content to, and `modo` is 0 when the
// archive carries no Unix mode.
struct Entrada {
  zip_uint64_t indice;
  std::vector<std::string> partes;
  enum class Tipo { pasta, arquivo, link } tipo;
  zip_uint64_t tamanho;
  mode_t modo;
};

// Owns a libzip handle. Destruction discards it, which closes the archive without writing changes,
// so an early return while packing leaves no half-made archive written by libzip.
class Zip {
 public:
  explicit Zip(zip_t* z) : z_(z) {}
  ~Zip() {
    if (z_) zip_discard(z_);
  }
  Zip(const Zip&) = delete;
  Zip& operator=(const Zip&) = delete;
  zip_t* get() const { return z_; }
  // Gives up ownership without closing. Needed after a successful zip_close, which has already
  // freed the handle.
  zip_t* soltar() { return std::exchange(z_, nullptr); }

 private:
  zip_t* z_;
};

// Reads a whole entry into memory and succeeds only if it has exactly the declared size. On
// failure `erro` is set, so it must not be null.
bool lerEntrada(zip_t* z, const Entrada& e, std::string& conteudo, std::string* erro) {
  zip_file_t* f = zip_fopen_index(z, e.indice, 0);
  if (!f) {
    *erro = "não foi possível ler \"" + juntar(e.partes) + "\": " + zip_strerror(z);
    return false;
  }
  conteudo.clear();
  conteudo.reserve(e.tamanho);
  char bloco[65536];
  zip_int64_t lidos;
  // Reading on until zero matters: libzip compares the checksum when it reaches the end of the
  // entry and reports a mismatch as a negative result.
  while ((lidos = zip_fread(f, bloco, sizeof bloco)) > 0) {
    conteudo.append(bloco, static_cast<std::size_t>(lidos));
    // Stops content that outgrows its declaration: an entry declared as 10 bytes that yields 12
    // ends the loop here and fails the size test below.
    if (conteudo.size() > e.tamanho) break;
  }
  bool bom = lidos >= 0 && conteudo.size() == e.tamanho;
  // The message has to be built before zip_fclose, because the error text belongs to the open
  // entry.
  if (!bom)
    *erro = "a entrada \"" + juntar(e.partes) + "\" está corrompida: " + zip_file_strerror(f);
  zip_fclose(f);
  return bom;
}

}  // namespace

// Works in two stages: every entry's name, type and declared size is checked first, and only then
// is anything written. A failure in the second stage can leave a partly filled folder, which the
// caller has to remove. The folder should start out empty, since creating a link fails if its name
// already exists.
bool extrairZip(const std::string& dados, const std::string& pasta, std::string* erro) {
  std::string motivo;
  auto falhar = [&](std::string m) {
    if (erro) *erro = std::move(m);
    return false;
  };
  zip_error_t ze;
  zip_error_init(&ze);
  // The 0 means libzip neither copies nor frees the buffer, so `dados` must outlive the archive.
  // It does, as `z` is destroyed when this function returns.
  zip_source_t* fonte = zip_source_buffer_create(dados.data(), dados.size(), 0, &ze);
  if (!fonte) {
    zip_error_fini(&ze);
    return falhar("não foi possível ler o arquivo");
  }
  // On success the archive takes over the source. On failure the source is still ours, which is
  // why only that branch frees it.
  Zip z(zip_open_from_source(fonte, ZIP_RDONLY | ZIP_CHECKCONS, &ze));
  if (!z.get()) {
    // Copied into a string before zip_error_fini releases the text.
    std::string m = zip_error_strerror(&ze);
    zip_source_free(fonte);
    zip_error_fini(&ze);
    return falhar("não é um arquivo zip (" + m + ")");
  }
  zip_error_fini(&ze);

  const zip_int64_t total = zip_get_num_entries(z.get(), 0);
  if (total <= 0) return falhar("o arquivo está vazio");
  if (total > kEntradasMaximas) return falhar("o arquivo tem entradas demais");
  std::vector<Entrada> entradas;
  std::set<std::string> vistos;
  zip_uint64_t bytes = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(total); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // Both name and size must be present, since the checks below rest on them.
    if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE)) {
      return falhar("o arquivo está corrompido");
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      return falhar(std::string("a entrada \"") + st.name + "\" está cifrada");
    }
    const std::string nome = st.name;
    auto partes = partesDoNome(nome, &motivo);
    if (!partes) return falhar(motivo);
    // Compares keys rather than raw names, so two spellings of one path are caught. A file "A/b"
    // and a folder "A/b/" also collide, because the trailing slash is gone by now.
    if (!vistos.insert(chaveDoCaminho(*partes)).second) {
      return falhar("a entrada \"" + nome + "\" aparece duas vezes");
    }
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    zip_file_get_external_attributes(z.get(), i, 0, &sistema, &atributos);
    // Archives made on Unix keep the file mode in the upper 16 bits: attributes 0x81ED0000 give
    // 0100755, a regular executable file. For other systems the mode stays 0 and the type comes
    // from the name alone.
    mode_t modo = sistema == ZIP_OPSYS_UNIX ? static_cast<mode_t>(atributos >> 16) : 0;
    Entrada::Tipo tipo = Entrada::Tipo::arquivo;
    // Links are tested first, so an entry with a link's mode is treated as one even if its name
    // ends in a slash.
    if (S_ISLNK(modo)) {
      tipo = Entrada::Tipo::link;
    } else if (nome.back() == '/' || S_ISDIR(modo)) {
      tipo = Entrada::Tipo::pasta;
    } else if (modo != 0 && !S_ISREG(modo)) {
      return falhar("a entrada \"" + nome + "\" não é arquivo, pasta nem link");
    }
    bytes += st.size;
    // The entry is tested on its own as well because a huge size could wrap the sum around to a
    // small number. With both tests the sum stays below twice the limit before it is refused.
    if (st.size > kBytesMaximos || bytes > kBytesMaximos) {
      return falhar("o arquivo se expande além de " + std::to_string(kBytesMaximos >> 20) + " MB");
    }
    // `partes` is moved from here, so it can't be used after this line.
    entradas.push_back({i, std::move(*partes), tipo, st.size, modo});
  }

  // No entry may lie under a link: it would be written wherever the link leads.
  std::vector<std::string> links;
  for (const auto& e : entradas) {
    // The final slash limits the match to what is below the link: "/A.app/L/" catches "/A.app/L/x"
    // but not "/A.app/Lib".
    if (e.tipo == Entrada::Tipo::link) links.push_back(chaveDoCaminho(e.partes) + "/");
  }
  // A second pass, because an entry may come before the link it passes through.
  for (const auto& e : entradas) {
    auto chave = chaveDoCaminho(e.partes);
    for (const auto& l : links) {
      if (chave.rfind(l, 0) == 0) {
        return falhar("a entrada \"" + juntar(e.partes).substr(1) + "\" passa por um link");
      }
    }
  }

  try {
    fs::create_directories(mac_simulado::caminhoParaGravar(pasta));
    // Folders, then files, then links: nothing is ever written through a link.
    std::vector<std::pair<const Entrada*, std::string>> alvos;
    for (auto tipo : {Entrada::Tipo::pasta, Entrada::Tipo::arquivo, Entrada::Tipo::link}) {
      for (const auto& e : entradas) {
        if (e.tipo != tipo) continue;
        const std::string destino = pasta + juntar(e.partes);
        if (tipo == Entrada::Tipo::pasta) {
          fs::create_directories(mac_simulado::caminhoParaGravar(destino));
          continue;
        }
        std::string conteudo;
        if (!lerEntrada(z.get(), e, conteudo, &motivo)) return falhar(motivo);
        // Archives may leave out folder entries, so the parent is created here. For a top-level
        // entry the joined part is empty and the parent is `pasta` itself.
        const std::string pai = pasta + juntar({e.partes.begin(), e.partes.end() - 1});
        fs::create_directories(mac_simulado::caminhoParaGravar(pai));
        auto real = mac_simulado::caminhoParaGravar(destino);
        if (tipo == Entrada::Tipo::link) {
          // A link's content is its target path, so the length is limited before the target is
          // examined.
          if (conteudo.size() > mac_simulado::kCaminhoMaximo ||
              !linkFicaDentro(e.partes, conteudo)) {
            return falhar("o link \"" + juntar(e.partes).substr(1) + "\" leva para fora da pasta");
          }
          fs::create_symlink(conteudo, real);
          continue;
        }
        std::ofstream saida(real, std::ios::binary | std::ios::trunc);
        saida.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
        if (!saida) return falhar("não foi possível escrever \"" + destino + "\"");
        saida.close();
        // Only the executable bit is kept from the archive.
        auto permissoes = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::others_read;
        // The owner's bit decides for everyone: 0700 becomes 0755 and 0600 becomes 0644.
        if (e.modo & S_IXUSR) {
          permissoes |= fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        }
        fs::permissions(real, permissoes);
      }
    }
  } catch (const mac_simulado::ErroDeDisco& e) {
    return falhar(e.what());
  } catch (const fs::filesystem_error& e) {
    return falhar(e.what());
  }
  return true;
}

// Packs a folder under its own name in the form extrairZip reads, with Unix modes in the
// attributes. Order, dates and modes are all normalised, so they don't depend on when or where the
// folder was made. An existing archive at the destination is replaced.
bool empacotarZip(const std::string& pasta, const std::string& arquivo, std::string* erro) {
  auto falhar = [erro](std::string m) {
    if (erro) *erro = std::move(m);
    return false;
  };
  fs::path origem, destino;
  try {
    origem = mac_simulado::caminhoReal(pasta);
    destino = mac_simulado::caminhoParaGravar(arquivo);
  } catch (const mac_simulado::ErroDeDisco& e) {
    return falhar(e.what());
  }
  std::error_code ec;
  if (!fs::is_directory(origem, ec)) return falhar("não há pasta em " + pasta);
  std::vector<fs::path> caminhos;
  // The iterator doesn't descend into linked folders by default, so links are packed as links. An
  // error ends the loop and is reported just after it.
  for (auto it = fs::recursive_directory_iterator(origem, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    caminhos.push_back(it->path());
  }
  if (ec) return falhar("não foi possível ler " + pasta + ": " + ec.message());
  // Directory order is unspecified; sorting makes the entry order repeatable.
  std::sort(caminhos.begin(), caminhos.end());
  fs::remove(destino, ec);
  fs::create_directories(destino.parent_path(), ec);
  int codigo = 0;
  Zip z(zip_open(destino.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codigo));
  if (!z.get()) return falhar("não foi possível criar " + arquivo);
  const std::string topo = origem.filename().string();
  // 2001-01-01, the Mac's reference date: the same folder makes the same bytes.
  const time_t kData = 978307200;
  // A null source means a folder entry. When adding fails the source still belongs to the caller
  // and is freed here; when it succeeds the archive owns it.
  auto acrescentar = [&](const std::string& nome, zip_source_t* fonte, mode_t modo) {
    zip_int64_t i = fonte ? zip_file_add(z.get(), nome.c_str(), fonte, ZIP_FL_ENC_UTF_8)
                          : zip_dir_add(z.get(), nome.c_str(), ZIP_FL_ENC_UTF_8);
    if (i < 0) {
      if (fonte) zip_source_free(fonte);
      return false;
    }
    zip_file_set_mtime(z.get(), static_cast<zip_uint64_t>(i), kData, 0);
    // The counterpart of the shift by 16 in extrairZip.
    zip_file_set_external_attributes(z.get(), static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(modo) << 16);
    return true;
  };
  if (!acrescentar(topo + "/", nullptr, S_IFDIR | 0755)) return falhar(zip_strerror(z.get()));
  for (const auto& c : caminhos) {
    // For the folder A.app, its file Contents/Info.plist is stored as "A.app/Contents/Info.plist".
    const std::string nome = topo + "/" + c.lexically_relative(origem).generic_string();
    // Looks at the link itself, not at what it points to; otherwise the first branch below would
    // never be taken.
    auto estado = fs::symlink_status(c, ec);
    bool ok;
    if (fs::is_symlink(estado)) {
      auto alvo = fs::read_symlink(c, ec).string();
      // The data is read only at zip_close, long after `alvo` is gone, so it needs a copy of its
      // own. The final 1 below lets libzip release it with free, hence malloc.
      auto* copia = static_cast<char*>(malloc(alvo.size() + 1));
      std::copy(alvo.begin(), alvo.end(), copia);
      zip_source_t* fonte = zip_source_buffer(z.get(), copia, alvo.size(), 1);
      ok = fonte && acrescentar(nome, fonte, S_IFLNK | 0755);
    } else if (fs::is_directory(estado)) {
      ok = acrescentar(nome + "/", nullptr, S_IFDIR | 0755);
    } else if (fs::is_regular_file(estado)) {
      // The file is read at zip_close, so it has to stay in place until then. The -1 means up to
      // its end.
      zip_source_t* fonte = zip_source_file(z.get(), c.c_str(), 0, -1);
      bool executavel = (estado.permissions() & fs::perms::owner_exec) != fs::perms::none;
      ok = fonte && acrescentar(nome, fonte, S_IFREG | (executavel ? 0755 : 0644));
    } else {
      return falhar("\"" + nome + "\" não é arquivo, pasta nem link");
    }
    if (!ok) return falhar(zip_strerror(z.get()));
  }
  // The archive is written here. If that fails the handle is still open, and the destructor
  // discards it.
  if (zip_close(z.get()) != 0) return falhar(zip_strerror(z.get()));
  z.soltar();
  return true;
}

namespace {

// ---- The installer ------------------------------------------------------------------------------
struct Pedido {
  // The process whose end vigiar waits for.
  int32_t aplicativo;
  std::string novo;     // the unpacked bundle
  std::string destino;  // the installed bundle it replaces
  std::string pasta;    // the folder the update was unpacked in, removed at the end
};

// Expects the process number, the new bundle, the installed bundle and the unpacking folder, in
// the order concluirDownload passes them. Returns nothing if any is malformed.
std::optional<Pedido> lerPedido(const std::vector<std::string>& args) {
  if (args.size() != 4) return std::nullopt;
  for (const auto& a : args) {
    if (a.empty()) return std::nullopt;
  }
  // At most nine digits, so the largest value, 999999999, fits in an int32_t and std::stol can't
  // throw.
  if (args[0].size() > 9 || !std::all_of(args[0].begin(), args[0].end(), ::isdigit)) {
    return std::nullopt;
  }
  for (std::size_t i = 1; i < 4; ++i) {
    if (args[i].front() != '/') return std::nullopt;
  }
  return Pedido{static_cast<int32_t>(std::stol(args[0])), args[1], args[2], args[3]};
}

void transcreverInstalador(int32_t pid, const std::string& texto) {
  mac_simulado::transcrever("processo", std::to_string(pid) + " (Instalador): " + texto);
}

// Puts the new bundle where the old one was. The application's own bundle, seen read-only at its
// place, stops being seen there; a bundle on the disk itself is moved aside first and brought
// back if the new one cannot take its place.
bool substituir(const Pedido& p, std::string* erro) {
  try {
    auto novo = mac_simulado::caminhoParaGravar(p.novo);
    auto& m = mac_simulado::estadoDoMac();
    // Taken before anything moves. If this is the running application's own bundle, the recorded
    // real path has to be updated after the swap.
    const bool principal = mac_simulado::mesmoCaminho(m.bundleMac, p.destino);
    if (mac_simulado::estaMontado(p.destino)) {
      // The real path behind the mount is saved first, because it can't be looked up once
      // unmounted and the catch below needs it to mount the old bundle again.
      auto montado = mac_simulado::caminhoReal(p.destino);
      mac_simulado::desmontar(p.destino);
      try {
        auto destino = mac_simulado::caminhoParaGravar(p.destino);
        fs::remove_all(destino);
        fs::create_directories(destino.parent_path());
        fs::rename(novo, destino);
      } catch (...) {
        mac_simulado::montar(p.destino, montado);
        // Passed on to the outer catch, which turns it into a reason and a false result.
        throw;
      }
    } else {
      auto destino = mac_simulado::caminhoParaGravar(p.destino);
      // Kept inside the update's folder, so vigiar's clean-up removes the old bundle along with
      // the rest.
      auto anterior = mac_simulado::caminhoParaGravar(p.pasta + "/anterior");
      // Clears any leftover first, since renaming onto a non-empty folder fails.
      fs::remove_all(anterior);
      fs::rename(destino, anterior);
      try {
        fs::rename(novo, destino);
      } catch (const fs::filesystem_error&) {
        fs::rename(anterior, destino);
        throw;
      }
    }
    // Runs only after a successful swap; until then the old real path is still the right one.
    if (principal) m.bundleReal = fs::weakly_canonical(mac_simulado::caminhoReal(p.destino));
    return true;
  } catch (const std::exception& e) {
    if (erro) *erro = e.what();
    return false;
  }
}

// Checks once and, while the application is alive, schedules itself again and returns. Both
// arguments are copied into the callback, as this call's own are gone by the next one.
void vigiar(int32_t pid, const Pedido& p) {
  // If the installer's own process has ended, the chain of checks stops here and nothing is
  // replaced.
  if (!mac_simulado::processoDoMacExiste(pid)) return;
  if (mac_simulado::processoExiste(p.aplicativo)) {
    mac_simulado::agendar(mac_simulado::agora() + kIntervaloDoInstalador,
                          [pid, p] { vigiar(pid, p); });
    return;
  }
  std::string erro;
  if (!substituir(p, &erro)) {
    transcreverInstalador(pid, "não foi possível substituir " + p.destino + " (" + erro +
                                   "); o aplicativo fica como estava");
  } else {
    transcreverInstalador(pid, p.destino + " substituído; abre de novo");
  }
  std::error_code ec;
  try {
    // Must follow substituir, because the new bundle lies inside this folder until it is moved.
    fs::remove_all(mac_simulado::caminhoParaGravar(p.pasta), ec);
  } catch (const mac_simulado::ErroDeDisco&) {
  }
  // Reached whether or not the replacement worked, so after a failure the application is still
  // asked to open again. The exit code reflects this opening alone.
  bool aberto = mac_simulado::abrirBundle(p.destino, &erro);
  if (!aberto) transcreverInstalador(pid, "não abriu " + p.destino + ": " + erro);
  mac_simulado::terminarProcessoDoMac(pid, aberto ? 0 : 1);
}

mac_simulado::RegistroDePrograma rInstalador{
    kInstalador,
    {[](const std::vector<std::string>& args) -> std::optional<std::string> {
       if (lerPedido(args)) return std::nullopt;
       return std::string("o instalador pede <pid> <bundle novo> <bundle instalado> <pasta>");
     },
     [](int32_t pid, const std::vector<std::string>& args) {
       // Dereferenced without a test: this relies on the first function having accepted the same
       // arguments.
       auto pedido = *lerPedido(args);
       // Scheduled for the current moment, so the first check runs from the scheduler and not
       // inside the launch.
       mac_simulado::agendar(mac_simulado::agora(), [pid, pedido] { vigiar(pid, pedido); });
     }}};

// The one folder of the unpacked update that is the application's bundle.
std::optional<std::string> bundleExtraido(const std::string& pasta, std::string* erro) {
  std::vector<std::string> apps;
  std::error_code ec;
  // Looks only at the top level. If the folder can't be listed the loop is empty, and the result
  // is the "no application" reason.
  for (const auto& e : fs::directory_iterator(mac_simulado::caminhoReal(pasta), ec)) {
    // A link to an application doesn't count, so the bundle found is a real folder inside `pasta`.
    if (e.is_directory() && !e.is_symlink() && e.path().extension() == ".app") {
      apps.push_back(e.path().filename().string());
    }
  }
  if (apps.size() != 1) {
    *erro =
        apps.empty() ? "o arquivo não traz um aplicativo" : "o arquivo traz mais de um aplicativo";
    return std::nullopt;
  }
  return pasta + "/" + apps.front();
}

// Common end of every failed step: `motivo` goes to the transcript and `texto` to the user. An
// empty `pasta` means nothing has been unpacked yet, so there is nothing to remove.
void falharInstalacao(const std::string& pasta, const std::string& motivo, const char* texto) {
  mac_simulado::transcrever("atualizador", motivo + "; nada instalado");
  if (!pasta.empty()) {
    std::error_code ec;
    try {
      fs::remove_all(mac_simulado::caminhoParaGravar(pasta), ec);
    } catch (const mac_simulado::ErroDeDisco&) {
    }
  }
  mostrarErro(texto);
}

bool terminaEm(const std::string& s, const std::string& fim) {
  // The size is compared first because the subtraction is unsigned and would wrap for a string
  // shorter than the ending.
  return s.size() >= fim.size() && s.compare(s.size() - fim.size(), fim.size(), fim) == 0;
}

// Runs after the download delay and goes through the checks in a fixed order: signature, file
// type, unpacking, identity, version, destination. Any failure ends in falharInstalacao with the
// installed application untouched; only when all pass is the installer launched.
void concluirDownload(const ItemDoAppcast& item) {
  if (estado().sessao != Sessao::baixando) return;
  // Leaving baixando here also means that a second callback for the same download returns at the
  // test above.
  estado().sessao = Sessao::instalando;
  auto arquivo = lerArquivoDaURL(item.url);
  if (!arquivo) {
    falharInstalacao({}, "o arquivo não está em " + item.url, kErroAoBaixar);
    return;
  }
  // The signature first: nothing of the archive is read before it verifies.
  auto chave = infoTexto("AtualizadorChavePublicaEdDSA");
  if (chave.empty()) {
    falharInstalacao({}, "o Info.plist não traz a chave pública EdDSA", kErroDeAssinatura);
    return;
  }
  if (item.assinatura.empty() || !assinaturaConfere(*arquivo, item.assinatura, chave)) {
    falharInstalacao({}, "assinatura EdDSA não confere", kErroDeAssinatura);
    return;
  }
  mac_simulado::transcrever("atualizador", "assinatura EdDSA confere");
  std::string caminho = item.url.substr(0, item.url.find_first_of("?#"));
  if (!terminaEm(caminho, ".zip")) {
    falharInstalacao({}, "o arquivo não é um zip (" + item.url + ")", kErroAoExtrair);
    return;
  }

  const auto& bundle = NSBundle::mainBundle();
  auto identificador = bundle.bundleIdentifier().value_or("");
  std::string pasta;
  try {
    // The identifier becomes part of a path that is deleted and filled again, so it has to be a
    // valid single name first.
    mac_simulado::validarNome(identificador);
    pasta = mac_simulado::pastaPessoal() + "/Library/Caches/" + identificador + "/" + kNome;
    std::error_code ec;
    // Leftovers from an earlier attempt would break the creation of links and could add a second
    // application to the count in bundleExtraido.
    fs::remove_all(mac_simulado::caminhoParaGravar(pasta), ec);
  } catch (const mac_simulado::ErroDeDisco& e) {
    falharInstalacao({}, std::string("sem pasta para extrair: ") + e.what(), kErroAoExtrair);
    return;
  }
  std::string motivo;
  if (!extrairZip(*arquivo, pasta, &motivo)) {
    falharInstalacao(pasta, "arquivo recusado: " + motivo, kErroAoExtrair);
    return;
  }
  auto novo = bundleExtraido(pasta, &motivo);
  if (!novo) {
    falharInstalacao(pasta, motivo, kErroAoExtrair);
    return;
  }
  auto extraido = NSBundle::bundleWithURL(NSURL::fileURLWithPath(*novo));
  auto versao = extraido ? extraido->objectForInfoDictionaryKey("CFBundleVersion") : std::nullopt;
  if (!extraido || extraido->bundleIdentifier() != bundle.bundleIdentifier()) {
    falharInstalacao(pasta, "o aplicativo do arquivo não é " + identificador, kErroAoInstalar);
    return;
  }
  if (!versao || !versao->isString() ||
      compararVersoes(*valorComo<std::string>(*versao), infoTexto("CFBundleVersion")) <= 0) {
    falharInstalacao(pasta, "o aplicativo do arquivo não é mais novo que o instalado",
                     kErroAoInstalar);
    return;
  }
  // The place of the installed bundle must take a new one: the disk itself, or the application's
  // own bundle seen there.
  const std::string destino = bundle.bundlePath();
  // A read-only place is acceptable when it is a mount, because substituir unmounts it and writes
  // to the disk beneath.
  if (mac_simulado::somenteLeitura(destino) && !mac_simulado::estaMontado(destino)) {
    falharInstalacao(pasta, destino + " está num volume só de leitura", kErroAoInstalar);
    return;
  }
  mac_simulado::transcrever("atualizador", "extraído em " + *novo);

  NSTask tarefa;
  tarefa.setExecutableURL(NSURL::fileURLWithPath(kInstalador));
  tarefa.setArguments(
      {std::to_string(NSProcessInfo::processInfo().processIdentifier()), *novo, destino, pasta});
  std::optional<NSError> erro;
  // The launch must succeed before the application ends, or nothing would be left to replace the
  // bundle and open it again.
  if (!tarefa.launchAndReturnError(&erro)) {
    falharInstalacao(
        pasta,
        "o instalador não começou" + (erro ? ": " + erro->localizedDescription() : std::string()),
        kErroAoInstalar);
    return;
  }
  mac_simulado::transcrever("atualizador", "o aplicativo termina para ser substituído");
  terminarSessao();
  // Until this process is gone the installer only keeps checking, so the swap depends on this
  // call.
  NSApp().terminate();
}

}  // namespace

// Returns at once; the rest happens in concluirDownload after the delay. The item is copied into
// the callback, so the caller's own need not live that long.
void instalar(const ItemDoAppcast& item) {
  mac_simulado::transcrever("atualizador", "baixa " + item.url);
  mac_simulado::agendarDoPrograma(mac_simulado::agora() + kDemoraDaRede,
                                  [item] { concluirDownload(item); });
}

}  // namespace atualizador
