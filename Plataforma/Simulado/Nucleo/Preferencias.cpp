// User defaults on the simulated Mac: one binary property-list file per domain under
// ~/Library/Preferences, written atomically at every change. As on the Mac, reads are served
// from memory: a domain's file is read again only when a look at it (stat) shows that it
// changed, so a change made from outside reaches the process at its next read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <plist/plist.h>
#include <unicode/utf8.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <map>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {

// ---- The domains' files --------------------------------------------------------------------

namespace {

void validarDominio(const std::string& dominio) {
  if (dominio.empty() || dominio.find('/') != std::string::npos || dominio == "." ||
      dominio == "..") {
    throw ErroDeDisco("domínio de preferências inválido: \"" + dominio + "\"");
  }
}

std::string caminhoMacDoDominio(const std::string& dominio) {
  std::string nome = dominio == NSGlobalDomain ? ".GlobalPreferences" : dominio;
  return pastaPessoal() + "/Library/Preferences/" + nome + ".plist";
}

// What a look at a file (stat) tells: enough to see that it changed.
struct Identidade {
  dev_t dispositivo = 0;
  ino_t inode = 0;
  mode_t modo = 0;
  off_t tamanho = 0;
  timespec modificado{}, mudado{};

  explicit Identidade(const struct stat& st)
      : dispositivo(st.st_dev),
        inode(st.st_ino),
        modo(st.st_mode),
        tamanho(st.st_size),
        modificado(st.st_mtim),
        mudado(st.st_ctim) {}
  bool operator==(const Identidade& o) const {
    return dispositivo == o.dispositivo && inode == o.inode && modo == o.modo &&
           tamanho == o.tamanho && modificado.tv_sec == o.modificado.tv_sec &&
           modificado.tv_nsec == o.modificado.tv_nsec && mudado.tv_sec == o.mudado.tv_sec &&
           mudado.tv_nsec == o.mudado.tv_nsec;
  }
};

// The file at a real path as stat sees it, the link itself and, for a link, what it points to;
// both absent when there is nothing there.
struct Vista {
  std::optional<Identidade> propria, alvo;
  int erro = 0;  // errno of a look that failed for a reason other than "no such file"
  bool operator==(const Vista& o) const {
    return propria == o.propria && alvo == o.alvo && erro == o.erro;
  }
};

Vista olhar(const fs::path& real) {
  Vista v;
  struct stat st {};
  if (::lstat(real.c_str(), &st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) v.erro = errno;
    return v;
  }
  v.propria.emplace(st);
  if (S_ISLNK(st.st_mode) && ::stat(real.c_str(), &st) == 0) v.alvo.emplace(st);
  return v;
}

// A corrupt file is kept aside under a new name, never overwritten.
void guardarCorrompido(const fs::path& arquivo, const std::string& mac, const std::string& motivo) {
  std::error_code erro;
  fs::path destino = arquivo;
  destino += ".corrompido";
  std::string sufixo = ".corrompido";
  for (int n = 2; fs::symlink_status(destino, erro).type() != fs::file_type::not_found; ++n) {
    sufixo = ".corrompido-" + std::to_string(n);
    destino = arquivo;
    destino += sufixo;
  }
  try {
    caminhoParaGravar(mac + sufixo);
    fs::rename(arquivo, destino, erro);
  } catch (const ErroDeDisco& e) {
    erro = std::make_error_code(std::errc::read_only_file_system);
  }
  if (erro) {
    avisoDoMac("preferências ilegíveis em " + mac + " (" + motivo +
               "); lidas como vazias; não foi possível afastá-las: " + erro.message());
  } else {
    avisoDoMac("preferências ilegíveis em " + mac + " (" + motivo +
               "); lidas como vazias; o arquivo foi guardado em " + mac + sufixo);
  }
}

// One look at a domain's file, with its contents when it can be read.
struct Exame {
  enum class Estado {
    semArquivo,   // none (or a corrupt one, now kept aside)
    lido,         // read: `raiz` holds its dictionary
    naoEArquivo,  // a folder or another kind of file: never opened
    ilegivel,     // there, but the Mac's user cannot read it: left as it is
    foraDoDisco,  // a link on the way leads out of the disk: never followed
  };
  Estado estado = Estado::semArquivo;
  std::string mac;
  fs::path real;
  Vista vista;
  std::string problema;    // what is wrong, for the last three states
  plist_t raiz = nullptr;  // owned by the caller
};

Exame examinar(const std::string& dominio) {
  Exame e;
  e.mac = caminhoMacDoDominio(dominio);
  try {
    e.real = caminhoReal(e.mac);
  } catch (const ErroDeDisco&) {
    e.estado = Exame::Estado::foraDoDisco;
    e.problema = "levam para fora do disco";
    return e;
  }
  e.vista = olhar(e.real);
  if (e.vista.erro) {
    e.estado = Exame::Estado::ilegivel;
    e.problema = std::string("não podem ser lidas (") + std::strerror(e.vista.erro) + ")";
    return e;
  }
  if (!e.vista.propria) return e;
  const auto& id = e.vista.alvo ? *e.vista.alvo : *e.vista.propria;
  if (S_ISLNK(e.vista.propria->modo) && !e.vista.alvo) return e;  // a link to nothing
  if (!S_ISREG(id.modo)) {
    e.estado = Exame::Estado::naoEArquivo;
    e.problema = S_ISDIR(id.modo) ? "são uma pasta, não um arquivo" : "não são um arquivo comum";
    return e;
  }
  // The Mac's user owns the disk's files and reads only what its own permissions allow.
  if (!(id.modo & S_IRUSR)) {
    e.estado = Exame::Estado::ilegivel;
    e.problema = std::string("não podem ser lidas (") + std::strerror(EACCES) + ")";
    return e;
  }
  std::string bytes;
  if (static_cast<uint64_t>(id.tamanho) <= kTamanhoMaximo) {
    int fd = ::open(e.real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      e.estado = Exame::Estado::ilegivel;
      e.problema = std::string("não podem ser lidas (") + std::strerror(errno) + ")";
      return e;
    }
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        int erro = errno;
        ::close(fd);
        e.estado = Exame::Estado::ilegivel;
        e.problema = std::string("não podem ser lidas (") + std::strerror(erro) + ")";
        return e;
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
      if (bytes.size() > kTamanhoMaximo) break;
    }
    ::close(fd);
  } else {
    bytes.assign(kTamanhoMaximo + 1, '\0');  // too big: not even read
  }
  std::string problema;
  e.raiz = lerListaDePropriedades(bytes, problema);
  if (e.raiz && plist_get_node_type(e.raiz) != PLIST_DICT) {
    plist_free(e.raiz);
    e.raiz = nullptr;
    problema = "não é uma lista de propriedades";
  }
  if (!e.raiz) {
    guardarCorrompido(e.real, e.mac, problema);
    e.vista = olhar(e.real);
    return e;
  }
  e.estado = Exame::Estado::lido;
  return e;
}

// A domain as the process knows it: what was read last and the look at its file then.
struct Dominio {
  // Where the file is: the disk, the user and the mounts it was found with.
  fs::path raiz;
  std::string usuario;
  std::size_t montagens = 0;

  bool conhecido = false;
  // Whether a look that sees the same file can be trusted to mean the same contents: not when
  // the file changed so shortly before it was read that another change could leave the same
  // time stamps.
  bool confiavel = false;
  Exame::Estado estado = Exame::Estado::semArquivo;
  fs::path real;
  Vista vista;
  PLDictionary valores;
  std::string avisado;  // the last problem reported, so that each is reported once
};

std::map<std::string, Dominio>& dominios() {
  static auto* d = new std::map<std::string, Dominio>;
  return *d;
}

RegistroDeReinicio reinicioDasPreferencias([] { reiniciarPreferencias(); });

double segundos(const timespec& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

bool mudouPoucoAntes(const Vista& v, double lidoEm) {
  for (const auto& id : {v.propria, v.alvo}) {
    if (!id) continue;
    // Time stamps in whole seconds (some file systems) leave a wider window.
    double margem = id->modificado.tv_nsec == 0 && id->mudado.tv_nsec == 0 ? 2.0 : 0.05;
    if (segundos(id->modificado) > lidoEm - margem || segundos(id->mudado) > lidoEm - margem) {
      return true;
    }
  }
  return false;
}

double relogioDeVerdade() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return segundos(t);
}

void avisarUmaVez(Dominio& d, const std::string& texto) {
  if (d.avisado == texto) return;
  d.avisado = texto;
  avisoDoMac(texto);
}

const Dominio& consultar(const std::string& dominio) {
  validarDominio(dominio);
  auto& d = dominios()[dominio];
  auto& m = estadoDoMac();
  if (d.conhecido && d.confiavel && d.raiz == m.raiz && d.usuario == m.usuario &&
      d.montagens == m.montagens.size() && olhar(d.real) == d.vista) {
    return d;
  }
  double lidoEm = relogioDeVerdade();
  Exame e = examinar(dominio);
  d.raiz = raizDoDisco();
  d.usuario = m.usuario;
  d.montagens = m.montagens.size();
  d.conhecido = true;
  d.real = e.real;
  d.vista = e.vista;
  d.estado = e.estado;
  d.confiavel = e.estado != Exame::Estado::foraDoDisco && !mudouPoucoAntes(e.vista, lidoEm);
  switch (e.estado) {
    case Exame::Estado::lido: {
      auto valor = dePlist(e.raiz);
      plist_free(e.raiz);
      d.valores = std::move(*valorComo<PLDictionary>(*valor));
      d.avisado.clear();
      break;
    }
    case Exame::Estado::semArquivo:
      d.valores.clear();
      d.avisado.clear();
      break;
    case Exame::Estado::ilegivel:
      // What was read before stays in use; nothing in the file is touched.
      avisarUmaVez(d, "preferências em " + e.mac + " " + e.problema +
                          "; o arquivo fica como está e nada nele muda");
      break;
    case Exame::Estado::naoEArquivo:
    case Exame::Estado::foraDoDisco:
      d.valores.clear();
      avisarUmaVez(d, "preferências em " + e.mac + " " + e.problema + "; lidas como vazias");
      break;
  }
  return d;
}

// Writes the bytes into a new file beside `arquivo` and puts it in its place in one step.
std::optional<std::string> gravarNoLugar(const fs::path& arquivo, const char* bytes,
                                         std::size_t tamanho) {
  std::error_code erro;
  fs::create_directories(arquivo.parent_path(), erro);
  if (erro) return erro.message();
  fs::path temporario = arquivo;
  temporario += ".tmp";
  ::unlink(temporario.c_str());
  int fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return std::string(std::strerror(errno));
  std::size_t escritos = 0;
  while (escritos < tamanho) {
    ssize_t n = ::write(fd, bytes + escritos, tamanho - escritos);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string motivo = n < 0 ? std::strerror(errno) : "nada foi escrito";
      ::close(fd);
      ::unlink(temporario.c_str());
      return motivo;
    }
    escritos += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 || ::rename(temporario.c_str(), arquivo.c_str()) != 0) {
    std::string motivo = std::strerror(errno);
    ::unlink(temporario.c_str());
    return motivo;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> gravarListaDePropriedades(const fs::path& arquivo, plist_t raiz) {
  char* bytes = nullptr;
  uint32_t tamanho = 0;
  plist_to_bin(raiz, &bytes, &tamanho);
  plist_free(raiz);
  if (!bytes) return "a lista de propriedades não se converteu";
  auto falha = gravarNoLugar(arquivo, bytes, tamanho);
  plist_to_bin_free(bytes);
  return falha;
}

void reiniciarPreferencias() {
  dominios().clear();
}

void darIdiomasAUmMacNovo() {
  const std::string mac = caminhoMacDoDominio(NSGlobalDomain);
  std::error_code erro;
  fs::path destino;
  try {
    destino = caminhoParaGravar(mac);
  } catch (const ErroDeDisco&) {
    return;
  }
  if (fs::symlink_status(destino, erro).type() != fs::file_type::not_found) return;
  PLArray lista;
  for (const char* idioma : idiomasDeUmMacNovo) lista.emplace_back(std::string(idioma));
  auto falha = gravarListaDePropriedades(
      destino, paraPlist(PropertyList(PLDictionary{{"AppleLanguages", PropertyList(lista)}})));
  if (falha) avisoDoMac("os idiomas do Mac não foram gravados em " + mac + " (" + *falha + ")");
  dominios().erase(NSGlobalDomain);
}

const PLDictionary& lerDominio(const std::string& dominio) {
  return consultar(dominio).valores;
}

std::optional<PLDictionary> dominioGuardado(const std::string& dominio) {
  const auto& d = consultar(dominio);
  if (d.estado == Exame::Estado::lido || d.estado == Exame::Estado::ilegivel) return d.valores;
  return std::nullopt;
}

bool escreverChave(const std::string& dominio, const std::string& chave,
                   const std::optional<PropertyList>& valor) {
  validarDominio(dominio);
  if (auto p = problemaDoTexto(chave, "chave")) throw ValorRecusado(*p);
  if (valor) {
    if (auto p = problemaDoValor(*valor)) throw ValorRecusado(*p);
  }
  // The change is made on the file's own tree, read anew, so values of types this Mac does not
  // read are written back as they were.
  Exame e = examinar(dominio);
  if (e.estado != Exame::Estado::lido && e.estado != Exame::Estado::semArquivo) {
    avisoDoMac("preferências em " + e.mac + " " + e.problema + "; " + chave + " não foi gravada");
    return false;
  }
  dominios().erase(dominio);  // read again at the next lookup
  plist_t raiz = e.raiz ? e.raiz : plist_new_dict();
  if (valor) {
    plist_dict_set_item(raiz, chave.c_str(), paraPlist(*valor));
  } else if (plist_dict_get_item(raiz, chave.c_str())) {
    plist_dict_remove_item(raiz, chave.c_str());
  } else {
    plist_free(raiz);
    return true;
  }
  // The disk's one check for every writer: inside the disk and not in a read-only folder.
  fs::path destino;
  try {
    destino = caminhoParaGravar(e.mac);
  } catch (const ErroDeDisco& erro) {
    plist_free(raiz);
    avisoDoMac("preferências em " + e.mac + " não puderam ser gravadas (" + erro.what() + "); " +
               chave + " não foi gravada");
    return false;
  }
  auto falha = gravarListaDePropriedades(destino, raiz);
  if (falha) {
    avisoDoMac("preferências em " + e.mac + " não puderam ser gravadas (" + *falha + "); " + chave +
               " não foi gravada");
    return false;
  }
  transcrever("pref", dominio + ": " + chave + " = " +
                          (valor ? descricaoDe(*valor) + " (" + nomeDoTipoDe(*valor) + ")"
                                 : std::string("apagada")));
  return true;
}

}  // namespace mac_simulado

// ---- NSUserDefaults -------------------------------------------------------------------------

using mac_simulado::escreverChave;
using mac_simulado::lerDominio;

NSUserDefaults& NSUserDefaults::standardUserDefaults() {
  static NSUserDefaults padrao;
  return padrao;
}

std::string mac_simulado::dominioDoAplicativo() {
  auto& bundle = NSBundle::mainBundle();
  if (auto id = bundle.bundleIdentifier()) return *id;
  return NSProcessInfo::processInfo().processName();
}

std::optional<PropertyList> NSUserDefaults::objectForKey(const std::string& chave) const {
  for (const auto& d : {mac_simulado::dominioDoAplicativo(), NSGlobalDomain}) {
    const auto& dic = lerDominio(d);
    auto it = dic.find(chave);
    if (it != dic.end()) return it->second;
  }
  return std::nullopt;
}

bool NSUserDefaults::boolForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return false;
  if (auto b = valorComo<bool>(*v)) return *b;
  if (auto i = valorComo<int64_t>(*v)) return *i != 0;
  if (auto d = valorComo<double>(*v)) return *d != 0.0;
  if (auto s = valorComo<std::string>(*v)) {
    // As the platform reads a string as a Boolean: "YES", "true", or a non-zero number.
    std::size_t i = s->find_first_not_of(" \t\n");
    if (i == std::string::npos) return false;
    char c = (*s)[i];
    if (c == 'Y' || c == 'y' || c == 'T' || c == 't') return true;
    if (c == '+' || c == '-') ++i;
    while (i < s->size() && (*s)[i] == '0') ++i;
    return i < s->size() && (*s)[i] >= '1' && (*s)[i] <= '9';
  }
  return false;
}

int64_t NSUserDefaults::integerForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return 0;
  if (auto b = valorComo<bool>(*v)) return *b ? 1 : 0;
  if (auto i = valorComo<int64_t>(*v)) return *i;
  if (auto d = valorComo<double>(*v)) return static_cast<int64_t>(*d);
  if (auto s = valorComo<std::string>(*v)) return std::strtoll(s->c_str(), nullptr, 10);
  return 0;
}

double NSUserDefaults::doubleForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return 0;
  if (auto b = valorComo<bool>(*v)) return *b ? 1 : 0;
  if (auto i = valorComo<int64_t>(*v)) return static_cast<double>(*i);
  if (auto d = valorComo<double>(*v)) return *d;
  if (auto s = valorComo<std::string>(*v)) return std::strtod(s->c_str(), nullptr);
  return 0;
}

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return std::nullopt;
  if (auto s = valorComo<std::string>(*v)) return *s;
  if (v->isInteger() || v->isReal() || v->isBool()) return descricaoDe(*v);
  return std::nullopt;
}

std::optional<PLArray> NSUserDefaults::arrayForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (v && v->isArray()) return *valorComo<PLArray>(*v);
  return std::nullopt;
}

// A value that cannot be stored is refused, as the platform refuses it, and nothing is written;
// the program goes on.
void NSUserDefaults::setObject(const PropertyList& valor, const std::string& chave) {
  try {
    escreverChave(mac_simulado::dominioDoAplicativo(), chave, valor);
  } catch (const mac_simulado::ValorRecusado& erro) {
    mac_simulado::avisoDoMac("preferência " + chave + " recusada (" + erro.what() +
                             "); nada foi gravado");
  }
}

void NSUserDefaults::removeObjectForKey(const std::string& chave) {
  try {
    escreverChave(mac_simulado::dominioDoAplicativo(), chave, std::nullopt);
  } catch (const mac_simulado::ValorRecusado& erro) {
    mac_simulado::avisoDoMac("preferência " + chave + " recusada (" + erro.what() +
                             "); nada foi gravado");
  }
}

std::optional<PLDictionary> NSUserDefaults::persistentDomainForName(const std::string& nome) const {
  return mac_simulado::dominioGuardado(nome);
}
