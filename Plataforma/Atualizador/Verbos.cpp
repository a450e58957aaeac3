// Scenario verbs for the update framework's stand-in: a check, the window it shows and the
// user's answer, its picture, and the publisher's side (packing, signing and publishing a new
// version of the application as the test publisher).
#include <plist/plist.h>
#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Atualizador/Atualizador.h"
#include "Interno.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace atualizador {
namespace {

// The test publisher's signing key, derived from a fixed seed; its public key is the one the
// test bundle's Info.plist names. It signs test archives only.
const char kSementeDoEditorDeTeste[] = "editor de teste do Mac simulado";

// Returns the detached Ed25519 signature in base64. Key and signature are both deterministic, so
// the same bytes always give the same text.
std::string assinar(const std::string& dados) {
  // A negative result is the only failure; libsodium returns 1 when it was already initialised, so
  // calling this for each signature is fine.
  if (sodium_init() < 0) throw mac_simulado::ErroDeCenario("libsodium não iniciou");
  unsigned char semente[crypto_sign_SEEDBYTES] = {};
  // Copies the phrase without its terminating null: 31 characters into a 32-byte seed, the last
  // byte staying zero. A phrase longer than 32 would write past the array, and any change to it
  // changes the public key.
  std::copy(std::begin(kSementeDoEditorDeTeste), std::end(kSementeDoEditorDeTeste) - 1, semente);
  unsigned char publica[crypto_sign_PUBLICKEYBYTES], secreta[crypto_sign_SECRETKEYBYTES];
  crypto_sign_seed_keypair(publica, secreta, semente);
  unsigned char sig[crypto_sign_BYTES];
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(dados.data()),
                       dados.size(), secreta);
  sodium_memzero(secreta, sizeof secreta);
  // The length macro counts the terminating null: 64 signature bytes make 88 characters plus one.
  // That null lets the array be returned as a string.
  char b64[sodium_base64_ENCODED_LEN(crypto_sign_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, sig, sizeof sig, sodium_base64_VARIANT_ORIGINAL);
  return b64;
}

// Takes a path on the simulated Mac and reads it in binary, so sizes and signatures are computed
// on the exact bytes.
std::string lerArquivo(const std::string& caminho) {
  std::ifstream entrada(mac_simulado::caminhoReal(caminho), std::ios::binary);
  if (!entrada) throw mac_simulado::ErroDeCenario("não há arquivo em " + caminho);
  return std::string((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
}

// Creates missing parent folders and replaces an existing file.
void escreverArquivo(const std::string& caminho, const std::string& conteudo) {
  auto real = mac_simulado::caminhoParaGravar(caminho);
  fs::create_directories(real.parent_path());
  std::ofstream saida(real, std::ios::binary | std::ios::trunc);
  saida << conteudo;
  if (!saida) throw mac_simulado::ErroDeCenario("não foi possível escrever " + caminho);
}

// A version as the publisher writes it: digits, letters, dots and dashes.
const std::string& exigirVersao(const std::string& v, const char* oQue) {
  // Since no slash, angle bracket, quote, space or newline gets through, callers can put the
  // result into file names, XML and the placeholder script unescaped. The cast is needed because
  // isalnum is undefined for negative char values.
  if (v.empty() || v.size() > 32 || !std::all_of(v.begin(), v.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
      })) {
    throw mac_simulado::ErroDeCenario(std::string(oQue) + " inválida: \"" + v + "\"");
  }
  return v;
}

// Works character by character into a new string, so the ampersands it writes are not escaped a
// second time.
std::string escaparXml(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      case '"':
        r += "&quot;";
        break;
      default:
        r += c;
    }
  }
  return r;
}

// The next version of the application, as its publisher builds it: a copy of the installed
// bundle with the versions changed in its Info.plist. The simulated Mac always runs the program
// under test, so the executable is a placeholder that says which version it is.
void prepararVersao(const std::string& destino, const std::string& curta,
                    const std::string& build) {
  const auto& bundle = NSBundle::mainBundle();
  auto origem = mac_simulado::caminhoReal(bundle.bundlePath());
  auto real = mac_simulado::caminhoParaGravar(destino);
  // Starting from an empty folder keeps leftovers of an earlier run out of the package, and
  // copy_file would fail on a file that already exists.
  fs::remove_all(real);
  fs::create_directories(real);
  for (auto it = fs::recursive_directory_iterator(origem); it != fs::recursive_directory_iterator();
       ++it) {
    auto relativo = it->path().lexically_relative(origem);
    // The executables are not copied: the walk skips this folder's contents, and the folder is
    // created again below with the placeholder in it.
    if (relativo == fs::path("Contents/MacOS")) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory()) {
      fs::create_directories(real / relativo);
    } else if (it->is_regular_file()) {
      fs::copy_file(it->path(), real / relativo);
    }
  }
  auto executavel = infoTexto("CFBundleExecutable");
  // The name becomes a path component, so an empty one or one with a slash is replaced by a fixed
  // name.
  if (executavel.empty() || executavel.find('/') != std::string::npos) executavel = "programa";
  fs::create_directories(real / "Contents" / "MacOS");
  {
    // The enclosing block closes the file, and so flushes it, before its permissions are changed.
    std::ofstream exe(real / "Contents" / "MacOS" / executavel);
    exe << "#!/bin/sh\n# " << nomeDoApp() << " " << curta << " (" << build
        << "): o Mac simulado roda o programa sob teste\n";
  }
  fs::permissions(real / "Contents" / "MacOS" / executavel, fs::perms::owner_exec,
                  fs::perm_options::add);

  // This is the copy's Info.plist, already in place from the walk above; the installed bundle is
  // only read.
  auto infoReal = real / "Contents" / "Info.plist";
  std::ifstream entrada(infoReal, std::ios::binary);
  std::string xml((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  plist_t raiz = nullptr;
  plist_from_memory(xml.data(), static_cast<uint32_t>(xml.size()), &raiz);
  // Covers both an unreadable file, which leaves the root null, and a valid plist that is not a
  // dictionary, which still has to be freed.
  if (!raiz || plist_get_node_type(raiz) != PLIST_DICT) {
    if (raiz) plist_free(raiz);
    throw mac_simulado::ErroDeCenario("o Info.plist do aplicativo não se lê");
  }
  // The dictionary replaces any existing value and takes ownership of the new node, so freeing the
  // root frees these too.
  plist_dict_set_item(raiz, "CFBundleShortVersionString", plist_new_string(curta.c_str()));
  plist_dict_set_item(raiz, "CFBundleVersion", plist_new_string(build.c_str()));
  char* saida = nullptr;
  uint32_t tamanho = 0;
  plist_to_xml(raiz, &saida, &tamanho);
  plist_free(raiz);
  // Written back as XML, from a buffer that is independent of the tree and is released separately
  // below.
  std::ofstream(infoReal, std::ios::binary | std::ios::trunc).write(saida, tamanho);
  free(saida);
}

// Publishes a version at the feed address of the installed bundle: the archive beside the
// appcast, signed by the test publisher, and an appcast offering it.
void publicar(const std::string& curta, const std::string& build, const std::string& notas) {
  auto feed = infoTexto("AtualizadorURLDoFeed");
  const std::string prefixo = "https://";
  if (feed.rfind(prefixo, 0) != 0 || feed.find('/', prefixo.size()) == std::string::npos) {
    throw mac_simulado::ErroDeCenario("o Info.plist não traz um feed https");
  }
  const std::string base = feed.substr(0, feed.rfind('/') + 1);
  const std::string pastaNaRede = "/Network/" + base.substr(prefixo.size());
  const std::string app = nomeDoApp().empty() ? "App" : nomeDoApp();
  const std::string nomeDoZip = app + "-" + curta + ".zip";
  const std::string trabalho = "/private/tmp/publicacao-" + curta;
  // The last component matters: the packer uses the folder's own name as the archive's top entry.
  const std::string pastaDoApp = trabalho + "/" + app + ".app";
  prepararVersao(pastaDoApp, curta, build);
  std::string erro;
  if (!empacotarZip(pastaDoApp, pastaNaRede + nomeDoZip, &erro)) {
    throw mac_simulado::ErroDeCenario("não foi possível empacotar: " + erro);
  }
  fs::remove_all(mac_simulado::caminhoParaGravar(trabalho));
  // Read back from where it was published, so the length and signature in the appcast describe the
  // very bytes a download will get.
  auto dados = lerArquivo(pastaNaRede + nomeDoZip);
  // The notes go into a CDATA section as they are, and this sequence would end it early. The test
  // comes before the appcast is written, so a refusal leaves the published appcast as it was.
  if (notas.find("]]>") != std::string::npos) {
    throw mac_simulado::ErroDeCenario("as notas não podem conter \"]]>\"");
  }
  // Versions go in unescaped because exigirVersao has limited their characters; the application's
  // name and the address are escaped. With empty notes the description element is left out.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<rss version=\"2.0\" xmlns:atualizador=\"https://quenvo.example/atualizador\">\n"
      "  <channel>\n"
      "    <title>" +
      escaparXml(app) +
      "</title>\n"
      "    <item>\n"
      "      <title>" +
      escaparXml(curta) +
      "</title>\n"
      "      <atualizador:version>" +
      build +
      "</atualizador:version>\n"
      "      <atualizador:shortVersionString>" +
      curta + "</atualizador:shortVersionString>\n" +
      (notas.empty() ? "" : "      <description><![CDATA[" + notas + "]]></description>\n") +
      "      <enclosure url=\"" + escaparXml(base + nomeDoZip) + "\" length=\"" +
      std::to_string(dados.size()) + "\" type=\"application/zip\" atualizador:edSignature=\"" +
      assinar(dados) +
      "\"/>\n"
      "    </item>\n"
      "  </channel>\n"
      "</rss>\n";
  // Written last, so the appcast does not offer an archive that failed to be packed or signed.
  escreverArquivo("/Network/" + feed.substr(prefixo.size()), xml);
  mac_simulado::transcrever("atualizador", "publicada a versão " + curta + " (" + build + ") em " +
                                               base + nomeDoZip +
                                               ", assinada pelo editor de teste");
}

std::string descrever(const Janela& j) {
  switch (j.tipo) {
    case Janela::Tipo::nenhuma:
      return "nenhuma janela";
    case Janela::Tipo::emDia:
      return "alerta \"" + j.titulo + "\"";
    case Janela::Tipo::erro:
      return "alerta de erro \"" + j.titulo + "\" — " + j.texto;
    case Janela::Tipo::disponivel:
      return "janela \"Software Update\": " + j.titulo;
  }
  // Reached only by a value outside the enumeration, as every named type returns above.
  return {};
}

using mac_simulado::Argumentos;

// An action's handler, run with the disk's errors as scenario errors.
mac_simulado::ExecutorDeVerbo comDisco(void (*f)(const Argumentos&)) {
  // Takes a plain function pointer, which is why the handlers in the table are lambdas without
  // captures. Exceptions other than the two caught here pass through unchanged.
  return [f](const Argumentos& a) {
    try {
      f(a);
    } catch (const mac_simulado::ErroDeDisco& e) {
      throw mac_simulado::ErroDeCenario(e.what());
    } catch (const fs::filesystem_error& e) {
      throw mac_simulado::ErroDeCenario(e.what());
    }
  };
}

void procura(const Argumentos&) {
  // A controller of the scenario's own, as an application would start one.
  static ControladorPadraoDeAtualizacao* controle = nullptr;
  // Built at the first check with empty delegates, then kept, so later checks reuse the same
  // updater.
  if (!controle) controle = new ControladorPadraoDeAtualizacao(true, {}, {});
  controle->checkForUpdates(nullptr);
}

// "instala", "depois" and "fecha": the user's answer to the window.
void responde(const Argumentos& a) {
  // Word 0 is the action's own name, which lets one handler serve three actions; the arguments of
  // other actions start at word 1. "fecha" is what remains after the two comparisons.
  const auto& acao = a.palavras()[0];
  try {
    responder(acao == "instala"  ? Resposta::instalar
              : acao == "depois" ? Resposta::depois
                                 : Resposta::fechar);
  } catch (const std::runtime_error& e) {
    // responder throws when no window is open or the answer does not fit it; the scenario then
    // fails with that same message.
    throw mac_simulado::ErroDeCenario(e.what());
  }
}

// Constructing this object at program start registers the verb. The two numbers in each action are
// the fewest and the most arguments it takes, so "publica" accepts two or three.
mac_simulado::Registro r{
    {.nome = "atualizador",
     .ajuda = "o substituto da estrutura de atualização: procura, mostra a janela, "
              "responde a ela, fotografa-a; assina, empacota e publica uma versão "
              "como o editor de teste",
     .acoes = {
         {"procura", "", 0, 0, comDisco(procura)},
         {"janela", "", 0, 0, comDisco([](const Argumentos&) {
            mac_simulado::transcrever("atualizador", descrever(janelaAtual()));
          })},
         {"instala", "", 0, 0, comDisco(responde)},
         {"depois", "", 0, 0, comDisco(responde)},
         {"fecha", "", 0, 0, comDisco(responde)},
         {"captura", "<arquivo.png> [escala]", 1, 2, comDisco([](const Argumentos& a) {
            mac_simulado::salvarFoto(a.palavras()[1], mac_simulado::lerEscala(a, 2),
                                     "da janela do atualizador", capturarJanela);
          })},
         {"assina", "<caminho>", 1, 1, comDisco([](const Argumentos& a) {
            mac_simulado::transcrever("atualizador", "assinatura de " + a.palavras()[1] + ": " +
                                                         assinar(lerArquivo(a.palavras()[1])));
          })},
         {"empacota", "<pasta> <arquivo.zip>", 2, 2, comDisco([](const Argumentos& a) {
            std::string erro;
            if (!empacotarZip(a.palavras()[1], a.palavras()[2], &erro)) {
              throw mac_simulado::ErroDeCenario("não foi possível empacotar: " + erro);
            }
            mac_simulado::transcrever("atualizador",
                                      a.palavras()[1] + " empacotado em " + a.palavras()[2]);
          })},
         {"publica", "<versão> <build> [<notas html>]", 2, 3, comDisco([](const Argumentos& a) {
            // Both versions are checked before publicar starts, so an invalid one leaves no file
            // behind. Missing notes become an empty string.
            publicar(exigirVersao(a.palavras()[1], "versão"),
                     exigirVersao(a.palavras()[2], "build"), a.opcional(3).value_or(""));
          })},
     }}};

}  // namespace
}  // namespace atualizador
