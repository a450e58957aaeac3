// The offer to send the crash report that macOS left about the previous run.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <limits>

#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/AppKit/NSApplication.h"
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

// Whether the text begins with a character of Unicode's numeric kinds (a digit, a letter
// number, another number).
bool comecaComNumero(const std::string& texto) {
  if (texto.empty()) return false;
  int32_t i = 0;
  UChar32 c = 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(texto.data());
  U8_NEXT(bytes, i, static_cast<int32_t>(texto.size()), c);
  if (c < 0) return false;
  auto tipo = u_charType(c);
  return tipo == U_DECIMAL_DIGIT_NUMBER || tipo == U_LETTER_NUMBER || tipo == U_OTHER_NUMBER;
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
  for (const auto& [nomeDaVariavel, valor] : NSProcessInfo::processInfo().environment()) {
    if (nomeDaVariavel.find("AUTOTESTE") != std::string::npos) return;
  }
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
  if (!visto) {
    // The first run: nothing there now is ever offered, not even a report dated ahead of the
    // clock.
    guardar(todos());
    return;
  }
  auto relatorios = relatoriosDeErro(pasta, nomeDoExecutavel, *visto);
  if (relatorios.empty()) {
    // A stored moment after now is not believed as a bound (a clock set forward and back, a value
    // written by hand: years ahead would silence every report until then). It comes back to the
    // later of now and the newest report there, none of which is offered.
    if (visto->timeIntervalSinceReferenceDate > agora.timeIntervalSinceReferenceDate) {
      guardar(todos(), visto);
    }
    return;
  }
  const NSURL maisNovo = relatorios.back();
  guardar(relatorios);
  registrar(diario(), mensagens::relatorioDeErroEncontrado, maisNovo.lastPathComponent());
  UmAlertaPorVez::mostrar(UmAlertaPorVez::Tipo::alerta, [maisNovo] { oferecer(maisNovo); });
}

}  // namespace quenkit::Suporte
