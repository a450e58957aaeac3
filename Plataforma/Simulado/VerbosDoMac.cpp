// Scenario verbs for the Mac itself: the clock, the user, languages, the process, preferences,
// files and the main bundle.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

std::string emSegundos(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f s", s);
  return buf;
}

// A Mac path on the disk, turning a disk error into a scenario error.
fs::path noDisco(const std::string& caminho) {
  try {
    return caminhoReal(caminho);
  } catch (const ErroDeDisco& erro) {
    throw ErroDeCenario(erro.what());
  }
}

// The same, for writing: inside the disk and not in a read-only folder.
fs::path paraGravar(const std::string& caminho) {
  try {
    return caminhoParaGravar(caminho);
  } catch (const ErroDeDisco& erro) {
    throw ErroDeCenario(erro.what());
  }
}

// Turns the scenario's short names into preference domains: "-g" and "global" mean the global
// domain, "app" the application's own. Other names pass unchanged, unless they are empty or could
// be read as a path (a slash, "." or "..").
std::string dominioDe(const std::string& nome) {
  if (nome == "-g" || nome == "global") return NSGlobalDomain;
  if (nome == "app") return dominioDoAplicativo();
  if (nome.empty() || nome.find('/') != std::string::npos || nome == "." || nome == "..") {
    throw ErroDeCenario("domínio inválido: \"" + nome + "\"");
  }
  return nome;
}

// Builds a typed value from the words starting at `desde`. Scalars read the word at that position,
// "texto" joins the remaining words with single spaces, and "lista" makes each remaining word an
// element. In "preferencia escreve app k lista a b" `desde` is 4, so the list holds "a" and "b".
PropertyList valorDe(const std::string& tipo, const Argumentos& a, std::size_t desde) {
  const std::string& v = a.em(desde, "o valor");
  if (tipo == "bool") {
    if (v == "sim" || v == "true" || v == "YES") return PropertyList(true);
    if (v == "nao" || v == "não" || v == "false" || v == "NO") return PropertyList(false);
    throw ErroDeCenario("Booleano inválido: \"" + v + "\" (sim ou nao)");
  }
  // lerInteiro returns long long, which is not the same type as int64_t on every platform; the
  // cast selects the int64_t constructor.
  if (tipo == "int") return PropertyList(static_cast<int64_t>(lerInteiro(v, "inteiro")));
  if (tipo == "real") return PropertyList(lerNumero(v, "número"));
  if (tipo == "texto") return PropertyList(a.restoDesde(desde));
  if (tipo == "data") return PropertyList(NSDate{lerNumero(v, "data")});
  if (tipo == "lista") {
    PLArray lista;
    for (std::size_t i = desde; i < a.tamanho(); ++i) lista.emplace_back(a.palavras()[i]);
    return PropertyList(lista);
  }
  throw ErroDeCenario("tipo desconhecido \"" + tipo + "\" (bool, int, real, texto, data, lista)");
}

// Writes, reads, lists or deletes preferences. Domain names go through dominioDe in each branch,
// so the aliases work the same everywhere, and a refusal by the preferences store is turned into a
// scenario error.
void preferencia(const Argumentos& a) {
  const char* uso =
      "preferencia escreve <domínio> <chave> <tipo> <valor...> | le <domínio> <chave> | "
      "lista <domínio> | apaga <domínio> <chave>";
  const auto& acao = a.em(0, "a ação (escreve, le, lista, apaga)");
  if (acao == "escreve") {
    // Five words are the least that make sense: the action, domain, key, type and one word of
    // value. There is no upper limit because "texto" and "lista" take as many as follow.
    if (a.tamanho() < 5) throw ErroDeCenario(std::string("uso: ") + uso);
    auto dominio = dominioDe(a.em(1, "o domínio"));
    // The value is parsed before the write, so a bad type or number stops the line with the
    // preference untouched.
    auto valor = valorDe(a.em(3, "o tipo"), a, 4);
    try {
      escreverChave(dominio, a.em(2, "a chave"), valor);
    } catch (const ValorRecusado& erro) {
      throw ErroDeCenario(std::string("valor recusado: ") + erro.what());
    }
  } else if (acao == "le") {
    a.exigir(3, 3, uso);
    auto dominio = dominioDe(a.em(1, "o domínio"));
    auto dic = lerDominio(dominio);
    auto it = dic.find(a.palavras()[2]);
    // A missing key is a valid answer, shown as "ausente". A found one is shown with its type,
    // which tells the text "1" from the integer 1.
    transcrever("pref", "le " + dominio + ": " + a.palavras()[2] + " = " +
                            (it == dic.end() ? std::string("ausente")
                                             : descricaoDe(it->second) + " (" +
                                                   nomeDoTipoDe(it->second) + ")"));
  } else if (acao == "lista") {
    a.exigir(2, 2, uso);
    auto dominio = dominioDe(a.em(1, "o domínio"));
    auto dic = lerDominio(dominio);
    transcrever("pref", "lista " + dominio + ": " + std::to_string(dic.size()) + " chave(s)");
    for (const auto& [k, v] : dic) {
      transcrever("pref", "  " + k + " = " + descricaoDe(v) + " (" + nomeDoTipoDe(v) + ")");
    }
  } else if (acao == "apaga") {
    a.exigir(3, 3, uso);
    try {
      // An empty optional in place of a value deletes the key.
      escreverChave(dominioDe(a.em(1, "o domínio")), a.palavras()[2], std::nullopt);
    } catch (const ValorRecusado& erro) {
      throw ErroDeCenario(std::string("chave recusada: ") + erro.what());
    }
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

// Changes one trait of the simulated Mac per line. Arguments are checked before the setter runs,
// so a malformed line leaves the Mac as it was.
void macVerbo(const Argumentos& a) {
  const char* uso =
      "mac idiomas <código>... | usuario <nome> | ambiente <NOME>=<valor> | sem-ambiente <NOME> "
      "| processo <pid> [nome] | sistema <maior.menor[.correção]> [compilação] | modelo <nome> "
      "| rosetta sim|nao";
  const auto& o = a.em(0, "o que mudar no Mac");
  if (o == "idiomas") {
    if (a.tamanho() < 2) throw ErroDeCenario(std::string("uso: ") + uso);
    definirIdiomasDoMac({a.palavras().begin() + 1, a.palavras().end()});
  } else if (o == "usuario") {
    a.exigir(2, 2, uso);
    try {
      definirUsuario(a.palavras()[1]);
    } catch (const ErroDeDisco& e) {
      throw ErroDeCenario(e.what());
    }
    transcrever("mac", "usuário " + a.palavras()[1]);
  } else if (o == "ambiente") {
    a.exigir(2, 2, uso);
    // Only the first "=" separates name from value: "A=b=c" sets A to "b=c", and "A=" sets it to
    // an empty value. An "=" in first position would leave no name and is refused.
    auto igual = a.palavras()[1].find('=');
    if (igual == std::string::npos || igual == 0) throw ErroDeCenario(std::string("uso: ") + uso);
    definirVariavelDeAmbiente(a.palavras()[1].substr(0, igual), a.palavras()[1].substr(igual + 1));
  } else if (o == "sem-ambiente") {
    a.exigir(2, 2, uso);
    removerVariavelDeAmbiente(a.palavras()[1]);
  } else if (o == "processo") {
    a.exigir(2, 3, uso);
    auto pid = lerInteiro(a.palavras()[1], "pid");
    // Checked while still 64 bits wide, since the cast below would silently change a number beyond
    // INT32_MAX. It also comes before either setter, so a bad pid does not leave a new name
    // behind.
    if (pid <= 0 || pid > INT32_MAX) throw ErroDeCenario("pid inválido");
    definirIdentificadorDoProcesso(static_cast<int32_t>(pid));
    if (a.tamanho() == 3) definirNomeDoProcesso(a.palavras()[2]);
  } else if (o == "sistema") {
    a.exigir(2, 3, uso);
    // The new version is assembled in a copy and stored only at the end; a part that fails to
    // parse throws with the current system unchanged.
    Sistema novo = sistema();
    int64_t partes[3] = {0, 0, 0};
    std::size_t n = 0;
    std::string numero;
    // The added "." closes the last part, so the loop needs no extra step after it. "14.5" is read
    // as "14.5.", giving partes {14, 5, 0} and n = 2; the correction stays 0 when it is not given.
    for (char c : a.palavras()[1] + ".") {
      if (c == '.') {
        if (n >= 3) throw ErroDeCenario("versão inválida: \"" + a.palavras()[1] + "\"");
        partes[n++] = lerInteiro(numero, "versão");
        numero.clear();
      } else {
        numero += c;
      }
    }
    // A lone major number such as "14" ends with n = 1 and is refused.
    if (n < 2) throw ErroDeCenario("versão inválida: \"" + a.palavras()[1] + "\"");
    novo.maior = partes[0];
    novo.menor = partes[1];
    novo.correcao = partes[2];
    // Without a third word the copy keeps the build it had, even though the version number
    // changes.
    if (a.tamanho() == 3) novo.compilacao = a.palavras()[2];
    sistema() = novo;
  } else if (o == "modelo") {
    a.exigir(2, 2, uso);
    sistema().modelo = a.palavras()[1];
  } else if (o == "rosetta") {
    a.exigir(2, 2, uso);
    sistema().traduzido = a.palavras()[1] == "sim" ? 1 : 0;
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

// Works on the simulated disk: reading goes through noDisco, while writing and deleting go through
// paraGravar, which also refuses read-only folders. The transcript shows the Mac path as typed,
// not the real one.
void arquivoVerbo(const Argumentos& a) {
  const char* uso = "arquivo escreve <caminho> <texto...> | mostra <caminho> | apaga <caminho>";
  const auto& acao = a.em(0, "a ação (escreve, mostra, apaga)");
  if (acao == "escreve") {
    if (a.tamanho() < 3) throw ErroDeCenario(std::string("uso: ") + uso);
    auto real = paraGravar(a.palavras()[1]);
    std::error_code erro;
    // Missing parent folders are created first. The error code is not examined here because a
    // folder that could not be made shows up as a failed stream below.
    fs::create_directories(real.parent_path(), erro);
    std::ofstream saida(real, std::ios::binary | std::ios::trunc);
    saida << a.restoDesde(2);
    if (!saida) throw ErroDeCenario("não foi possível escrever " + a.palavras()[1]);
    // Closing flushes the buffered text, so the file is complete on disk before its modification
    // is marked.
    saida.close();
    marcarModificacao(real);
    // The folder is marked too, since writing a file may have added an entry to it.
    marcarModificacao(real.parent_path());
    transcrever("disco", "escrito " + a.palavras()[1]);
  } else if (acao == "mostra") {
    a.exigir(2, 2, uso);
    std::ifstream entrada(noDisco(a.palavras()[1]), std::ios::binary);
    if (!entrada) throw ErroDeCenario("arquivo não encontrado: " + a.palavras()[1]);
    // The extra parentheses keep this from being parsed as a function declaration. The whole
    // content is read, newlines included, so one entry can span several transcript lines.
    std::string texto((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    transcrever("disco", a.palavras()[1] + ": " + texto);
  } else if (acao == "apaga") {
    a.exigir(2, 2, uso);
    std::error_code erro;
    // remove() returns false without setting the error when the path does not exist, so that case
    // is reported as nothing to delete. A real failure, such as a folder that is not empty, sets
    // the error and stops the scenario.
    bool apagou = fs::remove(paraGravar(a.palavras()[1]), erro);
    if (erro) {
      throw ErroDeCenario("não foi possível apagar " + a.palavras()[1] + ": " + erro.message());
    }
    transcrever("disco", (apagou ? "apagado " : "nada a apagar em ") + a.palavras()[1]);
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

void pastaVerbo(const Argumentos& a) {
  const char* uso = "pasta lista <caminho> | cria <caminho>";
  const auto& acao = a.em(0, "a ação (lista, cria)");
  // Both actions take exactly one path, so the count is checked once, before the action is chosen.
  a.exigir(2, 2, uso);
  if (acao == "cria") {
    auto real = paraGravar(a.palavras()[1]);
    std::error_code erro;
    fs::create_directories(real, erro);
    // A folder that already exists is not an error. The second test confirms that what stands at
    // the path really is a folder, and the reason is added to the message only if the error code
    // holds one.
    if (erro || !fs::is_directory(real, erro)) {
      throw ErroDeCenario("não foi possível criar a pasta " + a.palavras()[1] +
                          (erro ? ": " + erro.message() : std::string()));
    }
    marcarModificacao(real);
    marcarModificacao(real.parent_path());
    transcrever("disco", "pasta criada " + a.palavras()[1]);
  } else if (acao == "lista") {
    auto real = noDisco(a.palavras()[1]);
    if (!fs::is_directory(real)) throw ErroDeCenario("pasta não encontrada: " + a.palavras()[1]);
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(real)) {
      nomes.push_back(e.path().filename().string() + (e.is_directory() ? "/" : ""));
    }
    // directory_iterator gives no guaranteed order; sorting keeps the transcript the same from run
    // to run. Folders already carry their "/", so a listing reads "a.txt, fotos/".
    std::sort(nomes.begin(), nomes.end());
    std::string lista;
    for (const auto& n : nomes) lista += (lista.empty() ? "" : ", ") + n;
    transcrever("disco", a.palavras()[1] + ": " + (nomes.empty() ? "(vazia)" : lista));
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

// Reads the main bundle through the same NSBundle calls a program uses and transcribes the
// answers. Information keys and resources that are not found are written as "ausente" instead of
// stopping the scenario.
void bundleVerbo(const Argumentos& a) {
  const char* uso =
      "bundle identificador | info <chave> | localizacoes | texto <chave> | recurso <nome> "
      "<extensão> [subpasta]";
  auto& b = NSBundle::mainBundle();
  const auto& o = a.em(0, "o que ler do bundle");
  if (o == "identificador") {
    transcrever("bundle", "identificador " + b.bundleIdentifier().value_or("(nenhum)"));
  } else if (o == "info") {
    a.exigir(2, 2, uso);
    auto v = b.objectForInfoDictionaryKey(a.palavras()[1]);
    transcrever("bundle", a.palavras()[1] + " = " + (v ? descricaoDe(*v) : "ausente"));
  } else if (o == "localizacoes") {
    std::string preferidas;
    // Each language brings its own leading space, which is why the label below ends right after
    // the colon.
    for (const auto& l : b.preferredLocalizations()) preferidas += " " + l;
    transcrever("bundle", "localizações preferidas:" + preferidas);
  } else if (o == "texto") {
    a.exigir(2, 2, uso);
    transcrever("bundle", "\"" + a.palavras()[1] + "\" -> \"" +
                              b.localizedStringForKey(a.palavras()[1]) + "\"");
  } else if (o == "recurso") {
    a.exigir(3, 4, uso);
    auto url = b.URLForResource(a.palavras()[1], a.palavras()[2], a.opcional(3).value_or(""));
    transcrever("bundle", "recurso " + a.palavras()[1] + "." + a.palavras()[2] + " -> " +
                              (url ? url->path() : "ausente"));
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

void sysctlVerbo(const Argumentos& a) {
  a.exigir(1, 1, "sysctl <nome>");
  const auto& nome = a.palavras()[0];
  size_t tamanho = 0;
  // With a null buffer sysctlbyname only reports the size, which is then used to allocate the
  // buffer for the second call. A nonzero result is transcribed as an unknown name and the
  // scenario goes on.
  if (sysctlbyname(nome.c_str(), nullptr, &tamanho, nullptr, 0) != 0) {
    transcrever("sysctl", nome + ": desconhecido");
    return;
  }
  std::vector<char> buf(tamanho);
  sysctlbyname(nome.c_str(), buf.data(), &tamanho, nullptr, 0);
  if (nome == "sysctl.proc_translated") {
    int32_t v = 0;
    // This value is a binary integer. It is copied out because a char buffer should not be read
    // through an int32_t pointer.
    std::memcpy(&v, buf.data(), sizeof v);
    transcrever("sysctl", nome + " = " + std::to_string(v));
  } else {
    // Other names are shown as text, up to the first NUL byte in the buffer.
    transcrever("sysctl", nome + " = " + std::string(buf.data()));
  }
}

// The help goes to standard error and not through transcrever, so asking for it leaves the
// transcript unchanged.
Registro rAjuda{{"ajuda", "ajuda", "lista os verbos", [](const Argumentos&) {
                   for (const auto& v : verbos()) {
                     std::cerr << "  " << v.uso << "\n      " << v.ajuda << "\n";
                   }
                 }}};
// Does not block here: it only sets the delay before the next scenario line, so the Mac's own
// events can run meanwhile.
Registro rEspera{
    {"espera", "espera <duração>", "deixa o tempo correr (3s, 250ms, 2m)", [](const Argumentos& a) {
       a.exigir(1, 1, "espera <duração>");
       esperarAntesDaProximaLinha(lerDuracao(a.palavras()[0]));
     }}};
// Without a word it transcribes the time with three decimals, "1.500 s" for 1.5; with "modo", the
// main loop's current mode.
Registro rRelogio{{"relogio", "relogio [modo]",
                   "mostra a hora do Mac simulado, ou o modo em que o laço principal roda",
                   [](const Argumentos& a) {
                     a.exigir(0, 1, "relogio [modo]");
                     if (a.palavras().empty()) {
                       transcrever("relogio", emSegundos(agora()));
                       return;
                     }
                     if (a.palavras()[0] != "modo") {
                       throw ErroDeCenario("relogio: esperava 'modo', veio '" + a.palavras()[0] +
                                           "'");
                     }
                     transcrever("relogio", "o laço roda no modo " + modoDoLaco());
                   }}};
// The arguments exclude the verb, so the note starts at word 0. Words are rejoined with single
// spaces, so wider spacing survives only inside quotes.
Registro rNota{{"nota", "nota <texto...>", "põe um comentário na transcrição",
                [](const Argumentos& a) { transcrever("nota", a.restoDesde(0)); }}};
Registro rPref{{"preferencia", "preferencia escreve|le|lista|apaga <domínio> ...",
                "lê e grava preferências (domínios: app, global ou um nome)", preferencia}};
Registro rMac{{"mac", "mac idiomas|usuario|ambiente|sem-ambiente|processo|sistema|modelo|rosetta",
               "ajusta o Mac: idiomas, usuário, ambiente, processo, sistema", macVerbo}};
Registro rArquivo{{"arquivo", "arquivo escreve|mostra|apaga <caminho> ...",
                   "escreve, mostra ou apaga um arquivo no disco do Mac", arquivoVerbo}};
Registro rPasta{
    {"pasta", "pasta lista|cria <caminho>", "lista ou cria uma pasta no disco do Mac", pastaVerbo}};
Registro rBundle{{"bundle", "bundle identificador|info|localizacoes|texto|recurso ...",
                  "lê o bundle principal", bundleVerbo}};
Registro rSysctl{
    {"sysctl", "sysctl <nome>", "lê um valor do sistema (hw.model, ...)", sysctlVerbo}};

}  // namespace
}  // namespace mac_simulado
