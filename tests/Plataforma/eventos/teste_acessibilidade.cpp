// Accessibility, the workspace's applications and the general pasteboard.
#include "Apoio.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/AreaDeTransferencia.h"
#include "MacSimulado/Programa.h"
#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/AppKit/NSWorkspace.h"

using namespace mac;

namespace teste_eventos {
namespace {

using mac_simulado::PapelDoFoco;

class Acessibilidade : public MacLimpo {
 protected:
  void SetUp() override {
    // The base set-up goes first because it brings the Mac back to its start; the permission is
    // then granted on top of that.
    MacLimpo::SetUp();
    mac_simulado::definirPermissaoDeAcessibilidade(true);
  }

  // Reads one attribute with a 0.1 s time-out; the value read is the caller's (Copy).
  static AXError ler(AXUIElementRef elemento, std::string_view atributo,
                     Referencia<CFTypeRef>& valor) {
    AXUIElementSetMessagingTimeout(elemento, 0.1f);
    CFTypeRef lido = nullptr;
    const AXError erro = AXUIElementCopyAttributeValue(elemento, atributo, &lido);
    valor = adotar(lido);
    return erro;
  }
  static AXError ler(const Referencia<AXUIElementRef>& elemento, std::string_view atributo,
                     Referencia<CFTypeRef>& valor) {
    return ler(elemento.get(), atributo, valor);
  }

  static Referencia<AXUIElementRef> finder() {
    return adotar(AXUIElementCreateApplication(mac_simulado::pidDoFinder));
  }

  static Referencia<AXUIElementRef> focadoDoFinder() {
    Referencia<CFTypeRef> valor;
    EXPECT_EQ(ler(finder(), kAXFocusedUIElementAttribute, valor), kAXErrorSuccess);
    EXPECT_EQ(CFGetTypeID(valor.get()), AXUIElementGetTypeID());
    return comoTipo<AXUIElementRef>(valor);
  }
};

TEST_F(Acessibilidade, donoDoTecladoPeloElementoDoSistema) {
  mac_simulado::abrirAplicativo("Senhas", "com.apple.Passwords", 777);
  mac_simulado::darTecladoA("Senhas");
  Referencia<CFTypeRef> valor;
  const auto sistema = adotar(AXUIElementCreateSystemWide());
  ASSERT_EQ(ler(sistema, kAXFocusedApplicationAttribute, valor), kAXErrorSuccess);
  ASSERT_EQ(CFGetTypeID(valor.get()), AXUIElementGetTypeID());
  // A value of another kind is not taken for an element.
  EXPECT_EQ(comoTipo<CFStringRef>(valor), nullptr);
  pid_t pid = 0;
  EXPECT_EQ(AXUIElementGetPid(comoTipo<AXUIElementRef>(valor).get(), &pid), kAXErrorSuccess);
  EXPECT_EQ(pid, 777);
  EXPECT_EQ(AXUIElementGetPid(sistema.get(), &pid), kAXErrorIllegalArgument);

  mac_simulado::tecladoSemDono();
  EXPECT_EQ(ler(sistema, kAXFocusedApplicationAttribute, valor), kAXErrorNoValue);
  EXPECT_EQ(valor, nullptr);
}

TEST_F(Acessibilidade, papelDoElementoFocado) {
  // The table holds plain words; each case's PapelDoFoco is made in the loop.
  struct Caso {
    PapelDoFoco::Tipo tipo;
    const char* papel;
    AXError erro;
    CFTypeID tipoDoValor;  // 0: no value
  };
  const Caso casos[] = {
      {PapelDoFoco::Tipo::papel, "AXTextField", kAXErrorSuccess, CFStringGetTypeID()},
      {PapelDoFoco::Tipo::naoTexto, "", kAXErrorSuccess, CFNumberGetTypeID()},
      {PapelDoFoco::Tipo::semPapel, "", kAXErrorSuccess, 0},
      {PapelDoFoco::Tipo::erro, "", kAXErrorFailure, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.tipo));
    mac_simulado::definirPapelDoFoco("Finder", PapelDoFoco{c.tipo, c.papel});
    Referencia<CFTypeRef> valor;
    EXPECT_EQ(ler(focadoDoFinder(), kAXRoleAttribute, valor), c.erro);
    EXPECT_EQ(CFGetTypeID(valor.get()), c.tipoDoValor);
    if (c.tipoDoValor == CFStringGetTypeID()) {
      EXPECT_EQ(textoDaString(comoTipo<CFStringRef>(valor).get()), "AXTextField");
    }
  }
  mac_simulado::definirPapelDoFoco("Finder", {PapelDoFoco::Tipo::semFoco, ""});
  Referencia<CFTypeRef> valor;
  EXPECT_EQ(ler(finder(), kAXFocusedUIElementAttribute, valor), kAXErrorNoValue);
}

TEST_F(Acessibilidade, quemNaoRespondeCustaOTempoLimiteInteiro) {
  mac_simulado::definirResponde("Finder", false);
  Referencia<CFTypeRef> valor;
  double antes = mac_simulado::agora();
  EXPECT_EQ(ler(adotar(AXUIElementCreateSystemWide()), kAXFocusedApplicationAttribute, valor),
            kAXErrorCannotComplete);
  EXPECT_DOUBLE_EQ(mac_simulado::agora() - antes, double{0.1f});
  // Without a time-out of its own, a request waits the one set on the system-wide element, which
  // holds for the whole process; once that is set back to 0, the system's default.
  const auto doFinder = finder();
  CFTypeRef lido = nullptr;
  antes = mac_simulado::agora();
  EXPECT_EQ(AXUIElementCopyAttributeValue(doFinder.get(), kAXFocusedUIElementAttribute, &lido),
            kAXErrorCannotComplete);
  EXPECT_EQ(lido, nullptr);
  EXPECT_DOUBLE_EQ(mac_simulado::agora() - antes, double{0.1f});
  EXPECT_EQ(AXUIElementSetMessagingTimeout(adotar(AXUIElementCreateSystemWide()).get(), 0),
            kAXErrorSuccess);
  antes = mac_simulado::agora();
  EXPECT_EQ(AXUIElementCopyAttributeValue(doFinder.get(), kAXFocusedUIElementAttribute, &lido),
            kAXErrorCannotComplete);
  EXPECT_DOUBLE_EQ(mac_simulado::agora() - antes, 6.0);
  EXPECT_EQ(AXUIElementSetMessagingTimeout(adotar(AXUIElementCreateSystemWide()).get(), -1.0f),
            kAXErrorIllegalArgument);
}

TEST_F(Acessibilidade, semPermissaoTudoFalhaEOPedidoAparece) {
  mac_simulado::definirPermissaoDeAcessibilidade(false);
  EXPECT_FALSE(AXIsProcessTrusted());
  Referencia<CFTypeRef> valor;
  EXPECT_EQ(ler(adotar(AXUIElementCreateSystemWide()), kAXFocusedApplicationAttribute, valor),
            kAXErrorAPIDisabled);
  EXPECT_FALSE(AXIsProcessTrustedWithOptions({}));
  EXPECT_EQ(mac_simulado::pedidosDePermissaoMostrados(), 0);
  EXPECT_FALSE(AXIsProcessTrustedWithOptions({{kAXTrustedCheckOptionPrompt, true}}));
  EXPECT_EQ(mac_simulado::pedidosDePermissaoMostrados(), 1);
  EXPECT_TRUE(transcreveu("acessibilidade: o sistema mostrou o pedido de permissão"));
  // Shown once for the application: later requests show nothing, until the system forgets it.
  EXPECT_FALSE(AXIsProcessTrustedWithOptions({{kAXTrustedCheckOptionPrompt, true}}));
  EXPECT_EQ(mac_simulado::pedidosDePermissaoMostrados(), 1);
  EXPECT_TRUE(transcreveu("o sistema não mostra o pedido de novo"));
  mac_simulado::esquecerPedidoDePermissao();
  EXPECT_FALSE(AXIsProcessTrustedWithOptions({{kAXTrustedCheckOptionPrompt, true}}));
  EXPECT_EQ(mac_simulado::pedidosDePermissaoMostrados(), 2);
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  EXPECT_TRUE(AXIsProcessTrustedWithOptions({{kAXTrustedCheckOptionPrompt, true}}));
  EXPECT_EQ(mac_simulado::pedidosDePermissaoMostrados(), 2);
}

TEST_F(Acessibilidade, aplicativoDaFrente) {
  auto frente = NSWorkspace::sharedWorkspace().frontmostApplication();
  ASSERT_NE(frente, nullptr);
  EXPECT_EQ(frente->processIdentifier(), mac_simulado::pidDoFinder);
  EXPECT_EQ(frente->bundleIdentifier(), "com.apple.finder");

  // An application may have no bundle identifier, so readers of bundleIdentifier() must expect an
  // empty optional.
  mac_simulado::abrirAplicativo("semBundle", std::nullopt);
  mac_simulado::trazerParaFrente("semBundle");
  frente = NSWorkspace::sharedWorkspace().frontmostApplication();
  ASSERT_NE(frente, nullptr);
  EXPECT_EQ(frente->bundleIdentifier(), std::nullopt);
  // Bringing an application to the front gives it the keyboard as well.
  EXPECT_EQ(mac_simulado::donoDoTeclado(), frente->processIdentifier());
  mac_simulado::fecharAplicativo("semBundle");
  // The object outlives the application it describes and reports that it ended. No other
  // application moves up, so the front one is null until something is brought forward.
  EXPECT_TRUE(frente->isTerminated());
  EXPECT_EQ(NSWorkspace::sharedWorkspace().frontmostApplication(), nullptr);

  // The misuses that throw: a name already open, a pid already taken, closing the Finder, and a
  // name that isn't open.
  EXPECT_THROW(mac_simulado::abrirAplicativo("Finder", std::nullopt),
               mac_simulado::ErroDeAplicativo);
  EXPECT_THROW(mac_simulado::abrirAplicativo("Outro", std::nullopt, mac_simulado::pidDoFinder),
               mac_simulado::ErroDeAplicativo);
  EXPECT_THROW(mac_simulado::fecharAplicativo("Finder"), mac_simulado::ErroDeAplicativo);
  EXPECT_THROW(mac_simulado::trazerParaFrente("Ninguém"), mac_simulado::ErroDeAplicativo);
}

TEST_F(Acessibilidade, areaDeTransferenciaContaCadaTroca) {
  auto& area = NSPasteboard::generalPasteboard();
  // Counts are compared with this starting value, so the test doesn't depend on what it is.
  NSInteger inicio = area.changeCount();
  EXPECT_EQ(area.readFileURLs(), std::nullopt);

  mac_simulado::escreverArquivosNaArea({"/Users/ana/a.txt", "/Users/ana/b.txt"});
  EXPECT_EQ(area.changeCount(), inicio + 1);
  ASSERT_TRUE(area.readFileURLs().has_value());
  EXPECT_EQ(area.readFileURLs()->size(), 2u);
  // A write replaces the whole contents: files leave no string to read, and the text written next
  // leaves no files. A watcher can therefore rely on changeCount() going up by one at each of
  // these writes.
  EXPECT_EQ(area.stringForType(NSPasteboardTypeString), std::nullopt);

  mac_simulado::escreverTextoNaArea("olá");
  EXPECT_EQ(area.changeCount(), inicio + 2);
  EXPECT_EQ(area.readFileURLs(), std::nullopt);
  EXPECT_EQ(area.stringForType(NSPasteboardTypeString), "olá");
}

// As a Mac keeps what the user granted in its privacy database, the permission stays with the
// disk: a new process of the program on a Mac started again on the same disk is trusted as it
// was, the system's request stays shown, and each application has its own entry. A database
// that cannot be read is reported, put aside and taken for none.
TEST_F(Acessibilidade, APermissaoFicaComODisco) {
  namespace fs = std::filesystem;
  const fs::path pasta =
      fs::temp_directory_path() / ("tondix-privacidade-" + std::to_string(::getpid()));
  const std::string banco = "Library/Application Support/com.apple.TCC/Acessibilidade.plist";
  // The Mac starts again on the same disk; the test's process is the program's, running.
  auto macDeNovo = [&pasta] {
    mac_simulado::reiniciarMac();
    mac_simulado::usarDisco(pasta);
    mac_simulado::encerrarPrograma();
  };
  macDeNovo();
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  EXPECT_TRUE(AXIsProcessTrustedWithOptions({{kAXTrustedCheckOptionPrompt, PropertyList(true)}}));

  macDeNovo();
  EXPECT_FALSE(AXIsProcessTrusted());  // read by a process of the program as it starts
  mac_simulado::abrirPrograma();
  EXPECT_TRUE(AXIsProcessTrusted());

  // Withdrawn, the request already shown: both are kept.
  mac_simulado::definirPermissaoDeAcessibilidade(false);
  AXIsProcessTrustedWithOptions({{kAXTrustedCheckOptionPrompt, PropertyList(true)}});
  macDeNovo();
  mac_simulado::abrirPrograma();
  EXPECT_FALSE(AXIsProcessTrusted());
  const int antes = mac_simulado::pedidosDePermissaoMostrados();
  AXIsProcessTrustedWithOptions({{kAXTrustedCheckOptionPrompt, PropertyList(true)}});
  EXPECT_EQ(mac_simulado::pedidosDePermissaoMostrados(), antes);

  // Another program's entry is its own.
  mac_simulado::definirNomeDoProcesso("outro-programa");
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  macDeNovo();
  mac_simulado::abrirPrograma();
  EXPECT_FALSE(AXIsProcessTrusted());

  // A database that cannot be read: the next grant starts a new one.
  std::ofstream(pasta / banco) << "não é uma lista";
  macDeNovo();
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  mac_simulado::abrirPrograma();
  EXPECT_TRUE(AXIsProcessTrusted());
  EXPECT_TRUE(fs::exists(pasta / (banco + ".corrompido")));
  const auto linhas = mac_simulado::linhasDaTranscricao();
  EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const std::string& l) {
    return l.find("banco de privacidade ilegível") != std::string::npos;
  }));

  mac_simulado::reiniciarMac();
  fs::remove_all(pasta);
}

}  // namespace
}  // namespace teste_eventos
