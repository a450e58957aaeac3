// The offer to send the crash report that macOS left about the previous run.
#include <algorithm>
#include <limits>
#include <optional>

#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Dispatch.h"
#include "QuenKit/AoAlcance.h"
#include "QuenKit/Diario.h"
#include "QuenKit/Suporte.h"
#include "QuenKit/UmAlertaPorVez.h"

using namespace mac;

namespace quenkit::Suporte {

namespace {

constexpr std::size_t kBytesDaPrimeiraLinha = 4096;

bool terminaCom(const std::string& texto, const std::string& fim) {
  return texto.size() >= fim.size() &&
         texto.compare(texto.size() - fim.size(), fim.size(), fim) == 0;
}

// The first character of UTF-8 text; absent when the text is empty or does not begin with a
// whole, valid UTF-8 sequence.
std::optional<UTF32Char> primeiroCaractere(const std::string& texto) {
  if (texto.empty()) return std::nullopt;
  const auto b0 = static_cast<unsigned char>(texto[0]);
  if (b0 < 0x80) return b0;
  const std::size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
  if (n == 0 || b0 > 0xF4 || texto.size() < n) return std::nullopt;
  UTF32Char c = b0 & (0xFF >> (n + 1));
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(texto[i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode's end are no characters.
  constexpr UTF32Char menor[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < menor[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  return c;
}

// Whether the text begins with a digit, in any script (the Mac's decimal digits).
bool comecaComNumero(const std::string& texto) {
  const auto c = primeiroCaractere(texto);
  return c && CFCharacterSetIsLongCharacterMember(
                  CFCharacterSetGetPredefined(kCFCharacterSetDecimalDigit), *c);
}

void oferecer(const NSURL& relatorio) {
  const auto textos = Textos::atual();
  const auto app = Informacoes::doApp().nome;
  NSAlert alerta;
  alerta.setMessageText(textos.tituloDoAviso(app));
  alerta.setInformativeText(textos.explicacaoDoAviso());
  alerta.addButtonWithTitle(textos.botaoEnviar());
  alerta.addButtonWithTitle(textos.botaoAgoraNao());
  NSApp().activate();
  if (AoAlcance::rodar(alerta) == NSAlertFirstButtonReturn) relatar(relatorio);
}

// The resource values a report is known by, asked for when its folder is listed: when its
// content last changed, and whether it is a regular file. Nothing when they cannot be read.
std::optional<NSDate> dataDoConteudo(const NSURL& url) {
  std::optional<PropertyList> valor;
  if (!url.getResourceValue(&valor, NSURLContentModificationDateKey) || !valor) {
    return std::nullopt;
  }
  if (const auto* data = valorComo<NSDate>(*valor)) return *data;
  return std::nullopt;
}

bool ehArquivoComum(const NSURL& url) {
  std::optional<PropertyList> valor;
  if (!url.getResourceValue(&valor, NSURLIsRegularFileKey) || !valor) return false;
  const auto* comum = valorComo<bool>(*valor);
  return comum && *comum;
}

// Whether this is an automated test run: a variable whose name holds "AUTOTESTE".
bool emTesteAutomatico() {
  for (const auto& [nome, valor] : NSProcessInfo::processInfo().environment()) {
    if (nome.find("AUTOTESTE") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

bool eErro(const NSURL& arquivo) {
  auto leitor = NSFileHandle::fileHandleForReadingFromURL(arquivo);
  if (!leitor) return false;
  auto bytes = leitor->readDataUpToLength(kBytesDaPrimeiraLinha).value_or(PLData{});
  leitor->closeAndReturnError();
  // The first non-empty line, within the bytes read.
  auto inicio = std::find_if(bytes.begin(), bytes.end(), [](uint8_t b) { return b != '\n'; });
  if (inicio == bytes.end()) return false;
  auto fim = std::find(inicio, bytes.end(), static_cast<uint8_t>('\n'));
  auto json = NSJSONSerialization::JSONObjectWithData(PLData(inicio, fim), 0);
  const auto* objeto = json ? valorComo<PLDictionary>(*json) : nullptr;
  if (!objeto) return false;
  auto tipo = objeto->find("bug_type");
  return tipo != objeto->end() && tipo->second.isString() &&
         *valorComo<std::string>(tipo->second) == "309";
}

std::vector<NSURL> relatoriosDeErro(const NSURL& em, const std::string& executavel, NSDate depois) {
  auto entradas =
      NSFileManager::defaultManager()
          .contentsOfDirectoryAtURL(em, {NSURLContentModificationDateKey, NSURLIsRegularFileKey},
                                    NSDirectoryEnumerationSkipsHiddenFiles)
          .value_or(std::vector<NSURL>{});
  const std::string prefixo = executavel + "-";
  std::vector<std::pair<NSURL, NSDate>> achados;
  for (const auto& url : entradas) {
    auto nome = url.lastPathComponent();
    if (nome.rfind(prefixo, 0) != 0 || !terminaCom(nome, ".ips")) continue;
    if (!comecaComNumero(nome.substr(prefixo.size()))) continue;
    // Only regular files: a folder, a link or a pipe named like a report is no report, and
    // opening a pipe could block start-up.
    if (!ehArquivoComum(url)) continue;
    auto data = dataDoConteudo(url);
    if (!data) continue;
    if (data->timeIntervalSinceReferenceDate > depois.timeIntervalSinceReferenceDate &&
        eErro(url)) {
      achados.emplace_back(url, *data);
    }
  }
  std::stable_sort(achados.begin(), achados.end(), [](const auto& a, const auto& b) {
    return a.second.timeIntervalSinceReferenceDate < b.second.timeIntervalSinceReferenceDate;
  });
  std::vector<NSURL> urls;
  for (auto& [url, data] : achados) urls.push_back(std::move(url));
  return urls;
}

void verificarQuedaAnterior(NSUserDefaults& preferencias) {
  auto& bundle = NSBundle::mainBundle();
  if (!terminaCom(bundle.bundlePath(), ".app")) return;
  auto executavel = bundle.executablePath();
  if (!executavel) return;
  const auto nomeDoExecutavel = NSURL::fileURLWithPath(*executavel).lastPathComponent();
  const auto agora = NSDate::now();
  const auto pasta =
      NSURL::fileURLWithPath(NSFileManager::defaultManager().homeDirectoryForCurrentUser().path() +
                             "/Library/Logs/DiagnosticReports");
  // What is stored is the later of now and the newest report's date: a report dated ahead of
  // the clock (a clock set back, a report copied from another Mac) is then offered once, not at
  // every launch until the clock reaches it.
  auto guardar = [&preferencias, &agora](const std::vector<NSURL>& relatorios,
                                         const NSDate* antes = nullptr) {
    NSDate ate = agora;
    if (!relatorios.empty()) {
      if (auto data = dataDoConteudo(relatorios.back());
          data && data->timeIntervalSinceReferenceDate > ate.timeIntervalSinceReferenceDate) {
        ate = *data;
      }
    }
    if (!antes || !(*antes == ate)) preferencias.setObject(PropertyList(ate), chaveVistoAte);
  };

  const auto todos = [&] {
    return relatoriosDeErro(pasta, nomeDoExecutavel,
                            NSDate{-std::numeric_limits<double>::infinity()});
  };

  auto guardada = preferencias.objectForKey(chaveVistoAte);
  const auto* visto = guardada ? valorComo<NSDate>(*guardada) : nullptr;
  // An automated test run neither offers nor stores anything. Asked only when there is something
  // to do: the usual launch (a moment stored, no report since) does nothing either way.
  if (!visto) {
    // The first run: nothing there now is ever offered, not even a report dated ahead of the
    // clock.
    if (!emTesteAutomatico()) guardar(todos());
    return;
  }
  auto relatorios = relatoriosDeErro(pasta, nomeDoExecutavel, *visto);
  if (relatorios.empty()) {
    // A stored moment after now is not believed as a bound (a clock set forward and back, a value
    // written by hand: years ahead would silence every report until then). It comes back to the
    // later of now and the newest report there, none of which is offered.
    if (visto->timeIntervalSinceReferenceDate > agora.timeIntervalSinceReferenceDate &&
        !emTesteAutomatico()) {
      guardar(todos(), visto);
    }
    return;
  }
  if (emTesteAutomatico()) return;
  const NSURL maisNovo = relatorios.back();
  guardar(relatorios);
  registrar(diario(), mensagens::relatorioDeErroEncontrado, maisNovo.lastPathComponent());
  UmAlertaPorVez::mostrar(UmAlertaPorVez::Tipo::alerta, [maisNovo] { oferecer(maisNovo); });
}

}  // namespace quenkit::Suporte
