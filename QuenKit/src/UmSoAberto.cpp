/*
 * Closes the other running copies of this application, found by its bundle identifier. Each is
 * first asked to quit, then given a bounded wait, and whatever still runs after that is forced
 * out. Nothing happens outside an "app" bundle, without an identifier, or under an automatic test.
 */
#include "QuenKit/UmSoAberto.h"

#include <set>

#include "Plataforma/AppKit/NSRunningApplication.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace quenkit::UmSoAberto {

// Keeps order and duplicates: with eu 20, {10, 20, 30} gives {10, 30}.
std::vector<int32_t> paraFechar(int32_t eu, const std::vector<int32_t>& abertos) {
  std::vector<int32_t> outros;
  for (int32_t pid : abertos) {
    if (pid != eu) outros.push_back(pid);
  }
  return outros;
}

namespace {

// Only the variable's name counts, case-sensitively: even an empty or "0" value makes this true.
bool emTesteAutomatico() {
  for (const auto& [nome, valor] : NSProcessInfo::processInfo().environment()) {
    if (nome.find("AUTOTESTE") != std::string::npos || nome.find("PROVA") != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

void fecharCopiasAntigas() {
  auto& pacote = NSBundle::mainBundle();
  if (pacote.bundleURL().pathExtension() != "app") return;
  auto identificador = pacote.bundleIdentifier();
  if (!identificador) return;
  if (emTesteAutomatico()) return;

  int32_t eu = NSProcessInfo::processInfo().processIdentifier();
  auto abertos = NSRunningApplication::runningApplicationsWithBundleIdentifier(*identificador);
  std::vector<int32_t> pids;
  for (const auto& app : abertos) pids.push_back(app->processIdentifier());
  auto lista = paraFechar(eu, pids);
  std::set<int32_t> fechar(lista.begin(), lista.end());

  std::vector<std::shared_ptr<NSRunningApplication>> alvos;
  for (const auto& app : abertos) {
    if (fechar.count(app->processIdentifier())) alvos.push_back(app);
  }
  if (alvos.empty()) return;

  // A polite request, which a copy may delay or refuse, hence the wait below.
  for (const auto& alvo : alvos) alvo->terminate();
  auto todosSairam = [&alvos] {
    for (const auto& alvo : alvos) {
      if (!alvo->isTerminated()) return false;
    }
    return true;
  };
  // The wait does not sleep: the main run loop goes on serving in short slices.
  NSDate prazo = NSDate::dateWithTimeIntervalSinceNow(esperaMaxima);
  while (!todosSairam() &&
         NSDate::now().timeIntervalSinceReferenceDate < prazo.timeIntervalSinceReferenceDate) {
    // AppKit refreshes isTerminated through the run loop, so blocking here would leave the answer
    // stale.
    NSRunLoop::currentRunLoop().runUntilDate(NSDate::dateWithTimeIntervalSinceNow(fatiaDaEspera));
  }
  for (const auto& alvo : alvos) {
    if (!alvo->isTerminated()) alvo->forceTerminate();
  }
}

}  // namespace quenkit::UmSoAberto
