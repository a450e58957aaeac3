// What a Finder window shows of its folder in list view: the items the user sees (hidden ones
// left out), in the Finder's order by name, each with its kind, size and modification date as
// the Finder words them in the Mac's language.
#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <map>

#include "MacSimulado/Finder.h"
#include "MacSimulado/Mac.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/CoreFoundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

constexpr double kDe1970A2001 = 978307200.0;

std::string minusculas(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string extensao(const std::string& nome) {
  auto ponto = nome.rfind('.');
  if (ponto == std::string::npos || ponto == 0) return "";
  return minusculas(nome.substr(ponto + 1));
}

struct Tipo {
  const char* pt;
  const char* en;
};

// The kinds the Finder names by a file's extension; anything else is a "Documento".
const std::map<std::string, Tipo>& tiposPorExtensao() {
  static const std::map<std::string, Tipo> tipos = {
      {"pdf", {"Documento PDF", "PDF document"}},
      {"txt", {"Documento de Texto Simples", "Plain Text Document"}},
      {"rtf", {"Documento RTF", "RTF Document"}},
      {"md", {"Documento Markdown", "Markdown Document"}},
      {"csv", {"Documento CSV", "CSV Document"}},
      {"html", {"Texto HTML", "HTML text"}},
      {"numbers", {"Planilha do Numbers", "Numbers Spreadsheet"}},
      {"pages", {"Documento do Pages", "Pages Document"}},
      {"key", {"Apresentação do Keynote", "Keynote Presentation"}},
      {"jpg", {"Imagem JPEG", "JPEG image"}},
      {"jpeg", {"Imagem JPEG", "JPEG image"}},
      {"png", {"Imagem PNG", "PNG image"}},
      {"heic", {"Imagem HEIF", "HEIF image"}},
      {"gif", {"Imagem GIF", "GIF image"}},
      {"svg", {"Imagem SVG", "SVG image"}},
      {"mp3", {"Áudio MP3", "MP3 audio"}},
      {"m4a", {"Áudio MPEG-4", "Apple MPEG-4 audio"}},
      {"mov", {"Filme QuickTime", "QuickTime movie"}},
      {"mp4", {"Filme MPEG-4", "MPEG-4 movie"}},
      {"zip", {"Arquivo ZIP", "ZIP archive"}},
      {"dmg", {"Imagem de Disco", "Disk Image"}},
      {"plist", {"Lista de Propriedades", "Property List"}},
      {"json", {"Documento JSON", "JSON Document"}},
  };
  return tipos;
}

std::string comVirgula(std::string numero, bool pt) {
  if (pt) std::replace(numero.begin(), numero.end(), '.', ',');
  return numero;
}

// Sizes as the Finder gives them: decimal units, whole kilobytes, one decimal above.
std::string tamanhoParaMostrar(std::uintmax_t bytes, bool pt) {
  if (bytes == 0) return "Zero bytes";
  if (bytes < 1000) return std::to_string(bytes) + " bytes";
  if (bytes < 999500) return std::to_string((bytes + 500) / 1000) + " KB";
  const char* unidades[] = {"MB", "GB", "TB"};
  double valor = static_cast<double>(bytes) / 1e6;
  int u = 0;
  while (valor >= 999.95 && u < 2) {
    valor /= 1000;
    ++u;
  }
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.1f", valor);
  return comVirgula(texto, pt) + " " + unidades[u];
}

// What a bundle or folder holds, counted as the Finder counts an application's size.
std::uintmax_t tamanhoDaPasta(const fs::path& pasta) {
  std::uintmax_t total = 0;
  std::error_code erro;
  for (fs::recursive_directory_iterator it(pasta, erro), fim; !erro && it != fim;
       it.increment(erro)) {
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    const auto n = it->file_size(e);
    if (!e) total += n;
  }
  return total;
}

std::tm utc(double desde2001) {
  auto t = static_cast<std::time_t>(std::floor(desde2001 + kDe1970A2001));
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm;
}

// What the Finder does not show: names starting with a dot, the system's own folders at the top
// of the disk, and the Library in the user's folder.
bool escondido(const std::string& pasta, const std::string& nome) {
  if (nome.empty() || nome.front() == '.') return true;
  if (pasta == "/") {
    static const char* const doSistema[] = {"Volumes", "bin",  "cores", "dev", "etc", "opt",
                                            "private", "sbin", "tmp",   "usr", "var"};
    return std::any_of(std::begin(doSistema), std::end(doSistema),
                       [&nome](const char* n) { return nome == n; });
  }
  return nome == "Library" && mesmoCaminho(pasta, pastaPessoal());
}

// A name cut into runs of digits (compared by value) and of other characters (compared by their
// letters, case and accents aside): the Finder's order, the same on every machine.
struct Trecho {
  bool numero;
  std::string texto;  // digits without leading zeros, or the letters folded
  bool operator<(const Trecho& o) const {
    if (numero != o.numero) return numero;  // digits before letters, as the Finder has them
    if (numero && texto.size() != o.texto.size()) return texto.size() < o.texto.size();
    return texto < o.texto;
  }
  bool operator==(const Trecho& o) const = default;
};

struct ChaveDeNome {
  std::vector<Trecho> trechos;
  std::string dobrado;  // case folded, accents kept
  std::string nome;
  bool operator<(const ChaveDeNome& o) const {
    if (trechos != o.trechos) {
      return std::lexicographical_compare(trechos.begin(), trechos.end(), o.trechos.begin(),
                                          o.trechos.end());
    }
    if (dobrado != o.dobrado) return dobrado < o.dobrado;
    return nome < o.nome;
  }
};

std::string dobrar(const std::string& texto) {
  gchar* d = g_utf8_casefold(texto.c_str(), -1);
  gchar* n = d ? g_utf8_normalize(d, -1, G_NORMALIZE_NFC) : nullptr;
  std::string r = n ? n : texto;
  g_free(n);
  g_free(d);
  return r;
}

// The letters without their accents: decomposed, the combining marks dropped.
std::string semAcentos(const std::string& texto) {
  gchar* decomposto = g_utf8_normalize(texto.c_str(), -1, G_NORMALIZE_NFD);
  if (!decomposto) return texto;
  std::string r;
  for (const gchar* p = decomposto; *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (g_unichar_combining_class(c) != 0) continue;
    char bytes[6];
    r.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
  }
  g_free(decomposto);
  return r;
}

ChaveDeNome chaveDeNome(const std::string& nome) {
  ChaveDeNome chave;
  chave.nome = nome;
  chave.dobrado = dobrar(nome);
  const std::string letras = semAcentos(chave.dobrado);
  std::size_t i = 0;
  while (i < letras.size()) {
    const bool digito = std::isdigit(static_cast<unsigned char>(letras[i])) != 0;
    std::size_t fim = i;
    while (fim < letras.size() &&
           (std::isdigit(static_cast<unsigned char>(letras[fim])) != 0) == digito)
      ++fim;
    std::string texto = letras.substr(i, fim - i);
    if (digito) {
      texto.erase(0, std::min(texto.find_first_not_of('0'), texto.size() - 1));
    }
    chave.trechos.push_back({digito, texto});
    i = fim;
  }
  return chave;
}

}  // namespace

std::string nomeParaMostrar(const std::string& caminho) {
  const bool pt = macEmPortugues();
  const std::string casa = pastaPessoal();
  struct Conhecida {
    std::string caminho;
    const char* pt;
    const char* en;
  };
  const Conhecida conhecidas[] = {
      {casa + "/Desktop", "Mesa", "Desktop"},
      {casa + "/Documents", "Documentos", "Documents"},
      {casa + "/Downloads", "Transferências", "Downloads"},
      {casa + "/Pictures", "Imagens", "Pictures"},
      {casa + "/Music", "Música", "Music"},
      {casa + "/Movies", "Filmes", "Movies"},
      {"/Applications", "Aplicativos", "Applications"},
      {"/Users", "Usuários", "Users"},
      {"/", "Macintosh HD", "Macintosh HD"},
  };
  for (const auto& c : conhecidas) {
    if (mesmoCaminho(caminho, c.caminho)) return pt ? c.pt : c.en;
  }
  auto barra = caminho.rfind('/');
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

std::string dataParaMostrar(double desde2001) {
  const bool pt = macEmPortugues();
  const std::tm quando = utc(desde2001);
  const double agora = CFAbsoluteTimeGetCurrent();
  const std::tm hoje = utc(agora), ontem = utc(agora - 86400);
  auto mesmoDia = [](const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
  };
  // On the 24-hour clock in both languages, as the menu bar's clock shows the time.
  char hora[16];
  std::snprintf(hora, sizeof hora, "%02d:%02d", quando.tm_hour, quando.tm_min);
  if (mesmoDia(quando, hoje)) return std::string(pt ? "Hoje às " : "Today at ") + hora;
  if (mesmoDia(quando, ontem)) return std::string(pt ? "Ontem às " : "Yesterday at ") + hora;
  static const char* const mesesPt[] = {"jan.", "fev.", "mar.", "abr.", "mai.", "jun.",
                                        "jul.", "ago.", "set.", "out.", "nov.", "dez."};
  static const char* const mesesEn[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string ano = std::to_string(quando.tm_year + 1900);
  const std::string dia = std::to_string(quando.tm_mday);
  if (pt) return dia + " de " + mesesPt[quando.tm_mon] + " de " + ano + " " + hora;
  // Day before month, as the clock writes it ("Wed 6 Jan").
  return dia + " " + mesesEn[quando.tm_mon] + " " + ano + " at " + hora;
}

std::vector<ItemDaJanela> itensDaPasta(const std::string& pasta) {
  const bool pt = macEmPortugues();
  std::vector<ItemDaJanela> itens;
  fs::path real;
  try {
    real = caminhoReal(pasta);
  } catch (const ErroDeDisco&) {
    return itens;
  }
  // The folder's entries, and the folders mounted in it (a mount hides what the disk has under
  // its name).
  std::map<std::string, std::pair<std::string, fs::path>> entradas;  // by the Mac's key
  std::error_code erro;
  for (fs::directory_iterator it(real, erro), fim; !erro && it != fim; it.increment(erro)) {
    const std::string nome = it->path().filename().string();
    entradas[chaveDoNome(nome)] = {nome, it->path()};
  }
  for (const auto& [ponto, base] : estadoDoMac().montagens) {
    const auto barra = ponto.rfind('/');
    if (barra == std::string::npos ||
        !mesmoCaminho(barra == 0 ? "/" : ponto.substr(0, barra), pasta))
      continue;
    const std::string nome = ponto.substr(barra + 1);
    entradas[chaveDoNome(nome)] = {nome, base};
  }
  for (const auto& [chave, entrada] : entradas) {
    const auto& [nome, caminhoNoHospedeiro] = entrada;
    if (escondido(pasta, nome)) continue;
    ItemDaJanela item;
    item.nomeNoDisco = nome;
    const std::string caminho = (pasta == "/" ? "" : pasta) + "/" + nome;
    item.nome = nomeParaMostrar(caminho);
    std::error_code e;
    const auto estado = fs::symlink_status(caminhoNoHospedeiro, e);
    struct stat info {};
    if (::lstat(caminhoNoHospedeiro.c_str(), &info) == 0) {
      item.modificado = static_cast<double>(info.st_mtim.tv_sec) +
                        static_cast<double>(info.st_mtim.tv_nsec) / 1e9 - kDe1970A2001;
    }
    const std::string ext = extensao(nome);
    if (fs::is_symlink(estado)) {
      item.icone = ItemDaJanela::Icone::documento;
      item.tipo = "Alias";
      item.tamanho = tamanhoParaMostrar(static_cast<std::uintmax_t>(info.st_size), pt);
    } else if (fs::is_directory(estado) && ext == "app") {
      // An application shows without its extension, as the Finder shows it.
      item.nome = nome.substr(0, nome.size() - 4);
      item.icone = ItemDaJanela::Icone::aplicativo;
      item.tipo = pt ? "Aplicativo" : "Application";
      item.tamanho = tamanhoParaMostrar(tamanhoDaPasta(caminhoNoHospedeiro), pt);
    } else if (fs::is_directory(estado)) {
      item.icone = ItemDaJanela::Icone::pasta;
      item.tipo = pt ? "Pasta" : "Folder";
      item.tamanho = "--";
    } else {
      item.icone = ItemDaJanela::Icone::documento;
      auto t = tiposPorExtensao().find(ext);
      item.tipo = t == tiposPorExtensao().end() ? (pt ? "Documento" : "Document")
                                                : (pt ? t->second.pt : t->second.en);
      const auto bytes = fs::file_size(caminhoNoHospedeiro, e);
      item.tamanho = e ? "--" : tamanhoParaMostrar(bytes, pt);
    }
    itens.push_back(std::move(item));
  }
  // By name, as the Finder sorts: case and accents aside, numbers by their value ("nota 2"
  // before "nota 10"); then case and accents, then the exact spelling, for a stable order.
  std::vector<std::pair<ChaveDeNome, std::size_t>> chaves;
  for (std::size_t i = 0; i < itens.size(); ++i) chaves.emplace_back(chaveDeNome(itens[i].nome), i);
  std::sort(chaves.begin(), chaves.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ItemDaJanela> ordenados;
  ordenados.reserve(itens.size());
  for (const auto& [chave, i] : chaves) ordenados.push_back(std::move(itens[i]));
  return ordenados;
}

std::vector<ItemDaJanela> itensDaJanela(const JanelaDoFinder& janela) {
  auto itens = itensDaPasta(janela.pasta);
  for (auto& item : itens) {
    const auto chave = chaveDoNome(item.nomeNoDisco);
    item.selecionado =
        std::any_of(janela.selecao.begin(), janela.selecao.end(),
                    [&chave](const std::string& n) { return chaveDoNome(n) == chave; });
  }
  return itens;
}

}  // namespace mac_simulado
