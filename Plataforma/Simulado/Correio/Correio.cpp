// Mail applications and browsers on the simulated Mac. Drafts are real e-mail files written and
// read by GMime; mailto: links are decoded as RFC 6068 says; Gmail's compose page reads its
// address as a web form does ("+" is a space there).
#include "MacSimulado/Correio.h"

#include <fcntl.h>
#include <gmime/gmime.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "MacSimulado/Enderecos.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSSharingService.h"
#include "Plataforma/CoreFoundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

// Plays the mail applications and browsers that receive URLs, along with the system's
// compose-e-mail service. A mailto: link and a shared set of items both become a Mensagem and meet
// in abrirRascunho, which has the draft written to disk by GMime and then describes it in the
// transcript. A Gmail compose address is instead recorded as a page, with no file. Drafts, pages
// and the service's switch live in one shared state that a reset replaces whole, and lerRascunho
// reads a draft back from its file alone.
struct EstadoDoCorreio {
  std::vector<Rascunho> rascunhos;
  std::vector<PaginaDeEmail> paginas;
  bool servico = true;
};

// Allocated once and never destroyed, so it stays usable while other static objects are torn down
// at exit.
EstadoDoCorreio& correio() {
  static auto& c = *new EstadoDoCorreio;
  return c;
}

// Replacing the state empties the list of drafts, so their numbering starts at 1 again. Files
// already on the disk are not touched here.
RegistroDeReinicio reinicio([] { correio() = EstadoDoCorreio{}; });

// Both the writer and the reader call this before touching GMime, which must be initialised first;
// the static makes later calls do nothing.
void iniciarGMime() {
  static bool iniciado = [] {
    g_mime_init();
    return true;
  }();
  (void)iniciado;
}

// Gives up one reference rather than destroying the object: a part added to a multipart lives on,
// because the container holds its own reference.
struct Solta {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
template <class T>
using Ref = std::unique_ptr<T, Solta>;

std::string lerBytes(const fs::path& arquivo, bool& ok) {
  std::ifstream entrada(arquivo, std::ios::binary);
  // Records whether the file opened, which tells an empty file from one that could not be read.
  ok = static_cast<bool>(entrada);
  return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

// The name an attachment goes out under. GMime encodes a parameter (RFC 2231) only when it holds
// non-ASCII text and quotes it otherwise, line breaks and all: a name holding a line break would
// end the header there and start another. Every control character becomes a space, as a mail
// application shows such a name on one line.
std::string nomeDoAnexo(const std::string& caminho) {
  std::string nome = fs::path(caminho).filename().string();
  for (auto& c : nome) {
    // The cast matters: where char is signed, the bytes of accented UTF-8 letters are negative and
    // would pass for control characters. A name "a", line break, "b" becomes "a b".
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return nome;
}

// Writes the message as an e-mail draft of `app`; returns its Mac path, or nothing.
std::optional<std::string> escreverRascunho(const std::string& app, const Mensagem& m) {
  iniciarGMime();
  auto& c = correio();
  // Counts drafts of all applications together, so the second draft is number 2 even in another
  // application's folder. A failed draft is not stored, and its number is used again.
  const auto numero = c.rascunhos.size() + 1;
  std::string pasta = pastaPessoal() + "/Library/Rascunhos/" + app;
  std::string caminho = pasta + "/rascunho-" + std::to_string(numero) + ".eml";
  fs::path real;
  try {
    real = caminhoReal(caminho);
  } catch (const ErroDeDisco& e) {
    transcrever("correio", app + " não escreveu o rascunho: " + e.what());
    return std::nullopt;
  }

  Ref<GMimeMessage> mensagem(g_mime_message_new(TRUE));
  g_mime_message_add_mailbox(mensagem.get(), GMIME_ADDRESS_TYPE_FROM, usuario().c_str(),
                             (usuario() + "@example.com").c_str());
  for (const auto& p : m.para) {
    g_mime_message_add_mailbox(mensagem.get(), GMIME_ADDRESS_TYPE_TO, nullptr, p.c_str());
  }
  g_mime_message_set_subject(mensagem.get(), m.assunto.c_str(), "utf-8");
  // The clock counts from 2001 and GLib from 1970, hence the added seconds. The message takes its
  // own reference to the date, so this one is released.
  GDateTime* data =
      g_date_time_new_from_unix_utc(static_cast<gint64>(CFAbsoluteTimeGetCurrent() + 978307200.0));
  g_mime_message_set_date(mensagem.get(), data);
  g_date_time_unref(data);
  // Built from the draft's number and the simulated clock in milliseconds: draft 3 at 12.5 seconds
  // starts with "rascunho-3.12500".
  std::string id = "rascunho-" + std::to_string(numero) + "." +
                   std::to_string(static_cast<long long>(agora() * 1000)) + "@mac-simulado.local";
  g_mime_message_set_message_id(mensagem.get(), id.c_str());
  // Mail clients open a message with this header as a draft to finish and send.
  g_mime_object_set_header(GMIME_OBJECT(mensagem.get()), "X-Unsent", "1", nullptr);

  Ref<GMimeTextPart> texto(g_mime_text_part_new_with_subtype("plain"));
  g_mime_text_part_set_text(texto.get(), m.corpo.c_str());
  g_mime_text_part_set_charset(texto.get(), "utf-8");
  // Quoted-printable writes non-ASCII bytes as escapes, so accented text is carried in ASCII.
  g_mime_part_set_content_encoding(GMIME_PART(texto.get()), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);

  // Always multipart: the line break before a boundary belongs to the boundary, so the body
  // comes back exactly as it went in, with or without a line break at its end.
  std::vector<std::string> anexados;
  {
    Ref<GMimeMultipart> mista(g_mime_multipart_new_with_subtype("mixed"));
    // Derived from the draft's number instead of GMime's random choice, so the same scenario
    // produces the same boundary.
    g_mime_multipart_set_boundary(mista.get(), ("=-rascunho-" + std::to_string(numero)).c_str());
    g_mime_multipart_add(mista.get(), GMIME_OBJECT(texto.get()));
    for (const auto& anexo : m.anexos) {
      // Stays false when the path is unusable, is not a regular file or does not open. Each case
      // leaves a transcript line and skips that attachment, and the draft is still written with
      // the others.
      bool ok = false;
      std::string bytes;
      try {
        auto r = caminhoReal(anexo);
        std::error_code erro;
        if (fs::is_regular_file(r, erro)) bytes = lerBytes(r, ok);
      } catch (const ErroDeDisco&) {
      }
      if (!ok) {
        transcrever("correio", app + " não conseguiu anexar " + anexo);
        continue;
      }
      Ref<GMimePart> parte(g_mime_part_new_with_type("application", "octet-stream"));
      // The stream copies the bytes, which it needs because the buffer ends with this turn of the
      // loop and the message is written only later.
      Ref<GMimeStream> fluxo(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
      // The default encoding says that the stream holds plain bytes; the base64 set below applies
      // when the part is written out.
      Ref<GMimeDataWrapper> conteudo(
          g_mime_data_wrapper_new_with_stream(fluxo.get(), GMIME_CONTENT_ENCODING_DEFAULT));
      g_mime_part_set_content(parte.get(), conteudo.get());
      g_mime_part_set_content_encoding(parte.get(), GMIME_CONTENT_ENCODING_BASE64);
      g_mime_object_set_disposition(GMIME_OBJECT(parte.get()), "attachment");
      g_mime_part_set_filename(parte.get(), nomeDoAnexo(anexo).c_str());
      g_mime_multipart_add(mista.get(), GMIME_OBJECT(parte.get()));
      anexados.push_back(anexo);
    }
    g_mime_message_set_mime_part(mensagem.get(), GMIME_OBJECT(mista.get()));
  }

  std::error_code erro;
  fs::create_directories(real.parent_path(), erro);
  GError* falha = nullptr;
  Ref<GMimeStream> saida(
      g_mime_stream_fs_open(real.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644, &falha));
  if (!saida) {
    transcrever("correio", app + " não escreveu " + caminho + ": " +
                               (falha ? falha->message : "erro desconhecido"));
    if (falha) g_error_free(falha);
    return std::nullopt;
  }
  // Both steps must succeed: a write can be accepted and still fail when it is flushed.
  bool escreveu =
      g_mime_object_write_to_stream(GMIME_OBJECT(mensagem.get()), nullptr, saida.get()) >= 0 &&
      g_mime_stream_flush(saida.get()) == 0;
  if (!escreveu) {
    transcrever("correio", app + " não escreveu " + caminho);
    return std::nullopt;
  }
  // The stored copy lists only the attachments that went in, so it matches the file rather than
  // the request.
  Mensagem guardada = m;
  guardada.anexos = anexados;
  c.rascunhos.push_back({app, caminho, guardada});
  return caminho;
}

// Joins with ", " and gives "ninguém" for an empty list, so the transcript always names someone or
// says nobody.
std::string listar(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
  return s.empty() ? "ninguém" : s;
}

void abrirRascunho(const AppDeURLs& app, const Mensagem& m, const char* como) {
  auto caminho = escreverRascunho(app.nome, m);
  if (!caminho) return;
  std::string anexos;
  // The last stored draft is the one just written, since escreverRascunho adds it before returning
  // a path. Its attachments are read from there, not from m, so skipped ones are not announced.
  for (const auto& a : correio().rascunhos.back().mensagem.anexos) anexos += "; anexo " + a;
  transcrever("correio", app.nome + " " + como + " para " + listar(m.para) + ": assunto " +
                             entreAspas(m.assunto) + "; corpo " + entreAspas(m.corpo) + anexos);
  transcrever("correio", app.nome + " guardou o rascunho em " + *caminho);
}

// Decodes %XX; the text as it is when an escape is malformed.
std::string decodificar(const std::string& texto) {
  // GLib returns null for a broken escape and also for %00; otherwise the text is ours to free.
  char* d = g_uri_unescape_string(texto.c_str(), nullptr);
  if (!d) return texto;
  std::string r = d;
  g_free(d);
  return r;
}

// A mailto: link as RFC 6068 reads it: recipients in the path, then "to", "subject" and "body"
// among the query's fields; percent-escapes decoded, "+" left as it is.
Mensagem lerMailto(const NSURL& url) {
  Mensagem m;
  // Splits at commas and drops empty pieces: "a,,b" adds a and b. It appends, so recipients from
  // the path and from any "to" field add up.
  auto acrescentar = [&m](const std::string& lista) {
    std::size_t inicio = 0;
    // The bound includes the length itself, so an empty last piece is still visited; the step past
    // it then ends the loop.
    while (inicio <= lista.size()) {
      auto fim = lista.find(',', inicio);
      if (fim == std::string::npos) fim = lista.size();
      auto endereco = lista.substr(inicio, fim - inicio);
      if (!endereco.empty()) m.para.push_back(endereco);
      inicio = fim + 1;
    }
  };
  acrescentar(url.path());
  auto consulta = url.query();
  if (!consulta) return m;
  std::size_t inicio = 0;
  while (inicio <= consulta->size()) {
    auto fim = consulta->find('&', inicio);
    if (fim == std::string::npos) fim = consulta->size();
    auto par = consulta->substr(inicio, fim - inicio);
    // Fields are cut at "&" and at the first "=" before decoding, so an escaped %26 or %3D stays
    // inside its value, and "body=a=b" gives "a=b".
    auto igual = par.find('=');
    auto nome = decodificar(par.substr(0, igual));
    auto valor = igual == std::string::npos ? std::string() : decodificar(par.substr(igual + 1));
    // Field names match in any case, so "Subject" works like "subject". A repeated subject or body
    // keeps the last value.
    for (auto& ch : nome) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (nome == "to") {
      acrescentar(valor);
    } else if (nome == "subject") {
      m.assunto = valor;
    } else if (nome == "body") {
      m.corpo = valor;
    }
    inicio = fim + 1;
  }
  return m;
}

void correioRecebe(const AppDeURLs& app, const NSURL& url) {
  // Anything but a mailto: link only leaves a transcript line; no draft is made.
  if (url.scheme() != "mailto") {
    transcrever("correio", app.nome + " não sabe abrir " + url.absoluteString());
    return;
  }
  abrirRascunho(app, lerMailto(url), "abre um rascunho");
}

void navegadorRecebe(const AppDeURLs& app, const NSURL& url) {
  auto esquema = url.scheme();
  if (esquema != "http" && esquema != "https") {
    transcrever("navegador", app.nome + " não sabe mostrar " + url.absoluteString());
    return;
  }
  auto host = url.host().value_or("");
  auto consulta = url.query();
  // Only this exact host and path, with a query, is looked at as Gmail; other addresses go on to
  // the plain page line at the end.
  if (host == "mail.google.com" && url.path() == "/mail/" && consulta) {
    GError* falha = nullptr;
    // The form flag is what turns "+" into a space; -1 says the text ends at its NUL byte.
    GHashTable* campos =
        g_uri_parse_params(consulta->c_str(), -1, "&", G_URI_PARAMS_WWW_FORM, &falha);
    if (!campos) {
      transcrever("navegador", app.nome + ": o Gmail não entendeu o endereço (" +
                                   std::string(falha ? falha->message : "?") + ")");
      if (falha) g_error_free(falha);
      return;
    }
    // Copies the value, because the table owns its strings and is released before the function
    // ends. A missing field reads as empty.
    auto campo = [campos](const char* nome) {
      auto* v = static_cast<const char*>(g_hash_table_lookup(campos, nome));
      return v ? std::string(v) : std::string();
    };
    // Other Gmail views release the table and are shown as ordinary pages.
    if (campo("view") == "cm") {
      PaginaDeEmail p{app.nome, url.absoluteString(), campo("to"), campo("su"), campo("body")};
      correio().paginas.push_back(p);
      transcrever("navegador", app.nome + " mostra o Gmail escrevendo para " + p.para +
                                   ": assunto " + entreAspas(p.assunto) + "; corpo " +
                                   entreAspas(p.corpo));
      g_hash_table_unref(campos);
      return;
    }
    g_hash_table_unref(campos);
  }
  transcrever("navegador", app.nome + " mostra a página de " + (host.empty() ? "?" : host));
}

// What mail applications and browsers do with the URLs they receive.
struct Receptores {
  // Runs when the static object below is built, during the program's static initialisation, so the
  // receivers are registered without an explicit call.
  Receptores() {
    definirReceptorDoTipo(TipoDeApp::correio, correioRecebe);
    definirReceptorDoTipo(TipoDeApp::navegador, navegadorRecebe);
  }
} receptores;

}  // namespace

// Returns the live list, not a copy: a later draft may move its elements and a reset clears them,
// so references to single drafts should not be kept.
const std::vector<Rascunho>& rascunhos() {
  return correio().rascunhos;
}

const std::vector<PaginaDeEmail>& paginasDeEmail() {
  return correio().paginas;
}

void definirServicoDeEmail(bool disponivel) {
  correio().servico = disponivel;
  transcrever("correio", std::string("o serviço de escrever e-mail do Mail ") +
                             (disponivel ? "está disponível" : "está indisponível"));
}

bool servicoDeEmailDisponivel() {
  // Two conditions hold together: the switch is on and Mail is the default application for mailto:
  // links.
  return correio().servico && appPadrao("mailto") == "com.apple.mail";
}

// Reads only what the file says, without consulting the stored drafts. A path that cannot be
// mapped, a file that does not open and a message that does not parse all give nothing.
std::optional<RascunhoLido> lerRascunho(const std::string& caminhoMac) {
  iniciarGMime();
  fs::path real;
  try {
    real = caminhoReal(caminhoMac);
  } catch (const ErroDeDisco&) {
    return std::nullopt;
  }
  Ref<GMimeStream> entrada(g_mime_stream_fs_open(real.c_str(), O_RDONLY, 0, nullptr));
  if (!entrada) return std::nullopt;
  Ref<GMimeParser> analisador(g_mime_parser_new_with_stream(entrada.get()));
  Ref<GMimeMessage> mensagem(g_mime_parser_construct_message(analisador.get(), nullptr));
  if (!mensagem) return std::nullopt;
  RascunhoLido lido;
  if (const char* s = g_mime_message_get_subject(mensagem.get())) lido.assunto = s;
  // The list belongs to the message, so it is not released here.
  auto* para = g_mime_message_get_addresses(mensagem.get(), GMIME_ADDRESS_TYPE_TO);
  for (int i = 0; para && i < internet_address_list_length(para); ++i) {
    auto* endereco = internet_address_list_get_address(para, i);
    // An address list may also hold groups, which have no address of their own and are skipped.
    if (INTERNET_ADDRESS_IS_MAILBOX(endereco)) {
      lido.para.emplace_back(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(endereco)));
    }
  }
  auto lerParte = [&lido](GMimeObject* parte) {
    // Text not marked as an attachment is the body; if several such parts exist, the last one
    // wins. A text file sent as an attachment goes to the branch below.
    if (GMIME_IS_TEXT_PART(parte) && !g_mime_part_is_attachment(GMIME_PART(parte))) {
      char* t = g_mime_text_part_get_text(GMIME_TEXT_PART(parte));
      if (t) lido.corpo = t;
      g_free(t);
      char* tipo = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(parte));
      lido.tipoDoCorpo = std::string(tipo ? tipo : "") + "; charset=" +
                         (g_mime_text_part_get_charset(GMIME_TEXT_PART(parte))
                              ? g_mime_text_part_get_charset(GMIME_TEXT_PART(parte))
                              : "?");
      g_free(tipo);
    } else if (GMIME_IS_PART(parte)) {
      auto* conteudo = g_mime_part_get_content(GMIME_PART(parte));
      Ref<GMimeStream> memoria(g_mime_stream_mem_new());
      // Writes the content decoded, so a base64 attachment comes back as its original bytes.
      if (conteudo) g_mime_data_wrapper_write_to_stream(conteudo, memoria.get());
      GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memoria.get()));
      const char* nome = g_mime_part_get_filename(GMIME_PART(parte));
      // The array belongs to the memory stream, which is released on return, so the bytes are
      // copied. Passing the length keeps any NUL bytes inside.
      lido.anexos.emplace_back(nome ? nome : "",
                               std::string(reinterpret_cast<const char*>(bytes->data), bytes->len));
    }
  };
  GMimeObject* corpo = g_mime_message_get_mime_part(mensagem.get());
  // Only one level of parts is walked; a message without a multipart has its single part read
  // directly.
  if (GMIME_IS_MULTIPART(corpo)) {
    auto* multi = GMIME_MULTIPART(corpo);
    for (int i = 0; i < g_mime_multipart_get_count(multi); ++i) {
      lerParte(g_mime_multipart_get_part(multi, i));
    }
  } else if (corpo) {
    lerParte(corpo);
  }
  return lido;
}

}  // namespace mac_simulado

using namespace mac_simulado;

std::shared_ptr<NSSharingService> NSSharingService::sharingServiceNamed(
    const NSSharingServiceName& nome) {
  // Composing e-mail is the one service offered; any other name gives null.
  if (nome != NSSharingServiceNameComposeEmail) return nullptr;
  return std::shared_ptr<NSSharingService>(new NSSharingService(nome));
}

bool NSSharingService::canPerformWithItems(const std::vector<NSSharingItem>&) const {
  // The items play no part in the answer, which depends on the service alone.
  return name() == NSSharingServiceNameComposeEmail && servicoDeEmailDisponivel();
}

void NSSharingService::performWithItems(const std::vector<NSSharingItem>& itens) {
  auto mail = appDeURLs("com.apple.mail");
  if (name() != NSSharingServiceNameComposeEmail || !mail) return;
  Mensagem m;
  m.para = recipients();
  m.assunto = subject();
  // Texts are joined with nothing between them, so "a" and "b" give the body "ab". File URLs
  // become attachments, and other items are left out.
  for (const auto& item : itens) {
    if (const auto* texto = std::get_if<std::string>(&item)) {
      m.corpo += *texto;
    } else if (const auto* url = std::get_if<NSURL>(&item); url && url->isFileURL()) {
      m.anexos.push_back(url->path());
    }
  }
  // The draft goes to Mail itself, whichever application is the default for mailto: links.
  abrirRascunho(*mail, m, "abre uma janela de escrever");
}
