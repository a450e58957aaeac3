#include "QuenKit/MoverParaAplicativos.h"

#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSWorkspace.h"
#include "Plataforma/Dispatch.h"
#include "QuenKit/AoAlcance.h"
#include "QuenKit/Informacoes.h"
#include "QuenKit/TextosDoKit.h"

using namespace mac;

namespace quenkit {

TextosDoMover TextosDoMover::atual() {
  return TextosDoMover{};
}

std::string TextosDoMover::titulo(const std::string& app) const {
  return formatar(textoDoKit("Mover o %@ para Aplicativos?"), {app});
}

std::string TextosDoMover::explicacao(const std::string& app) const {
  return formatar(textoDoKit("O %@ está abrindo direto do instalador. Na pasta Aplicativos ele "
                             "fica instalado de vez e recebe as atualizações."),
                  {app});
}

std::string TextosDoMover::explicacaoDaFalha(const std::string& app) const {
  return formatar(
      textoDoKit("Arraste o %@ para a pasta Aplicativos na janela do instalador e abra de lá."),
      {app});
}

std::string TextosDoMover::botaoMover() const {
  return textoDoKit("Mover para Aplicativos");
}

std::string TextosDoMover::botaoAgoraNao() const {
  return textoDoKit("Agora não");
}

std::string TextosDoMover::tituloDaFalha() const {
  return textoDoKit("Não deu para mover sozinho");
}

namespace MoverParaAplicativos {

// Gatekeeper runs some quarantined apps from a temporary path that contains /AppTranslocation/,
// and disk images mount under /Volumes/, as external drives do. "/Volumes/Quen/Quen.app" gives
// true, "/Applications/Quen.app" false.
bool precisaMover(const std::string& caminho) {
  return caminho.find("/AppTranslocation/") != std::string::npos ||
         caminho.starts_with("/Volumes/");
}

NSURL destino(const std::string& nomeDoApp) {
  return NSURL::fileURLWithPath("/Applications/" + nomeDoApp);
}

namespace {

// A modal alert would hold up an unattended run. Only the variable's name is tested, so
// AUTOTESTE=0 counts as well.
bool emTesteAutomatico() {
  for (const auto& [nome, valor] : NSProcessInfo::processInfo().environment()) {
    if (nome.find("AUTOTESTE") != std::string::npos || nome == "QUEN_PROVA") return true;
  }
  return false;
}

void mostrarFalha(const TextosDoMover& textos, const std::string& app) {
  NSAlert alerta;
  alerta.setMessageText(textos.tituloDaFalha());
  alerta.setInformativeText(textos.explicacaoDaFalha(app));
  AoAlcance::rodar(alerta);
}

}  // namespace

bool oferecerSePreciso() {
  auto origem = NSBundle::mainBundle().bundleURL();
  if (origem.pathExtension() != "app") return false;
  if (!precisaMover(origem.path())) return false;
  if (emTesteAutomatico()) return false;

  auto textos = TextosDoMover::atual();
  auto app = Informacoes::doApp().nome;
  NSApp().activateIgnoringOtherApps(true);
  NSAlert oferta;
  oferta.setMessageText(textos.titulo(app));
  oferta.setInformativeText(textos.explicacao(app));
  oferta.addButtonWithTitle(textos.botaoMover());
  oferta.addButtonWithTitle(textos.botaoAgoraNao());
  if (AoAlcance::rodar(oferta) != NSAlertFirstButtonReturn) return false;

  auto alvo = destino(origem.lastPathComponent());
  auto& arquivos = NSFileManager::defaultManager();
  if (arquivos.fileExistsAtPath(alvo.path()) && !arquivos.trashItemAtURL(alvo, nullptr, nullptr)) {
    mostrarFalha(textos, app);
    return false;
  }
  if (!arquivos.copyItemAtURL(origem, alvo, nullptr)) {
    mostrarFalha(textos, app);
    return false;
  }

  // The copy keeps the download's quarantine; clearing it spares the user the system's warning
  // when the new copy opens. A command that cannot start is no reason to stop.
  NSTask xattr;
  xattr.setExecutableURL(NSURL::fileURLWithPath("/usr/bin/xattr"));
  xattr.setArguments({"-dr", "com.apple.quarantine", alvo.path()});
  std::optional<NSError> semUso;
  xattr.launchAndReturnError(&semUso);
  xattr.waitUntilExit();

  NSWorkspaceOpenConfiguration configuracao;
  configuracao.createsNewApplicationInstance = true;
  NSWorkspace::sharedWorkspace().openApplicationAtURL(
      alvo, configuracao, [](std::shared_ptr<NSRunningApplication>, std::optional<NSError>) {
        // On the platform's queue: the quit itself belongs to the main thread. Whatever the
        // answer, this copy ends; the new one closes it too when it starts.
        DispatchQueue::main().async([] { NSApp().terminate(); });
      });
  return true;
}

}  // namespace MoverParaAplicativos
}  // namespace quenkit
