// Crash reports written as macOS writes them: ~/Library/Logs/DiagnosticReports/<executable>-
// <yyyy-mm-dd-hhmmss>.ips, a one-line JSON header (with "bug_type") followed by the JSON body,
// modified at the crash's moment on the Mac's clock. And the verb that sets a file's date.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

// Carries out two scenario verbs: one writes a crash report into the user's DiagnosticReports
// folder, the other changes a file's modification date. Both hold moments as seconds since 2001,
// the scale of CFAbsoluteTimeGetCurrent, and this constant (11323 days of 86400 seconds) shifts
// them to Unix time for the C library. Both end by stamping the file through carimbar and adding a
// transcript line. Bad input or a disk failure surfaces as ErroDeCenario, and an unknown option as
// ErroDeUso.
constexpr double kDe1970A2001 = 978307200.0;

// Rethrows a disk error as a scenario error, keeping its text.
fs::path noDisco(const std::string& caminho) {
  try {
    return caminhoReal(caminho);
  } catch (const ErroDeDisco& e) {
    throw ErroDeCenario(e.what());
  }
}

// Sets the item's modification time to a moment in seconds since 2001.
void carimbar(const fs::path& real, double desde2001) {
  double unix = desde2001 + kDe1970A2001;
  timespec tempos[2];
  tempos[0].tv_sec = 0;
  // Leaves the access time as it is; tv_sec is ignored with this value.
  tempos[0].tv_nsec = UTIME_OMIT;
  // Rounding down, not towards zero, keeps the nanoseconds non-negative before 1970: -1.25 becomes
  // -2 seconds plus 750000000 nanoseconds.
  tempos[1].tv_sec = static_cast<time_t>(std::floor(unix));
  // utimensat accepts nanoseconds only below 1000000000, and the remainder keeps the value within
  // that bound.
  tempos[1].tv_nsec = static_cast<long>(std::lround((unix - std::floor(unix)) * 1e9) % 1000000000);
  // A symbolic link is stamped itself, not its target.
  if (::utimensat(AT_FDCWD, real.c_str(), tempos, AT_SYMLINK_NOFOLLOW) != 0) {
    throw ErroDeCenario("não foi possível mudar a data de " + real.filename().string());
  }
}

// Formats in UTC whatever the host's time zone: moment 0 with "%Y-%m-%d" gives "2001-01-01".
// Fractions of a second are dropped by rounding down. The result must fit in 64 bytes, terminator
// included.
std::string formatar(double desde2001, const char* formato) {
  auto unix = static_cast<time_t>(std::floor(desde2001 + kDe1970A2001));
  std::tm utc{};
  gmtime_r(&unix, &utc);
  char buf[64];
  std::strftime(buf, sizeof buf, formato, &utc);
  return buf;
}

// How far from now: a duration of the scenario language ("30s", "2m"), or whole hours or days
// ("1h", "3d"), which file dates reach and waits do not.
double lerDesvio(const std::string& texto) {
  // A bare "h" or "d" has no number and falls through to lerDuracao.
  if (texto.size() >= 2 && (texto.back() == 'h' || texto.back() == 'd')) {
    const std::string numero = texto.substr(0, texto.size() - 1);
    // Only one to six plain digits count here, so std::stod cannot fail: "3d" gives 3 × 86400 =
    // 259200 seconds, while "1.5h" is left to lerDuracao.
    if (numero.size() <= 6 &&
        std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::stod(numero) * (texto.back() == 'h' ? 3600 : 86400);
  }
  return lerDuracao(texto);
}

// "agora", "agora-1h", "agora+30s", "agora-2d", or seconds since 2001.
double lerMomento(const std::string& texto) {
  double agoraNoCalendario = CFAbsoluteTimeGetCurrent();
  if (texto == "agora") return agoraNoCalendario;
  // Something must follow the sign: "agora-" has six characters and is therefore read as a number
  // below. With "agora-1h" the offset text starts at index 6 and gives 3600 seconds to subtract.
  if (texto.rfind("agora", 0) == 0 && texto.size() > 6 && (texto[5] == '-' || texto[5] == '+')) {
    double d = lerDesvio(texto.substr(6));
    return texto[5] == '-' ? agoraNoCalendario - d : agoraNoCalendario + d;
  }
  return lerNumero(texto, "momento (agora, agora-1h, agora+30s, agora-2d ou segundos desde 2001)");
}

void relatorioVerbo(const Argumentos& a) {
  const std::string& executavel = a.palavras()[0];
  // The name becomes part of the file name, where a slash would lead into another folder.
  if (executavel.empty() || executavel.find('/') != std::string::npos) {
    throw ErroDeCenario("nome de executável inválido: " + entreAspas(executavel));
  }
  // Held as JSON so that its type survives into the header: "tipo 309" is written as the string
  // "309", "tipo-numero 309" as the number 309.
  nlohmann::json tipo = "309";
  std::optional<std::string> nome;
  double momento = CFAbsoluteTimeGetCurrent();
  // Options come in pairs of key and value, in any order; a repeated key keeps its last value.
  for (std::size_t i = 1; i < a.tamanho(); i += 2) {
    const auto& chave = a.palavras()[i];
    const auto& valor = a.em(i + 1, "o valor");
    if (chave == "tipo") {
      tipo = valor;
    } else if (chave == "tipo-numero") {
      tipo = lerInteiro(valor, "bug_type");
    } else if (chave == "nome") {
      // "." and ".." contain no slash but name the folder itself and its parent, so they are
      // refused by name.
      if (valor.empty() || valor.find('/') != std::string::npos || valor == "." || valor == "..") {
        throw ErroDeCenario("nome de arquivo inválido: " + entreAspas(valor));
      }
      nome = valor;
    } else if (chave == "em") {
      momento = lerMomento(valor);
    } else {
      throw ErroDeUso{};
    }
  }
  // Worked out after the loop, so "em" shapes the default name wherever it stands among the
  // options. For executable X at moment 0 the name is "X-2001-01-01-000000.ips".
  std::string arquivo =
      nome.value_or(executavel + "-" + formatar(momento, "%Y-%m-%d-%H%M%S") + ".ips");
  std::string caminho = pastaPessoal() + "/Library/Logs/DiagnosticReports/" + arquivo;
  auto real = noDisco(caminho);

  const auto& s = sistema();
  // A zero third number is left out: 15, 4, 0 reads "macOS 15.4", and 15, 4, 1 reads "macOS
  // 15.4.1".
  std::string versaoDoSistema = "macOS " + std::to_string(s.maior) + "." + std::to_string(s.menor) +
                                (s.correcao ? "." + std::to_string(s.correcao) : "");
  auto& bundle = NSBundle::mainBundle();
  // Reads the running program's own bundle, whichever executable the report names. A key that is
  // missing or not a string gives the fallback.
  auto info = [&bundle](const char* chave, const std::string& senao) {
    auto v = bundle.objectForInfoDictionaryKey(chave);
    return v && v->isString() ? *valorComo<std::string>(*v) : senao;
  };
  // The "+0000" can be fixed text because formatar works in UTC.
  std::string quando = formatar(momento, "%Y-%m-%d %H:%M:%S.00 +0000");
  // A braced list whose entries are all pairs led by a string becomes a JSON object; the same rule
  // shapes the body below, where {1, 0} stays an array. The incident_id takes its last twelve
  // digits from the moment, so equal moments give equal identifiers.
  nlohmann::json cabecalho = {
      {"app_name", executavel},
      {"timestamp", quando},
      {"app_version", info("CFBundleShortVersionString", "1.0")},
      {"slice_uuid", "6f1a7c1e-3c1b-3d0e-9a51-2b7f0d4c8e11"},
      {"build_version", info("CFBundleVersion", "1")},
      {"platform", 1},
      {"bundleID", bundle.bundleIdentifier().value_or(executavel)},
      {"share_with_app_devs", 0},
      {"is_first_party", 0},
      {"bug_type", tipo},
      {"os_version", versaoDoSistema + " (" + s.compilacao + ")"},
      {"roots_installed", 0},
      {"name", executavel},
      {"incident_id", "A1B2C3D4-0000-4000-8000-" + formatar(momento, "%H%M%S%d%m%y")},
  };
  nlohmann::json corpo = {
      {"uptime", 1800},
      {"procRole", "Background"},
      {"version", 2},
      {"userID", 501},
      {"deployVersion", 210},
      {"modelCode", s.modelo},
      {"osVersion", {{"train", versaoDoSistema}, {"build", s.compilacao}, {"releaseType", "User"}}},
      {"captureTime", quando},
      {"pid", NSProcessInfo::processInfo().processIdentifier()},
      {"procName", executavel},
      {"procPath", bundle.executablePath().value_or("/usr/local/bin/" + executavel)},
      {"exception",
       {{"codes", "0x0000000000000001, 0x0000000000000000"},
        {"rawCodes", {1, 0}},
        {"type", "EXC_BREAKPOINT"},
        {"signal", "SIGTRAP"}}},
      {"termination",
       {{"flags", 0},
        {"code", 5},
        {"namespace", "SIGNAL"},
        {"indicator", "Trace/BPT trap: 5"},
        {"byProc", "exc handler"}}},
      {"faultingThread", 0},
      {"threads",
       {{{"triggered", true},
         {"id", 1},
         {"queue", "com.apple.main-thread"},
         {"frames", {{{"imageOffset", 16384}, {"symbol", "main"}, {"imageIndex", 0}}}}}}},
  };
  std::error_code e;
  // The error is not looked at here: without the folder the stream cannot open, and the check
  // after the close reports it.
  fs::create_directories(real.parent_path(), e);
  std::ofstream saida(real, std::ios::binary | std::ios::trunc);
  // The header is dumped without indentation because it must stay on one line, where readers split
  // it from the body.
  saida << cabecalho.dump() << "\n" << corpo.dump(2) << "\n";
  // Closing flushes what is still buffered, so the test that follows also catches a write that
  // fails late. It must also precede the stamping, since a later write would move the date again.
  saida.close();
  if (!saida) throw ErroDeCenario("não foi possível escrever " + caminho);
  carimbar(real, momento);
  transcrever("disco", "relatório de erro " + caminho + " (bug_type " + tipo.dump() + ")");
}

void dataVerbo(const Argumentos& a) {
  const auto& caminho = a.palavras()[0];
  auto real = noDisco(caminho);
  std::error_code e;
  // symlink_status does not follow links, so a link with a missing target is still found, in
  // keeping with carimbar, which stamps the link itself.
  if (!fs::exists(fs::symlink_status(real, e))) {
    throw ErroDeCenario("arquivo não encontrado: " + caminho);
  }
  double momento = lerMomento(a.palavras()[1]);
  carimbar(real, momento);
  transcrever("disco", caminho + " modificado em " + formatar(momento, "%Y-%m-%d %H:%M:%S UTC"));
}

// The limit of nine words is the executable plus four pairs of option and value.
const Registro rRelatorio{{"relatorio-de-erro",
                           "relatorio-de-erro <executável> [tipo <t>] [tipo-numero <n>] [nome "
                           "<arquivo>] [em <momento>]",
                           "o macOS escreve um relatório de erro (.ips) do executável na pasta "
                           "DiagnosticReports do usuário",
                           relatorioVerbo, 1, 9}};
const Registro rData{{"data-do-arquivo", "data-do-arquivo <caminho> <momento>",
                      "muda a data de modificação de um arquivo (agora, agora-1h, agora+30s ou "
                      "segundos desde 2001)",
                      dataVerbo, 2, 2}};

}  // namespace
}  // namespace mac_simulado
