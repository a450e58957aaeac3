#include "Atualizador/Atualizador.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sodium.h>

#include <fstream>
#include <iterator>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"
#include "Simulado.h"

namespace atualizador {
namespace {

// How long the simulated network takes to answer a check.
constexpr double kDemoraDaRede = 0.5;

struct Estado {
  bool verificando = false;
  Janela janela;
};

Estado& estado() {
  static auto& e = *new Estado;
  return e;
}

mac_simulado::RegistroDeReinicio reinicio([] { estado() = Estado{}; });

std::string textoDoNo(xmlNode* no) {
  xmlChar* c = xmlNodeGetContent(no);
  std::string s = c ? reinterpret_cast<const char*>(c) : "";
  xmlFree(c);
  return s;
}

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

bool nome(xmlNode* no, const char* n) {
  return no->type == XML_ELEMENT_NODE &&
         xmlStrcmp(no->name, reinterpret_cast<const xmlChar*>(n)) == 0;
}

std::optional<std::string> lerArquivoDaURL(const std::string& url) {
  // The simulated Mac's network: https://host/path is the file /Network/host/path on its disk.
  auto esquema = url.find("://");
  if (esquema == std::string::npos || url.substr(0, esquema) != "https") return std::nullopt;
  std::string caminho = "/Network/" + url.substr(esquema + 3);
  std::filesystem::path real;
  try {
    real = mac_simulado::caminhoReal(caminho);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  std::ifstream entrada(real, std::ios::binary);
  if (!entrada) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
}

std::string infoTexto(const char* chave) {
  auto v = NSBundle::mainBundle().objectForInfoDictionaryKey(chave);
  return v && v->isString() ? *v->como<std::string>() : std::string();
}

std::string nomeDoApp() {
  auto n = infoTexto("CFBundleDisplayName");
  return n.empty() ? infoTexto("CFBundleName") : n;
}

void mostrar(Janela janela, const std::shared_ptr<DelegadoDaInterface>& interface) {
  if (interface) {
    if (janela.tipo == Janela::Tipo::disponivel) {
      interface->standardUserDriverWillHandleShowingUpdate(true);
    } else {
      interface->standardUserDriverWillShowModalAlert();
    }
  }
  mac_simulado::transcrever("atualizador", "janela: " + janela.titulo + " — " + janela.texto);
  estado().janela = std::move(janela);
}

Janela erro(std::string texto) {
  return {Janela::Tipo::erro, "Update Error!", std::move(texto), {}};
}

}  // namespace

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
      if (nome(c, "enclosure")) {
        item.url = atributo(c, "url");
        item.assinatura = atributo(c, "edSignature");
        if (item.versao.empty()) item.versao = atributo(c, "version");
        if (item.versaoCurta.empty()) item.versaoCurta = atributo(c, "shortVersionString");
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
    if (item.versaoCurta.empty()) item.versaoCurta = item.versao;
    itens.push_back(std::move(item));
  }
  xmlFreeDoc(doc);
  return itens;
}

int compararVersoes(const std::string& a, const std::string& b) {
  auto partes = [](const std::string& v) {
    std::vector<long long> p;
    std::string atual;
    for (char c : v + ".") {
      if (c >= '0' && c <= '9') {
        atual += c;
      } else {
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
  if (sodium_init() < 0) return false;
  unsigned char chave[crypto_sign_PUBLICKEYBYTES];
  unsigned char sig[crypto_sign_BYTES];
  size_t tamChave = 0, tamSig = 0;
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
  return iniciado_ && !estado().verificando;
}

void Atualizador::checkForUpdates() {
  if (!canCheckForUpdates()) {
    mac_simulado::transcrever("atualizador", "uma verificação já está em curso; nada começa");
    return;
  }
  auto feed = infoTexto("AtualizadorURLDoFeed");
  estado().verificando = true;
  mac_simulado::transcrever("atualizador", "procura atualizações em " + feed);
  std::weak_ptr<DelegadoDaInterface> interface = interface_;
  mac_simulado::agendar(mac_simulado::agora() + kDemoraDaRede, [feed, interface] {
    estado().verificando = false;
    auto ui = interface.lock();
    auto conteudo = feed.empty() ? std::nullopt : lerArquivoDaURL(feed);
    if (!conteudo) {
      mostrar(erro("An error occurred in retrieving update information. Please try again later."),
              ui);
      return;
    }
    std::string motivo;
    auto itens = lerAppcast(*conteudo, &motivo);
    if (!itens) {
      mac_simulado::transcrever("atualizador", "appcast ilegível: " + motivo);
      mostrar(erro("An error occurred while parsing the update feed."), ui);
      return;
    }
    const ItemDoAppcast* melhor = nullptr;
    auto atual = infoTexto("CFBundleVersion");
    for (const auto& i : *itens) {
      if (compararVersoes(i.versao, atual) > 0 &&
          (!melhor || compararVersoes(i.versao, melhor->versao) > 0)) {
        melhor = &i;
      }
    }
    auto app = nomeDoApp();
    if (!melhor) {
      mostrar({Janela::Tipo::emDia,
               "You’re up to date!",
               app + " " + infoTexto("CFBundleShortVersionString") +
                   " is currently the newest version available.",
               {}},
              ui);
      return;
    }
    mostrar({Janela::Tipo::disponivel, "A new version of " + app + " is available!",
             app + " " + melhor->versaoCurta + " is now available—you have " +
                 infoTexto("CFBundleShortVersionString") + ". Would you like to download it now?",
             *melhor},
            ui);
  });
}

void responder(bool instalar) {
  auto& e = estado();
  if (e.janela.tipo == Janela::Tipo::nenhuma)
    throw std::runtime_error("nenhuma janela do atualizador");
  auto janela = e.janela;
  e.janela = Janela{};
  if (janela.tipo != Janela::Tipo::disponivel || !instalar) {
    mac_simulado::transcrever("atualizador", "janela fechada");
    return;
  }
  const auto& item = *janela.item;
  auto arquivo = lerArquivoDaURL(item.url);
  if (!arquivo) {
    mostrar(erro("An error occurred while downloading the update. Please try again later."),
            nullptr);
    return;
  }
  if (item.assinatura.empty() ||
      !assinaturaConfere(*arquivo, item.assinatura, infoTexto("AtualizadorChavePublicaEdDSA"))) {
    mac_simulado::transcrever("atualizador", "assinatura EdDSA não confere; nada instalado");
    mostrar(erro("The update is improperly signed and could not be validated. Please try again "
                 "later or contact the app developer."),
            nullptr);
    return;
  }
  mac_simulado::transcrever("atualizador", "assinatura EdDSA confere");
  // Replacing the bundle from the archive is not simulated yet: the installed bundle stays.
  mostrar(erro("Installing updates is not available on this Mac yet."), nullptr);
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
  if (iniciar) mac_simulado::transcrever("atualizador", "iniciado");
}

void ControladorPadraoDeAtualizacao::checkForUpdates() {
  atualizador_->checkForUpdates();
}

}  // namespace atualizador
