// URLs and their parts on the simulated Mac. Parsing, checking and percent-encoding are GLib's
// (GUri), which follows the URL syntax of RFC 3986.
#include <glib.h>

#include <memory>

#include "Plataforma/Foundation.h"

using namespace mac;

namespace {

struct LiberaTexto {
  void operator()(char* p) const { g_free(p); }
};
using Texto = std::unique_ptr<char, LiberaTexto>;

struct LiberaUri {
  void operator()(GUri* u) const { g_uri_unref(u); }
};
using Uri = std::unique_ptr<GUri, LiberaUri>;

std::string tomar(char* p) {
  Texto t(p);
  return t ? std::string(t.get()) : std::string();
}

// Percent-encodes every byte but the unreserved characters and those in `permitidos`.
std::string codificar(const std::string& texto, const char* permitidos) {
  return tomar(g_uri_escape_string(texto.c_str(), permitidos, FALSE));
}

// Decodes %XX; nothing when an escape is malformed or decodes to a NUL byte.
std::optional<std::string> decodificar(const std::string& texto) {
  char* d = g_uri_unescape_string(texto.c_str(), nullptr);
  if (!d) return std::nullopt;
  return tomar(d);
}

// What a path may hold unescaped (RFC 3986 pchar and "/"), and a query item's name or value:
// the query's characters less "&", "=" and "#", which would split the item.
constexpr const char* kPermitidosNoCaminho = "!$&'()*+,;=:@/";
constexpr const char* kPermitidosNoItem = "!$'()*+,;:@/?";

// Only the characters a URL may hold: unreserved, reserved and "%" of an escape. A space, a
// quote, a control or a non-ASCII byte makes no URL.
bool soCaracteresDeURL(const std::string& texto) {
  static const std::string kReservados = ":/?#[]@!$&'()*+,;=%-._~";
  for (char c : texto) {
    if (!g_ascii_isalnum(c) && kReservados.find(c) == std::string::npos) return false;
  }
  return true;
}

Uri analisar(const std::string& texto) {
  if (!soCaracteresDeURL(texto)) return nullptr;
  return Uri(g_uri_parse(texto.c_str(), G_URI_FLAGS_ENCODED, nullptr));
}

bool esquemaValido(const std::string& e) {
  if (e.empty() || !g_ascii_isalpha(e[0])) return false;
  for (char c : e) {
    if (!g_ascii_isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::string minusculas(std::string s) {
  for (auto& c : s) c = g_ascii_tolower(c);
  return s;
}

}  // namespace

std::optional<NSURL> NSURL::URLWithString(const std::string& texto) {
  auto uri = analisar(texto);
  if (!uri) return std::nullopt;
  std::string esquema = minusculas(g_uri_get_scheme(uri.get()));
  auto caminho = decodificar(g_uri_get_path(uri.get()));
  if (!caminho) return std::nullopt;
  if (esquema == "file") return fileURLWithPath(*caminho);
  return NSURL(*caminho, texto);
}

std::string NSURL::absoluteString() const {
  if (!isFileURL()) return texto_;
  return "file://" + codificar(caminho_, kPermitidosNoCaminho);
}

std::string NSURL::scheme() const {
  if (isFileURL()) return "file";
  auto uri = analisar(texto_);
  return uri ? minusculas(g_uri_get_scheme(uri.get())) : std::string();
}

std::optional<std::string> NSURL::host() const {
  if (isFileURL()) return std::nullopt;
  auto uri = analisar(texto_);
  if (!uri || !g_uri_get_host(uri.get())) return std::nullopt;
  return decodificar(g_uri_get_host(uri.get()));
}

std::optional<std::string> NSURL::query() const {
  if (isFileURL()) return std::nullopt;
  auto uri = analisar(texto_);
  if (!uri || !g_uri_get_query(uri.get())) return std::nullopt;
  return std::string(g_uri_get_query(uri.get()));
}

std::string NSURL::lastPathComponent() const {
  auto fim = caminho_.find_last_not_of('/');
  if (fim == std::string::npos) return caminho_.empty() ? std::string() : std::string("/");
  auto barra = caminho_.rfind('/', fim);
  auto inicio = barra == std::string::npos ? 0 : barra + 1;
  return caminho_.substr(inicio, fim + 1 - inicio);
}

// What follows the last dot of the last component; a name that only starts with a dot
// (".Trash") has none.
std::string NSURL::pathExtension() const {
  auto nome = lastPathComponent();
  auto ponto = nome.rfind('.');
  if (ponto == std::string::npos || ponto == 0) return {};
  return nome.substr(ponto + 1);
}

// ---- Components -----------------------------------------------------------------------------

std::optional<NSURLComponents> NSURLComponents::componentsWithString(const std::string& texto) {
  auto uri = analisar(texto);
  if (!uri) return std::nullopt;
  NSURLComponents c;
  c.esquema_ = g_uri_get_scheme(uri.get());
  if (const char* h = g_uri_get_host(uri.get())) {
    auto host = decodificar(h);
    if (!host) return std::nullopt;
    c.host_ = *host;
  }
  auto caminho = decodificar(g_uri_get_path(uri.get()));
  if (!caminho) return std::nullopt;
  c.caminho_ = *caminho;
  if (const char* q = g_uri_get_query(uri.get())) c.consulta_ = q;
  return c;
}

std::optional<std::vector<NSURLQueryItem>> NSURLComponents::queryItems() const {
  if (!consulta_) return std::nullopt;
  std::vector<NSURLQueryItem> itens;
  if (consulta_->empty()) return itens;
  std::size_t inicio = 0;
  while (inicio <= consulta_->size()) {
    auto fim = consulta_->find('&', inicio);
    if (fim == std::string::npos) fim = consulta_->size();
    std::string par = consulta_->substr(inicio, fim - inicio);
    auto igual = par.find('=');
    NSURLQueryItem item;
    std::string nome = igual == std::string::npos ? par : par.substr(0, igual);
    item.name = decodificar(nome).value_or(nome);
    if (igual != std::string::npos) {
      std::string valor = par.substr(igual + 1);
      item.value = decodificar(valor).value_or(valor);
    }
    itens.push_back(std::move(item));
    inicio = fim + 1;
  }
  return itens;
}

void NSURLComponents::setQueryItems(const std::optional<std::vector<NSURLQueryItem>>& itens) {
  if (!itens) {
    consulta_.reset();
    return;
  }
  std::string consulta;
  for (const auto& item : *itens) {
    if (!consulta.empty()) consulta += '&';
    consulta += codificar(item.name, kPermitidosNoItem);
    if (item.value) consulta += "=" + codificar(*item.value, kPermitidosNoItem);
  }
  consulta_ = consulta;
}

std::optional<NSURL> NSURLComponents::URL() const {
  if (!esquema_ || !esquemaValido(*esquema_)) return std::nullopt;
  std::string texto = *esquema_ + ":";
  if (host_) {
    texto += "//" + codificar(*host_, "!$&'()*+,;=:");
    if (!caminho_.empty() && caminho_[0] != '/') return std::nullopt;
  } else if (caminho_.rfind("//", 0) == 0) {
    return std::nullopt;
  }
  texto += codificar(caminho_, kPermitidosNoCaminho);
  if (consulta_) texto += "?" + *consulta_;
  if (!g_uri_is_valid(texto.c_str(), G_URI_FLAGS_ENCODED, nullptr)) return std::nullopt;
  return NSURL::URLWithString(texto);
}
