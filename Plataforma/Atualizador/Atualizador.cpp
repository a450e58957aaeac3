/*
 * Runs an update check: the application asks through ControladorPadraoDeAtualizacao, which
 * forwards to Atualizador. A check moves the single shared Estado from nenhuma to procurando, and
 * after a simulated network delay a scheduled callback moves it to mostrando. That callback reads
 * the feed with lerArquivoDaURL, parses it with lerAppcast, picks the newest item this system can
 * run and shows either that item, an up-to-date alert or an error. A session that has left nenhuma
 * refuses further checks until terminarSessao or a state reset. The version comparison, file
 * reading and signature check here are also used by the installation step.
 */
#include "Atualizador/Atualizador.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sodium.h>

#include <fstream>
#include <iterator>

#include "Interno.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace atualizador {
namespace {

// Replaces the whole state at once, so session, window and interface pointer cannot get out of
// step with each other.
mac_simulado::RegistroDeReinicio reinicio([] { estado() = Estado{}; });
// The framework lives in the application's process: its session ends with it.
mac_simulado::RegistroDeFimDoPrograma fim([] { estado() = Estado{}; });

// The content comes back as a copy the caller owns, so it is moved into a std::string and released
// with xmlFree. A null result becomes an empty string.
std::string textoDoNo(xmlNode* no) {
  xmlChar* c = xmlNodeGetContent(no);
  std::string s = c ? reinterpret_cast<const char*>(c) : "";
  xmlFree(c);
  return s;
}

// Returns the value of the first attribute with this local name, or an empty string when there is
// none. Callers therefore see a missing attribute and an empty one as the same thing.
std::string atributo(xmlNode* no, const char* nome) {
  for (xmlAttr* a = no->properties; a; a = a->next) {
    // Attributes in the appcast's own namespace are matched by their local name.
    if (xmlStrcmp(a->name, reinterpret_cast<const xmlChar*>(nome)) == 0) {
      xmlChar* v = xmlNodeListGetString(no->doc, a->children, 1);
      std::string s = v ? reinterpret_cast<const char*>(v) : "";
      xmlFree(v);
      return s;
    }
  }
  return {};
}

// The type is tested first because children lists also hold text nodes, such as the line breaks
// between elements. Prefixes are ignored, so a prefixed "version" matches as well as a plain one.
bool nome(xmlNode* no, const char* n) {
  return no->type == XML_ELEMENT_NODE &&
         xmlStrcmp(no->name, reinterpret_cast<const xmlChar*>(n)) == 0;
}

// Gives the dotted form compararVersoes takes, such as "14.2.1" for 14, 2 and 1.
std::string versaoDoSistema() {
  const auto& s = mac_simulado::sistema();
  return std::to_string(s.maior) + "." + std::to_string(s.menor) + "." + std::to_string(s.correcao);
}

}  // namespace

// Created on first use, so registrations in other translation units can reach it whatever the
// initialisation order. It is never deleted, so it also outlives static destruction.
Estado& estado() {
  static auto& e = *new Estado;
  return e;
}

// Makes canCheckForUpdates true again for a started updater. The interface pointer stays as it was
// until the next check overwrites it.
void terminarSessao() {
  estado().sessao = Sessao::nenhuma;
  estado().janela = Janela{};
}

std::optional<std::string> lerArquivoDaURL(const std::string& url) {
  // The simulated Mac's network: https://host/path is the file /Network/host/path on its disk.
  auto esquema = url.find("://");
  // The scheme has to be exactly "https" in lower case; anything else counts as unreachable.
  if (esquema == std::string::npos || url.substr(0, esquema) != "https") return std::nullopt;
  std::string caminho = "/Network/" + url.substr(esquema + 3);
  std::filesystem::path real;
  try {
    real = mac_simulado::caminhoReal(caminho);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // With an error code, a missing file gives false here instead of an exception.
  std::error_code erro;
  if (!std::filesystem::is_regular_file(real, erro)) return std::nullopt;
  std::ifstream entrada(real, std::ios::binary);
  if (!entrada) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
}

// A missing key and a value that isn't a string both give an empty string, so callers need only
// test for empty.
std::string infoTexto(const char* chave) {
  auto v = NSBundle::mainBundle().objectForInfoDictionaryKey(chave);
  return v && v->isString() ? *valorComo<std::string>(*v) : std::string();
}

std::string nomeDoApp() {
  auto n = infoTexto("CFBundleDisplayName");
  return n.empty() ? infoTexto("CFBundleName") : n;
}

// All or nothing: one item without a URL or version rejects the whole feed. `motivo` may be null,
// and is written only on failure. Each exit after a successful parse has to free the document
// first.
std::optional<std::vector<ItemDoAppcast>> lerAppcast(const std::string& xml, std::string* motivo) {
  auto falhar = [motivo](std::string m) -> std::optional<std::vector<ItemDoAppcast>> {
    if (motivo) *motivo = std::move(m);
    return std::nullopt;
  };
  // No network access and no external entities while parsing.
  xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "appcast.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return falhar("o appcast não é XML bem formado");
  std::vector<ItemDoAppcast> itens;
  xmlNode* raiz = xmlDocGetRootElement(doc);
  xmlNode* canal = nullptr;
  if (raiz && nome(raiz, "rss")) {
    for (xmlNode* n = raiz->children; n; n = n->next) {
      // There is no break, so with several channels the last one is used.
      if (nome(n, "channel")) canal = n;
    }
  }
  if (!canal) {
    xmlFreeDoc(doc);
    return falhar("o appcast não tem rss/channel");
  }
  for (xmlNode* n = canal->children; n; n = n->next) {
    if (!nome(n, "item")) continue;
    ItemDoAppcast item;
    for (xmlNode* c = n->children; c; c = c->next) {
      if (nome(c, "title")) item.titulo = textoDoNo(c);
      if (nome(c, "version")) item.versao = textoDoNo(c);
      if (nome(c, "shortVersionString")) item.versaoCurta = textoDoNo(c);
      if (nome(c, "description")) item.notas = textoDoNo(c);
      if (nome(c, "releaseNotesLink")) item.linkDasNotas = textoDoNo(c);
      if (nome(c, "minimumSystemVersion")) item.sistemaMinimo = textoDoNo(c);
      if (nome(c, "enclosure")) {
        item.url = atributo(c, "url");
        item.assinatura = atributo(c, "edSignature");
        // A non-empty version element wins over the enclosure's attribute in either order: if it
        // came first this test skips the attribute, and if it comes later it overwrites it.
        if (item.versao.empty()) item.versao = atributo(c, "version");
        if (item.versaoCurta.empty()) item.versaoCurta = atributo(c, "shortVersionString");
        // std::stoll throws on a missing or non-numeric length, and that is recorded as 0 rather
        // than rejecting the item.
        try {
          item.tamanho = std::stoll(atributo(c, "length"));
        } catch (const std::exception&) {
          item.tamanho = 0;
        }
      }
    }
    if (item.url.empty() || item.versao.empty()) {
      xmlFreeDoc(doc);
      return falhar("um item do appcast não tem enclosure com url e versão");
    }
    // Done after all children are read, since a short version may follow the enclosure. Messages
    // then always have a version to show.
    if (item.versaoCurta.empty()) item.versaoCurta = item.versao;
    itens.push_back(std::move(item));
  }
  xmlFreeDoc(doc);
  return itens;
}

// Returns -1, 0 or 1 by comparing numbers, not text: "1.10" gives {1, 10} and beats "1.9". Missing
// parts count as 0, so "1" equals "1.0". Any non-digit separates, so "2.0b3" reads as {2, 0, 3},
// and an empty string reads as {0}.
int compararVersoes(const std::string& a, const std::string& b) {
  auto partes = [](const std::string& v) {
    std::vector<long long> p;
    std::string atual;
    // The added dot closes the last number, which would otherwise never be pushed.
    for (char c : v + ".") {
      if (c >= '0' && c <= '9') {
        atual += c;
      } else {
        // Fifteen digits fit in a long long, so a very long run of digits is cut instead of making
        // stoll throw.
        p.push_back(atual.empty() ? 0 : std::stoll(atual.substr(0, 15)));
        atual.clear();
      }
    }
    return p;
  };
  auto pa = partes(a), pb = partes(b);
  for (std::size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
    long long x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

bool assinaturaConfere(const std::string& dados, const std::string& assinatura,
                       const std::string& chavePublica) {
  // A repeated sodium_init returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) return false;
  unsigned char chave[crypto_sign_PUBLICKEYBYTES];
  unsigned char sig[crypto_sign_BYTES];
  size_t tamChave = 0, tamSig = 0;
  // Decoding can succeed with fewer bytes than the buffer holds, hence the separate length test;
  // otherwise part of the key would be uninitialised. The signature below gets the same treatment.
  if (sodium_base642bin(chave, sizeof chave, chavePublica.data(), chavePublica.size(), nullptr,
                        &tamChave, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      tamChave != sizeof chave) {
    return false;
  }
  if (sodium_base642bin(sig, sizeof sig, assinatura.data(), assinatura.size(), nullptr, &tamSig,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      tamSig != sizeof sig) {
    return false;
  }
  return crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(dados.data()),
                                     dados.size(), chave) == 0;
}

bool Atualizador::canCheckForUpdates() const {
  return iniciado_ && estado().sessao == Sessao::nenhuma;
}

void Atualizador::checkForUpdates() {
  if (!iniciado_) {
    mac_simulado::transcrever("atualizador", "o atualizador não foi iniciado; nada começa");
    return;
  }
  if (estado().sessao != Sessao::nenhuma) {
    mac_simulado::transcrever("atualizador", "uma verificação já está em curso; nada começa");
    return;
  }
  auto feed = infoTexto("AtualizadorURLDoFeed");
  // Set before scheduling, so a second request during the delay is refused.
  estado().sessao = Sessao::procurando;
  estado().interface = interface_;
  mac_simulado::transcrever(
      "atualizador",
      "procura atualizações em " + (feed.empty() ? std::string("(nenhum feed)") : feed));
  // The callback captures only the feed's address, not `this`, so it doesn't depend on the updater
  // still existing when it runs.
  mac_simulado::agendarDoPrograma(mac_simulado::agora() + kDemoraDaRede, [feed] {
    // The session may have ended or been reset during the delay; a late callback must then show
    // nothing.
    if (estado().sessao != Sessao::procurando) return;
    estado().sessao = Sessao::mostrando;
    auto conteudo = feed.empty() ? std::nullopt : lerArquivoDaURL(feed);
    if (!conteudo) {
      mac_simulado::transcrever("atualizador", feed.empty()
                                                   ? "o Info.plist não diz onde está o appcast"
                                                   : "o appcast não está em " + feed);
      mostrarErro("An error occurred in retrieving update information. Please try again later.");
      return;
    }
    std::string motivo;
    auto itens = lerAppcast(*conteudo, &motivo);
    if (!itens) {
      mac_simulado::transcrever("atualizador", "appcast ilegível: " + motivo);
      mostrarErro("An error occurred while parsing the update feed.");
      return;
    }
    // Points into `itens`, so it is valid only until this callback returns.
    const ItemDoAppcast* melhor = nullptr;
    auto atual = infoTexto("CFBundleVersion");
    auto sistema = versaoDoSistema();
    for (const auto& i : *itens) {
      if (compararVersoes(i.versao, atual) <= 0) continue;
      if (!i.sistemaMinimo.empty() && compararVersoes(i.sistemaMinimo, sistema) > 0) {
        mac_simulado::transcrever("atualizador", "a versão " + i.versaoCurta + " pede o macOS " +
                                                     i.sistemaMinimo + "; fica de fora");
        continue;
      }
      // The strict comparison keeps the first of two items with equal versions. With 5 installed
      // and items 6, 8 and 7, where 8 needs a newer system, 7 is chosen.
      if (!melhor || compararVersoes(i.versao, melhor->versao) > 0) melhor = &i;
    }
    auto app = nomeDoApp();
    if (!melhor) {
      mostrarAlerta(Janela::Tipo::emDia, "You’re up to date!",
                    app + " " + infoTexto("CFBundleShortVersionString") +
                        " is currently the newest version available.");
      return;
    }
    mostrarAtualizacao(*melhor);
  });
}

const Janela& janelaAtual() {
  return estado().janela;
}

ControladorPadraoDeAtualizacao::ControladorPadraoDeAtualizacao(
    bool iniciar, std::weak_ptr<DelegadoDoAtualizador> delegado,
    std::weak_ptr<DelegadoDaInterface> interface)
    : atualizador_(std::make_shared<Atualizador>()) {
  atualizador_->delegado_ = std::move(delegado);
  atualizador_->interface_ = std::move(interface);
  atualizador_->iniciado_ = iniciar;
  // An updater that isn't started is still usable as an object, but its checks only leave a line
  // in the transcript.
  if (!iniciar) return;
  // Checks run at the user's request; the interface is asked once whether the application
  // takes gentle reminders of scheduled ones.
  auto ui = atualizador_->interface_.lock();
  // A delegate that is absent or already destroyed counts as not supporting reminders.
  bool lembretes = ui && ui->supportsGentleScheduledUpdateReminders();
  mac_simulado::transcrever("atualizador", std::string("iniciado (lembretes suaves: ") +
                                               (lembretes ? "sim" : "não") + ")");
}

void ControladorPadraoDeAtualizacao::checkForUpdates(const id&) {
  atualizador_->checkForUpdates();
}

}  // namespace atualizador
