// The Trash, copies of items and extended attributes on the simulated Mac's disk, and the
// /usr/bin/xattr program. Everything happens to real files: a copy is a real copy (its
// attributes with it), an item sent to the Trash is really moved into ~/.Trash, and the
// attributes are the files' own extended attributes ("user.<name>" on Linux).
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "Aplicativos/AplicativosEmExecucao.h"
#include "FalhasECopiasDeVerdade.h"
#include "Finder/FinderParaOutrasPartes.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Instalacao.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

// Moves items to the Trash, copies them and reads, writes and removes their extended attributes,
// all on the real files behind the simulated Mac's paths. Callers give Mac paths, which
// caminhoReal() or caminhoParaGravar() turn into real ones; itensSob() then supplies the items for
// recursive work. Attribute names lose this prefix when read and regain it when written, so the
// rest of the program sees only Mac names. Whether the disk can hold attributes is tested once per
// disk root and remembered until the simulator restarts. The NSFileManager methods report failures
// through NSError and the transcript.
constexpr const char* kPrefixo = "user.";

// Answers of discoGuardaAtributos() by disk root. Made on first use, so it does not depend on the
// order in which static objects are built, and never destroyed, so it outlives them too.
std::map<fs::path, bool>& discosConhecidos() {
  static auto& mapa = *new std::map<fs::path, bool>;
  return mapa;
}

RegistroDeReinicio reinicio([] { discosConhecidos().clear(); });

// The Mac attribute names of a real item (the "user." attributes, without the prefix).
std::vector<std::string> nomesDosAtributos(const fs::path& real) {
  std::vector<std::string> nomes;
  // Asked first for the size, then for the content. An error gives the same empty list as an item
  // without attributes, so a caller cannot tell the two apart.
  ssize_t tamanho = ::llistxattr(real.c_str(), nullptr, 0);
  if (tamanho <= 0) return nomes;
  std::string lista(static_cast<std::size_t>(tamanho), '\0');
  tamanho = ::llistxattr(real.c_str(), lista.data(), lista.size());
  if (tamanho <= 0) return nomes;
  lista.resize(static_cast<std::size_t>(tamanho));
  // The names lie one after another, each ended by a zero byte: "user.a" takes 7 bytes, so the
  // next name starts at 7. Names outside the "user." space, such as the system's, are skipped.
  for (std::size_t i = 0; i < lista.size();) {
    std::string nome(lista.c_str() + i);
    i += nome.size() + 1;
    if (nome.starts_with(kPrefixo)) nomes.push_back(nome.substr(std::strlen(kPrefixo)));
  }
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

// Copies the "user." attributes of one item to another. False, with errno set, on failure.
bool copiarAtributos(const fs::path& de, const fs::path& para) {
  for (const auto& nome : nomesDosAtributos(de)) {
    std::string chave = kPrefixo + nome;
    // The calls starting with "l" act on a symbolic link itself, not on what it points to. Size
    // first, then content; the second length is the one written, in case the value shrank in
    // between.
    ssize_t tamanho = ::lgetxattr(de.c_str(), chave.c_str(), nullptr, 0);
    if (tamanho < 0) return false;
    std::string valor(static_cast<std::size_t>(tamanho), '\0');
    tamanho = ::lgetxattr(de.c_str(), chave.c_str(), valor.data(), valor.size());
    if (tamanho < 0) return false;
    // A target that does not take the attribute (ENOTSUP, EPERM) does not spoil the copy: the
    // attribute is left out and the loop goes on. Other errors, such as a full disk, end it.
    if (::lsetxattr(para.c_str(), chave.c_str(), valor.data(), static_cast<std::size_t>(tamanho),
                    0) != 0 &&
        errno != ENOTSUP && errno != EPERM) {
      return false;
    }
  }
  return true;
}

// Every item under `raiz` (itself first), folders before what they hold, in byte order.
std::vector<fs::path> itensSob(const fs::path& raiz) {
  std::vector<fs::path> itens{raiz};
  std::error_code erro;
  // symlink_status does not follow links, so a link to a folder counts as a single item. Walking
  // stays inside the tree and cannot loop through a link.
  if (!fs::is_directory(fs::symlink_status(raiz, erro))) return itens;
  std::vector<fs::path> filhos;
  // An error while reading a folder ends its listing quietly; what was found up to then is still
  // returned.
  for (fs::directory_iterator it(raiz, erro), fim; !erro && it != fim; it.increment(erro)) {
    filhos.push_back(it->path());
  }
  std::sort(filhos.begin(), filhos.end());
  for (const auto& f : filhos) {
    auto sub = itensSob(f);
    itens.insert(itens.end(), sub.begin(), sub.end());
  }
  return itens;
}

std::string nomeDe(const std::string& caminho) {
  return NSURL::fileURLWithPath(caminho).lastPathComponent();
}

}  // namespace

// Finds out by trying: it sets an attribute on a throwaway folder at the disk's root and removes
// the folder again. The answer is stored under the root, so the trial and the warning happen once
// per disk, and another disk gets its own trial.
bool discoGuardaAtributos() {
  auto raiz = raizDoDisco();
  auto& conhecidos = discosConhecidos();
  auto it = conhecidos.find(raiz);
  if (it != conhecidos.end()) return it->second;
  auto prova = raiz / ".prova-de-atributos";
  bool guarda = false;
  {
    std::error_code erro;
    fs::create_directory(prova, erro);
    guarda = ::setxattr(prova.c_str(), "user.prova", "1", 1, 0) == 0;
    fs::remove(prova, erro);
  }
  conhecidos[raiz] = guarda;
  if (!guarda) {
    avisoDoMac("o disco em " + raiz.string() + " não guarda atributos estendidos (user.*): " +
               "o Mac simulado não marca nem lê atributos, e a quarentena não fica nos arquivos");
  }
  return guarda;
}

std::vector<std::string> atributosDe(const std::string& caminho) {
  return nomesDosAtributos(caminhoReal(caminho));
}

// Takes a real path, unlike atributosDe(), which takes a Mac one. An existing value is replaced,
// and a link is marked itself. False covers both a disk without attributes and a failed write.
bool marcarAtributo(const fs::path& real, const std::string& nome, const std::string& valor) {
  if (!discoGuardaAtributos()) return false;
  std::string chave = kPrefixo + nome;
  return ::lsetxattr(real.c_str(), chave.c_str(), valor.data(), valor.size(), 0) == 0;
}

std::string valorDaQuarentena() {
  // "<flags>;<seconds since 1970, hex>;<agent>;" as the Mac's downloads carry it.
  char texto[64];
  // The constant is the number of seconds from the start of 1970 to the start of 2001, which moves
  // the simulated calendar to the count from 1970. Fractions are dropped: with a simulated time of
  // 0.0 the text is "0083;3a4fc880;Safari;".
  auto segundos = static_cast<unsigned long long>(inicioNoCalendario() + agora() + 978307200.0);
  std::snprintf(texto, sizeof texto, "0083;%llx;Safari;", segundos);
  return texto;
}

void marcarQuarentenaEmTudo(const fs::path& raiz) {
  if (!discoGuardaAtributos()) return;
  // Computed once, so every item of the tree carries the same moment.
  std::string valor = valorDaQuarentena();
  for (const auto& item : itensSob(raiz)) marcarAtributo(item, kAtributoDeQuarentena, valor);
}

std::optional<std::string> copiarDeVerdade(const fs::path& de, const fs::path& para) {
  std::error_code erro;
  if (!fs::exists(fs::symlink_status(de, erro))) return std::string("não existe");
  // Returns directly and not through falhar, which would delete the item that was already at the
  // target.
  if (fs::exists(fs::symlink_status(para, erro))) return std::string("já existe");
  // Removes what has been copied so far, so a failure halfway leaves no partial bundle behind. It
  // may be used only once the target is known to have been free.
  auto falhar = [&para](std::string motivo) -> std::optional<std::string> {
    std::error_code e;
    fs::remove_all(para, e);
    return motivo;
  };
  // The whole list is made before the first item is written, so the copy's own files never join
  // it, even with a target inside the source. Folders come before their contents, so each parent
  // exists when its children arrive.
  for (const auto& item : itensSob(de)) {
    auto relativo = item.lexically_relative(de);
    // The root's relative path is ".", which maps to the target itself. With de "/d/A.app" and
    // para "/e/B.app", the item "/d/A.app/Contents" goes to "/e/B.app/Contents".
    auto alvo = relativo == "." ? para : para / relativo;
    auto s = fs::symlink_status(item, erro);
    if (erro) return falhar(erro.message());
    // Links are tested first and copied as links, so the relative links inside a bundle keep
    // pointing within the copy.
    if (fs::is_symlink(s)) {
      fs::copy_symlink(item, alvo, erro);
    } else if (fs::is_directory(s)) {
      fs::create_directory(alvo, erro);
      if (!erro) fs::permissions(alvo, s.permissions(), erro);
    } else if (fs::is_regular_file(s)) {
      fs::copy_file(item, alvo, erro);
    } else {
      return falhar("\"" + item.filename().string() + "\" não é arquivo, pasta nem ligação");
    }
    if (erro) return falhar(erro.message());
    // On a disk without attributes this step is skipped, and the copy still succeeds.
    if (discoGuardaAtributos() && !copiarAtributos(item, alvo)) {
      return falhar(std::strerror(errno));
    }
  }
  return std::nullopt;
}

// ---- /usr/bin/xattr -----------------------------------------------------------------------
// The forms the Mac's xattr takes here: "-d <name> <path>..." removes an attribute, "-l"
// or no option lists them; "-r" goes into folders. Options may be joined ("-dr").
namespace {

struct PedidoDeXattr {
  bool apagar = false;
  bool recursivo = false;
  bool listar = false;
  std::string nome;
  std::vector<std::string> caminhos;
};

// Checks and splits the arguments without touching the disk; on refusal the result is empty and
// *motivo holds the reason. With "-dr nome a b" both flags are set, the name is "nome" and the
// paths are "a" and "b".
std::optional<PedidoDeXattr> lerXattr(const std::vector<std::string>& args, std::string* motivo) {
  PedidoDeXattr p;
  std::size_t i = 0;
  // Options end at the first word that does not start with a dash. A lone "-" is not an option
  // either and counts as a name or path.
  for (; i < args.size() && args[i].size() > 1 && args[i][0] == '-'; ++i) {
    for (char c : args[i].substr(1)) {
      if (c == 'd') {
        p.apagar = true;
      } else if (c == 'r') {
        p.recursivo = true;
      } else if (c == 'l') {
        p.listar = true;
      } else {
        *motivo = std::string("opção desconhecida do xattr: -") + c;
        return std::nullopt;
      }
    }
  }
  // With -d the first word after the options is the attribute's name, so the name must be taken
  // before the paths are counted.
  if (p.apagar) {
    if (i >= args.size()) {
      *motivo = "o xattr -d pede o nome do atributo";
      return std::nullopt;
    }
    p.nome = args[i++];
  }
  if (i >= args.size()) {
    *motivo = "o xattr pede ao menos um caminho";
    return std::nullopt;
  }
  p.caminhos.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return p;
}

// Runs the request; returns the exit status. Every line it would print goes to the transcript.
int rodarXattr(int32_t pid, const PedidoDeXattr& p) {
  std::string quem = std::to_string(pid) + " (xattr)";
  int status = 0;
  for (const auto& caminho : p.caminhos) {
    fs::path real;
    try {
      real = caminhoReal(caminho);
    } catch (const ErroDeDisco& e) {
      transcrever("processo", quem + ": " + caminho + ": " + e.what());
      status = 1;
      continue;
    }
    std::error_code erro;
    if (!fs::exists(fs::symlink_status(real, erro))) {
      transcrever("processo", quem + ": No such file: " + caminho);
      status = 1;
      continue;
    }
    auto itens = p.recursivo ? itensSob(real) : std::vector<fs::path>{real};
    // Without -d the request only reads, which is why it is served before the read-only check
    // below. Items without attributes print nothing.
    if (!p.apagar) {
      for (const auto& item : itens) {
        auto mac = caminhoMac(item).value_or(item.string());
        for (const auto& nome : nomesDosAtributos(item)) {
          transcrever("processo", quem + ": " + mac + ": " + nome);
        }
      }
      continue;
    }
    if (somenteLeitura(caminho)) {
      transcrever("processo", quem + ": [Errno 30] Read-only file system: '" + caminho + "'");
      status = 1;
      continue;
    }
    std::string chave = kPrefixo + p.nome;
    std::size_t removidos = 0;
    for (const auto& item : itens) {
      if (::lremovexattr(item.c_str(), chave.c_str()) == 0) {
        ++removidos;
      } else if (!p.recursivo) {
        // Recursive removal passes over items without the attribute, as the Mac's does.
        transcrever("processo", quem + ": " + caminho + ": No such xattr: " + p.nome);
        status = 1;
      }
    }
    // A plain removal that failed has already printed its own line, so only the recursive form can
    // report "nenhum item". Of 5 items with 3 cleared, it reads "3 de 5 itens".
    if (removidos > 0 || p.recursivo) {
      std::string quantos = removidos == itens.size() ? std::string("todos os itens")
                            : removidos == 0          ? std::string("nenhum item")
                                                      : std::to_string(removidos) + " de " +
                                                   std::to_string(itens.size()) + " itens";
      transcrever("processo", quem + ": " + p.nome + " removido de " + quantos + " em " + caminho);
    }
  }
  return status;
}

RegistroDePrograma rXattr{
    "/usr/bin/xattr",
    {[](const std::vector<std::string>& args) -> std::optional<std::string> {
       std::string motivo;
       // A request that can be read gives no value, which means no objection; otherwise the reason
       // is returned.
       if (lerXattr(args, &motivo)) return std::nullopt;
       return motivo;
     },
     [](int32_t pid, const std::vector<std::string>& args) {
       std::string motivo;
       // The result is used without a test, so these arguments must already have passed the check
       // above.
       auto pedido = *lerXattr(args, &motivo);
       // It runs as soon as the process has started.
       agendar(agora(), [pid, pedido] { terminarProcessoDoMac(pid, rodarXattr(pid, pedido)); });
     }}};

// ---- Verbs ------------------------------------------------------------------------------------

void listarLixo(const Argumentos&) {
  auto itens = itensNoLixo();
  if (itens.empty()) transcrever("lixo", "o Lixo está vazio");
  for (const auto& i : itens) transcrever("lixo", i);
}

void atributosVerbo(const Argumentos& a) {
  bool recursivo = a.tamanho() == 2;
  // The path comes first and "-r" is the only second word accepted; anything else is a usage
  // error.
  if (recursivo && a.palavras()[1] != "-r") throw ErroDeUso{};
  const auto& caminho = a.palavras()[0];
  fs::path real;
  try {
    real = caminhoReal(caminho);
  } catch (const ErroDeDisco& e) {
    throw ErroDeCenario(e.what());
  }
  std::error_code erro;
  if (!fs::exists(fs::symlink_status(real, erro))) {
    throw ErroDeCenario("nada em \"" + caminho + "\"");
  }
  // Nothing is listed on a disk that keeps no attributes, since "nenhum atributo" would wrongly
  // suggest the items had been read.
  if (!discoGuardaAtributos()) return;
  auto itens = recursivo ? itensSob(real) : std::vector<fs::path>{real};
  // Items with the same attributes are counted together, so a bundle reads in one line.
  std::map<std::string, std::size_t> contagem;
  // The joined names are the key. In a bundle of 3 items where 2 carry "a" and "b", the lines are
  // "(2 de 3 itens): a, b" and "(1 de 3 itens): nenhum atributo".
  for (const auto& item : itens) {
    std::string nomes;
    for (const auto& n : nomesDosAtributos(item)) nomes += (nomes.empty() ? "" : ", ") + n;
    ++contagem[nomes.empty() ? "nenhum atributo" : nomes];
  }
  for (const auto& [nomes, n] : contagem) {
    std::string quantos;
    if (recursivo) {
      quantos = n == itens.size()
                    ? " (todos os itens)"
                    : " (" + std::to_string(n) + " de " + std::to_string(itens.size()) + " itens)";
    }
    transcrever("atributos", caminho + quantos + ": " + nomes);
  }
}

Registro rLixo{{.nome = "lixo",
                .ajuda = "o que está no Lixo do usuário (~/.Trash)",
                .acoes = {{"lista", "", 0, 0, listarLixo}}}};
Registro rAtributos{{"atributos", "atributos <caminho> [-r]",
                     "os atributos estendidos de um item (com -r, de tudo dentro dele)",
                     atributosVerbo, 1, 2}};

}  // namespace

// Names only, sorted. A Trash folder that does not exist yet reads as an empty one, because the
// error ends the loop before its first turn.
std::vector<std::string> itensNoLixo() {
  std::vector<std::string> nomes;
  std::error_code erro;
  auto lixo = caminhoReal(pastaPessoal() + "/.Trash");
  for (fs::directory_iterator it(lixo, erro), fim; !erro && it != fim; it.increment(erro)) {
    nomes.push_back(it->path().filename().string());
  }
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

}  // namespace mac_simulado

using namespace mac_simulado;

// Moves the item by renaming it, so its contents and attributes go along untouched. Each check
// that fails returns before anything on the disk changes; resultante is set only on success and
// erro only on failure, and both may be null.
bool NSFileManager::trashItemAtURL(const NSURL& item, NSURL* resultante,
                                   std::optional<NSError>* erro) {
  auto falhar = [&](int64_t codigo, const std::string& descricao) {
    transcrever("arquivos", "não foi para o Lixo: " + item.path() + " (" + descricao + ")");
    if (erro)
      *erro = NSError::errorWithDomain(NSCocoaErrorDomain, codigo,
                                       {{NSLocalizedDescriptionKey, descricao}});
    return false;
  };
  std::string nome = nomeDe(item.path());
  if (!item.isFileURL()) return falhar(NSFileNoSuchFileError, "não é uma URL de arquivo");
  // A failure the scenario asked for comes before the path is looked at, so it shows even for an
  // item that does not exist.
  if (auto falha = falhaPedida(Falha::lixo)) return falhar(NSFileWriteUnknownError, *falha);
  fs::path real;
  try {
    // The path is resolved for writing because moving an item away changes its volume; a read-only
    // one gets its own error code, apart from other disk errors.
    real = caminhoParaGravar(item.path());
  } catch (const ErroDeSoLeitura&) {
    return falhar(NSFileWriteVolumeReadOnlyError,
                  "“" + nome + "” couldn’t be moved to the Trash because the volume is read only.");
  } catch (const ErroDeDisco& e) {
    return falhar(NSFileNoSuchFileError, e.what());
  }
  std::error_code e;
  if (!fs::exists(fs::symlink_status(real, e))) {
    return falhar(NSFileNoSuchFileError, "The file “" + nome + "” doesn’t exist.");
  }
  auto casa = pastaPessoal();
  // An item already in the Trash would otherwise be renamed within it.
  if (dentroDaPasta(item.path(), casa + "/.Trash")) {
    return falhar(NSFileWriteUnknownError, "“" + nome + "” is already in the Trash.");
  }
  auto lixo = caminhoParaGravar(casa + "/.Trash");
  fs::create_directories(lixo, e);
  // A free name is needed because a rename can replace a file of the same name, and an earlier
  // item in the Trash would be lost.
  std::string livre = nomeLivreNaPasta(lixo, nome);
  fs::rename(real, lixo / livre, e);
  if (e) return falhar(NSFileWriteUnknownError, e.message());
  std::string destino = casa + "/.Trash/" + livre;
  transcrever("arquivos", item.path() + " foi para o Lixo: " + destino);
  if (resultante) *resultante = NSURL::fileURLWithPath(destino);
  return true;
}

// Tests everything it can name precisely first, then leaves the work to copiarDeVerdade(), whose
// reasons all become the general write error. The source is resolved for reading and the target
// for writing, so copying from a read-only volume works while copying onto one fails.
bool NSFileManager::copyItemAtURL(const NSURL& origem, const NSURL& destino,
                                  std::optional<NSError>* erro) {
  auto falhar = [&](int64_t codigo, const std::string& descricao) {
    transcrever("arquivos",
                "não copiou " + origem.path() + " para " + destino.path() + " (" + descricao + ")");
    if (erro)
      *erro = NSError::errorWithDomain(NSCocoaErrorDomain, codigo,
                                       {{NSLocalizedDescriptionKey, descricao}});
    return false;
  };
  std::string nome = nomeDe(origem.path());
  if (!origem.isFileURL() || !destino.isFileURL()) {
    return falhar(NSFileNoSuchFileError, "não é uma URL de arquivo");
  }
  if (auto falha = falhaPedida(Falha::copia)) return falhar(NSFileWriteUnknownError, *falha);
  fs::path de, para;
  try {
    de = caminhoReal(origem.path());
  } catch (const ErroDeDisco& e) {
    return falhar(NSFileReadNoSuchFileError, e.what());
  }
  std::error_code e;
  if (!fs::exists(fs::symlink_status(de, e))) {
    return falhar(NSFileReadNoSuchFileError, "The file “" + nome +
                                                 "” couldn’t be opened "
                                                 "because there is no such file.");
  }
  try {
    para = caminhoParaGravar(destino.path());
  } catch (const ErroDeSoLeitura&) {
    return falhar(NSFileWriteVolumeReadOnlyError,
                  "“" + nome + "” couldn’t be copied because the volume is read only.");
  } catch (const ErroDeDisco& ex) {
    return falhar(NSFileWriteUnknownError, ex.what());
  }
  // An existing target is never replaced or merged into; a dangling link at that place counts as
  // existing too.
  if (fs::exists(fs::symlink_status(para, e))) {
    return falhar(NSFileWriteFileExistsError,
                  "“" + nome +
                      "” couldn’t be copied because an item with the same name "
                      "already exists.");
  }
  // The folder that will hold the copy must be there already, since no missing parents are
  // created.
  if (!fs::is_directory(para.parent_path(), e)) {
    return falhar(NSFileNoSuchFileError, "a pasta de destino não existe");
  }
  if (auto motivo = copiarDeVerdade(de, para)) return falhar(NSFileWriteUnknownError, *motivo);
  transcrever("arquivos", "copiado " + origem.path() + " -> " + destino.path());
  return true;
}
