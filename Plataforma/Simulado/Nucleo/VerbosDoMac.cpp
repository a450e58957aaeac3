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

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

// Three fixed decimals, so 1.5 gives "1.500 s"; snprintf cuts a longer number to the buffer
// instead of running past it.
std::string emSegundos(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f s", s);
  return buf;
}

// Turns the domain word of a scenario into the name the preference functions take. "-g" and
// "global" give the global domain and "app" the application's own; another name is returned as it
// stands, unless it is empty or would read as a path, such as "a/b" or "..".
std::string dominioDe(const std::string& nome) {
  if (nome == "-g" || nome == "global") return NSGlobalDomain;
  if (nome == "app") return dominioDoAplicativo();
  if (nome.empty() || nome.find('/') != std::string::npos || nome == "." || nome == "..") {
    throw ErroDeCenario("domínio inválido: \"" + nome + "\"");
  }
  return nome;
}

// Builds the value from the words that start at index desde. "texto" and "lista" use every word
// from there on, the first joined with spaces and the second as one string per word; the other
// types read only the word at desde. With "lista a b" the result is an array of two strings.
PropertyList valorDe(const std::string& tipo, const Argumentos& a, std::size_t desde) {
  // Read before the type is looked at, so a missing value is reported as such for every type.
  const std::string& v = a.em(desde, "o valor");
  if (tipo == "bool") {
    if (v == "sim" || v == "true" || v == "YES") return PropertyList(true);
    if (v == "nao" || v == "não" || v == "false" || v == "NO") return PropertyList(false);
    throw ErroDeCenario("Booleano inválido: \"" + v + "\" (sim ou nao)");
  }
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

// The words are the action, domain, key, type and then the value from index 4: "preferencia
// escreve app Nome texto Ana Maria" stores "Ana Maria" under Nome. Domain and value are both
// worked out before escreverChave, so a line with a bad type or number changes no preference.
void preferenciaEscreve(const Argumentos& a) {
  auto dominio = dominioDe(a.palavras()[1]);
  auto valor = valorDe(a.palavras()[3], a, 4);
  try {
    escreverChave(dominio, a.palavras()[2], valor);
  } catch (const ValorRecusado& erro) {
    // The runner reports ErroDeCenario with the file and line, so a refusal is passed on in that
    // form.
    throw ErroDeCenario(std::string("valor recusado: ") + erro.what());
  }
}

// The type is written after the value because two values of different types may have the same
// description. A missing key is a valid answer, "ausente", and does not stop the scenario.
void preferenciaLe(const Argumentos& a) {
  auto dominio = dominioDe(a.palavras()[1]);
  auto dic = lerDominio(dominio);
  auto it = dic.find(a.palavras()[2]);
  transcrever("pref", "le " + dominio + ": " + a.palavras()[2] + " = " +
                          (it == dic.end()
                               ? std::string("ausente")
                               : descricaoDe(it->second) + " (" + nomeDoTipoDe(it->second) + ")"));
}

void preferenciaLista(const Argumentos& a) {
  auto dominio = dominioDe(a.palavras()[1]);
  auto dic = lerDominio(dominio);
  transcrever("pref", "lista " + dominio + ": " + std::to_string(dic.size()) + " chave(s)");
  for (const auto& [k, v] : dic) {
    transcrever("pref", "  " + k + " = " + descricaoDe(v) + " (" + nomeDoTipoDe(v) + ")");
  }
}

void preferenciaApaga(const Argumentos& a) {
  try {
    // Deleting is a write of nullopt through the same function that stores values, so it can be
    // refused in the same way. An invalid domain throws ErroDeCenario, which this catch lets
    // through.
    escreverChave(dominioDe(a.palavras()[1]), a.palavras()[2], std::nullopt);
  } catch (const ValorRecusado& erro) {
    throw ErroDeCenario(std::string("chave recusada: ") + erro.what());
  }
}

// "mac sistema 14.5 [compilação]": two or three numbers joined by dots.
void macSistema(const Argumentos& a) {
  // The changes are made on a copy and assigned at the end, so a version rejected halfway leaves
  // the simulated system as it was.
  Sistema novo = sistema();
  int64_t partes[3] = {0, 0, 0};
  std::size_t n = 0;
  std::string numero;
  const std::string invalida = "versão inválida: \"" + a.palavras()[1] + "\"";
  // The added dot closes the last number, so the loop needs no extra step after it. "14.5" is read
  // as "14.5." and gives 14 and 5, with n at 2 and the third part still 0. "14..5" and "14.5."
  // each produce an empty part and are rejected.
  for (char c : a.palavras()[1] + ".") {
    if (c == '.') {
      if (n >= 3) throw ErroDeCenario(invalida);
      // Each part a number of its own, said of the whole version.
      const bool algarismos = !numero.empty() && numero.size() <= 9 &&
                              numero.find_first_not_of("0123456789") == std::string::npos;
      if (!algarismos) throw ErroDeCenario(invalida);
      // At most nine digits reach this call, so the largest part is 999999999 and the conversion
      // cannot overflow.
      partes[n++] = lerInteiro(numero, "versão");
      numero.clear();
    } else {
      numero += c;
    }
  }
  // A lone "14" ends with n at 1 and is rejected: the minor number is required, the third is not.
  if (n < 2) throw ErroDeCenario(invalida);
  novo.maior = partes[0];
  novo.menor = partes[1];
  novo.correcao = partes[2];
  // Without a build word the copy keeps the build that was set before, even though the version
  // changes.
  if (a.tamanho() == 3) novo.compilacao = a.palavras()[2];
  sistema() = novo;
}

void macProcesso(const Argumentos& a) {
  auto pid = lerInteiro(a.palavras()[1], "pid");
  // The range is checked on the wide integer, before the cast to 32 bits could turn a large number
  // into another pid.
  if (pid <= 0 || pid > INT32_MAX) throw ErroDeCenario("pid inválido");
  definirIdentificadorDoProcesso(static_cast<int32_t>(pid));
  // The name is optional; when the line leaves it out, the current one is not touched.
  if (a.tamanho() == 3) definirNomeDoProcesso(a.palavras()[2]);
}

// Creates the missing parent folders and replaces the whole content of the file. The text is the
// remaining words joined with single spaces, with no line break added at the end.
void arquivoEscreve(const Argumentos& a) {
  auto real = caminhoParaGravar(a.palavras()[1]);
  std::error_code erro;
  // The error code is not examined here: if the folder could not be made, the stream below fails
  // to open and the check after the write reports it.
  fs::create_directories(real.parent_path(), erro);
  std::ofstream saida(real, std::ios::binary | std::ios::trunc);
  saida << a.restoDesde(2);
  if (!saida) throw ErroDeCenario("não foi possível escrever " + a.palavras()[1]);
  // Closing flushes what the stream still holds, so the modification marks come after the last
  // write to the file. The parent folder is marked too, since it may have gained an entry.
  saida.close();
  marcarModificacao(real);
  marcarModificacao(real.parent_path());
  transcrever("disco", "escrito " + a.palavras()[1]);
}

void arquivoMostra(const Argumentos& a) {
  std::ifstream entrada(caminhoReal(a.palavras()[1]), std::ios::binary);
  if (!entrada) throw ErroDeCenario("arquivo não encontrado: " + a.palavras()[1]);
  std::string texto((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  // transcrever writes control characters as escapes, so a file of several lines still takes one
  // transcript line, with \n where each break was.
  transcrever("disco", a.palavras()[1] + ": " + texto);
}

void arquivoApaga(const Argumentos& a) {
  std::error_code erro;
  // With an error code, fs::remove returns false and sets no error when nothing exists at the
  // path. That case is transcribed as "nada a apagar em", while a real failure, such as a folder
  // that is not empty, stops the scenario.
  bool apagou = fs::remove(caminhoParaGravar(a.palavras()[1]), erro);
  if (erro) {
    throw ErroDeCenario("não foi possível apagar " + a.palavras()[1] + ": " + erro.message());
  }
  transcrever("disco", (apagou ? "apagado " : "nada a apagar em ") + a.palavras()[1]);
}

void pastaLista(const Argumentos& a) {
  auto real = caminhoReal(a.palavras()[1]);
  if (!fs::is_directory(real)) throw ErroDeCenario("pasta não encontrada: " + a.palavras()[1]);
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(real)) {
    // Folders get a final slash to tell them from files; it is part of the name when the list is
    // sorted.
    nomes.push_back(e.path().filename().string() + (e.is_directory() ? "/" : ""));
  }
  // directory_iterator gives entries in no specified order, so without the sort the same folder
  // could produce different transcripts.
  std::sort(nomes.begin(), nomes.end());
  std::string lista;
  for (const auto& n : nomes) lista += (lista.empty() ? "" : ", ") + n;
  transcrever("disco", a.palavras()[1] + ": " + (nomes.empty() ? "(vazia)" : lista));
}

void pastaCria(const Argumentos& a) {
  auto real = caminhoParaGravar(a.palavras()[1]);
  std::error_code erro;
  fs::create_directories(real, erro);
  // The result is judged by whether a folder is there, because create_directories returns false
  // without an error for one that already exists. Creating an existing folder therefore succeeds.
  // The second call reuses erro, so the message below carries the reason of whichever step failed.
  if (erro || !fs::is_directory(real, erro)) {
    throw ErroDeCenario("não foi possível criar a pasta " + a.palavras()[1] +
                        (erro ? ": " + erro.message() : std::string()));
  }
  marcarModificacao(real);
  marcarModificacao(real.parent_path());
  transcrever("disco", "pasta criada " + a.palavras()[1]);
}

// Uses the usual two calls of sysctlbyname: the first, with no buffer, asks only for the size, and
// the second fills a buffer of that size. A name the system does not know is transcribed as
// "desconhecido" and the scenario goes on.
void sysctlVerbo(const Argumentos& a) {
  const auto& nome = a.palavras()[0];
  size_t tamanho = 0;
  if (sysctlbyname(nome.c_str(), nullptr, &tamanho, nullptr, 0) != 0) {
    transcrever("sysctl", nome + ": desconhecido");
    return;
  }
  std::vector<char> buf(tamanho);
  sysctlbyname(nome.c_str(), buf.data(), &tamanho, nullptr, 0);
  // This name holds a 32-bit integer, copied out of the bytes with memcpy; the others are printed
  // as text up to the first zero byte.
  if (nome == "sysctl.proc_translated") {
    int32_t v = 0;
    std::memcpy(&v, buf.data(), sizeof v);
    transcrever("sysctl", nome + " = " + std::to_string(v));
  } else {
    transcrever("sysctl", nome + " = " + std::string(buf.data()));
  }
}

Registro rAjuda{{"ajuda", "ajuda", "lista os verbos",
                 [](const Argumentos&) {
                   for (const auto& v : verbos()) {
                     // The help goes to the error output and not through transcrever, so asking
                     // for it leaves the transcript unchanged.
                     std::cerr << "  " << v.uso << "\n      " << v.ajuda << "\n";
                   }
                 },
                 0, 0}};
Registro rEspera{
    {"espera", "espera <duração>", "deixa o tempo correr (3s, 250ms, 2m)",
     [](const Argumentos& a) { esperarAntesDaProximaLinha(lerDuracao(a.palavras()[0])); }, 1, 1}};
Registro rRelogio{{"relogio", "relogio [modo]",
                   "mostra a hora do Mac simulado, ou o modo em que o laço principal roda",
                   [](const Argumentos& a) {
                     if (a.vazio()) {
                       transcrever("relogio", emSegundos(agora()));
                     } else if (a.palavras()[0] == "modo") {
                       transcrever("relogio", "o laço roda no modo " + modoDoLaco());
                     } else {
                       // The count check lets one word through whatever it is; a word other than
                       // "modo" is caught here and answered with the usage.
                       throw ErroDeUso();
                     }
                   },
                   0, 1}};
// No word counts are given, so the defaults of Verbo apply: from zero words to no upper limit.
Registro rNota{{"nota", "nota <texto...>", "põe um comentário na transcrição",
                [](const Argumentos& a) { transcrever("nota", a.restoDesde(0)); }}};
// Where a scenario's own subject begins, after a start-up that other scenarios share: the test
// compares what came before with the shared start-up's transcript (tests/cenarios/<grupo>/comum/
// <começo>.esperado) and only what follows with the scenario's own.
Registro rAssunto{{"assunto", "assunto <começo>",
                   "marca onde começa o assunto do cenário, depois de um começo comum",
                   [](const Argumentos& a) {
                     const auto& nome = a.palavras()[0];
                     // The name is also part of a file name, so it keeps to a small set of
                     // characters: "janela-2" passes, "Janela" and "a/b" do not.
                     const bool simples =
                         std::all_of(nome.begin(), nome.end(), [](unsigned char c) {
                           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
                         });
                     if (!simples) {
                       throw ErroDeCenario(
                           "o nome do começo tem só letras minúsculas, "
                           "algarismos e hífens: " +
                           nome);
                     }
                     transcrever("assunto", "depois do começo " + nome);
                   },
                   1, 1}};
// The counts leave out the action's name, while the handlers' indexes include it. The minimum of 4
// for "escreve" thus covers words 1 to 4, which makes the direct indexing in preferenciaEscreve
// valid.
Registro rPref{
    {.nome = "preferencia",
     .ajuda = "lê e grava preferências (domínios: app, global ou um nome)",
     .acoes = {
         {"escreve", "<domínio> <chave> <tipo> <valor...>", 4, kSemLimite, preferenciaEscreve},
         {"le", "<domínio> <chave>", 2, 2, preferenciaLe},
         {"lista", "<domínio>", 1, 1, preferenciaLista},
         {"apaga", "<domínio> <chave>", 2, 2, preferenciaApaga},
     }}};
Registro rMac{{.nome = "mac",
               .ajuda = "ajusta o Mac: idiomas, usuário, ambiente, processo, sistema, disco",
               .acoes = {
                   {"idiomas", "<código>...", 1, kSemLimite,
                    [](const Argumentos& a) {
                      // Skips the action's name at index 0 and keeps the languages in the order
                      // written.
                      definirIdiomasDoMac({a.palavras().begin() + 1, a.palavras().end()});
                    }},
                   {"usuario", "<nome>", 1, 1, comErrosDe<ErroDeDisco>([](const Argumentos& a) {
                      definirUsuario(a.palavras()[1]);
                      transcrever("mac", "usuário " + a.palavras()[1]);
                    })},
                   {"ambiente", "<NOME>=<valor>", 1, 1,
                    [](const Argumentos& a) {
                      const auto& texto = a.palavras()[1];
                      // Only the first "=" separates, so "A=b=c" sets A to "b=c" and "A=" sets it
                      // to an empty value. A line without "=" or with nothing before it gets the
                      // usage.
                      auto igual = texto.find('=');
                      if (igual == std::string::npos || igual == 0) throw ErroDeUso();
                      definirVariavelDeAmbiente(texto.substr(0, igual), texto.substr(igual + 1));
                    }},
                   {"sem-ambiente", "<NOME>", 1, 1,
                    [](const Argumentos& a) { removerVariavelDeAmbiente(a.palavras()[1]); }},
                   {"processo", "<pid> [nome]", 1, 2, macProcesso},
                   {"sistema", "<maior.menor[.correção]> [compilação]", 1, 2, macSistema},
                   {"modelo", "<nome>", 1, 1,
                    [](const Argumentos& a) { sistema().modelo = a.palavras()[1]; }},
                   {"maiusculas", "distingue|ignora", 1, 1,
                    [](const Argumentos& a) {
                      const auto& v = a.palavras()[1];
                      // Checked before anything is set, so a misspelt word is not taken as
                      // "ignora" by the comparison below.
                      if (v != "distingue" && v != "ignora") throw ErroDeUso();
                      definirDistincaoDeMaiusculas(v == "distingue");
                      transcrever("disco", v == "distingue"
                                               ? "volume sensível a maiúsculas e minúsculas"
                                               : "volume que não distingue maiúsculas de "
                                                 "minúsculas (o padrão do Mac)");
                    }},
                   {"rosetta", "sim|nao", 1, 1,
                    [](const Argumentos& a) {
                      const auto& v = a.palavras()[1];
                      if (v != "sim" && v != "nao") throw ErroDeUso();
                      // Stored as the number 1 or 0, and straight into the shared system, since
                      // the word has already been checked.
                      sistema().traduzido = v == "sim" ? 1 : 0;
                    }},
               }}};
// comErrosDe turns an ErroDeDisco from the path functions into an ErroDeCenario. The ErroDeCenario
// that the handlers throw themselves is not an ErroDeDisco and is thrown on unchanged.
Registro rArquivo{{.nome = "arquivo",
                   .ajuda = "escreve, mostra ou apaga um arquivo no disco do Mac",
                   .acoes = {
                       {"escreve", "<caminho> <texto...>", 2, kSemLimite,
                        comErrosDe<ErroDeDisco>(arquivoEscreve)},
                       {"mostra", "<caminho>", 1, 1, comErrosDe<ErroDeDisco>(arquivoMostra)},
                       {"apaga", "<caminho>", 1, 1, comErrosDe<ErroDeDisco>(arquivoApaga)},
                   }}};
Registro rPasta{{.nome = "pasta",
                 .ajuda = "lista ou cria uma pasta no disco do Mac",
                 .acoes = {
                     {"lista", "<caminho>", 1, 1, comErrosDe<ErroDeDisco>(pastaLista)},
                     {"cria", "<caminho>", 1, 1, comErrosDe<ErroDeDisco>(pastaCria)},
                 }}};
// These actions only read. A missing identifier, key or resource is transcribed as an answer, so a
// scenario can show that something is absent.
Registro rBundle{
    {.nome = "bundle",
     .ajuda = "lê o bundle principal",
     .acoes = {
         {"identificador", "", 0, 0,
          [](const Argumentos&) {
            transcrever(
                "bundle",
                "identificador " + NSBundle::mainBundle().bundleIdentifier().value_or("(nenhum)"));
          }},
         {"info", "<chave>", 1, 1,
          [](const Argumentos& a) {
            auto v = NSBundle::mainBundle().objectForInfoDictionaryKey(a.palavras()[1]);
            transcrever("bundle", a.palavras()[1] + " = " + (v ? descricaoDe(*v) : "ausente"));
          }},
         {"localizacoes", "", 0, 0,
          [](const Argumentos&) {
            std::string preferidas;
            // Each item brings its own leading space, giving "preferidas: pt en"; with no
            // localization the line ends at the colon.
            for (const auto& l : NSBundle::mainBundle().preferredLocalizations())
              preferidas += " " + l;
            transcrever("bundle", "localizações preferidas:" + preferidas);
          }},
         {"texto", "<chave>", 1, 1,
          [](const Argumentos& a) {
            // Both sides are quoted so that an empty text or spaces at its ends can be seen in the
            // transcript.
            transcrever("bundle",
                        "\"" + a.palavras()[1] + "\" -> \"" +
                            NSBundle::mainBundle().localizedStringForKey(a.palavras()[1]) + "\"");
          }},
         {"recurso", "<nome> <extensão> [subpasta]", 2, 3,
          [](const Argumentos& a) {
            // Index 3 is the optional subfolder; when the line has only name and extension, an
            // empty string is passed for it.
            auto url = NSBundle::mainBundle().URLForResource(a.palavras()[1], a.palavras()[2],
                                                             a.opcional(3).value_or(""));
            transcrever("bundle", "recurso " + a.palavras()[1] + "." + a.palavras()[2] + " -> " +
                                      (url ? url->path() : "ausente"));
          }},
     }}};
Registro rSysctl{
    {"sysctl", "sysctl <nome>", "lê um valor do sistema (hw.model, ...)", sysctlVerbo, 1, 1}};

}  // namespace
}  // namespace mac_simulado
