// Installing on the simulated Mac: other copies answer quit requests as they were told, the
// Trash renames as the Finder does and loses nothing when it fails, copies are real (with their
// attributes) and leave nothing behind when they fail, xattr works on the files' own
// attributes, and a new instance of the program waits for the running one and launches from
// its new place, its completion handler off the main thread.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "ApoioDosTestes/MacLimpo.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Instalacao.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSRunningApplication.h"
#include "Plataforma/AppKit/NSWorkspace.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace {

namespace fs = std::filesystem;
using mac_simulado::transcreveu;

class Instalacao : public teste_comum::MacLimpo {
 protected:
  void SetUp() override {
    MacLimpo::SetUp();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
  }
  void TearDown() override {
    mac_simulado::definirLancadorDoPrograma(nullptr);
    MacLimpo::TearDown();
  }
  static void escrever(const std::string& caminhoMac, const std::string& texto) {
    auto real = mac_simulado::caminhoParaGravar(caminhoMac);
    fs::create_directories(real.parent_path());
    std::ofstream(real) << texto;
  }
  static std::string ler(const std::string& caminhoMac) {
    std::ifstream entrada(mac_simulado::caminhoReal(caminhoMac));
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
  }
  static std::vector<std::shared_ptr<NSRunningApplication>> copias() {
    return NSRunningApplication::runningApplicationsWithBundleIdentifier("com.quenvo.tondix");
  }
};

mac_simulado::OutraCopia copia(std::string caminho, std::optional<int32_t> pid,
                               std::optional<double> saiApos, bool resiste = false) {
  mac_simulado::OutraCopia c;
  c.caminhoDoBundle = std::move(caminho);
  c.pid = pid;
  c.saiApos = saiApos;
  c.resisteAForca = resiste;
  return c;
}

TEST_F(Instalacao, OutrasCopiasNaOrdemDeLancamentoSaemComoForamMandadas) {
  mac_simulado::abrirOutraCopia(copia("/Applications/Tondix.app", 720, 0.5));
  mac_simulado::abrirOutraCopia(copia("/Volumes/Tondix/Tondix.app", 710, std::nullopt));
  mac_simulado::abrirOutraCopia(copia("/Users/ana/Downloads/Tondix.app", 700, std::nullopt, true));
  auto lista = copias();
  // The program's own process (launched first) and the copies in launch order, not pid order.
  ASSERT_EQ(lista.size(), 4u);
  EXPECT_EQ(lista[0]->processIdentifier(), 501);
  EXPECT_EQ(lista[1]->processIdentifier(), 720);
  EXPECT_EQ(lista[2]->processIdentifier(), 710);
  EXPECT_EQ(lista[3]->processIdentifier(), 700);
  EXPECT_EQ(lista[2]->bundleURL()->path(), "/Volumes/Tondix/Tondix.app");

  EXPECT_TRUE(lista[1]->terminate());
  EXPECT_TRUE(lista[2]->terminate());
  mac_simulado::correrPor(0.4);
  EXPECT_FALSE(lista[1]->isTerminated());
  mac_simulado::correrPor(0.2);
  EXPECT_TRUE(lista[1]->isTerminated());
  EXPECT_FALSE(lista[1]->terminate());  // it has ended: nothing to send
  mac_simulado::correrPor(10);
  EXPECT_FALSE(lista[2]->isTerminated());  // never quits when asked
  EXPECT_TRUE(lista[2]->forceTerminate());
  EXPECT_TRUE(lista[2]->isTerminated());
  EXPECT_TRUE(lista[3]->forceTerminate());
  EXPECT_FALSE(lista[3]->isTerminated());  // survives even that

  // A later copy with a pid used before is another process: the old handle stays ended.
  mac_simulado::abrirOutraCopia(copia("/Applications/Tondix.app", 720, 0.0));
  EXPECT_TRUE(lista[1]->isTerminated());
  EXPECT_EQ(copias().size(), 3u);
  EXPECT_THROW(mac_simulado::abrirOutraCopia(copia("/x/Tondix.app", 720, 0.0)),
               mac_simulado::ErroDeAplicativo);
}

TEST_F(Instalacao, OLixoRenomeiaComoOFinderENaoPerdeNadaQuandoFalha) {
  auto& arquivos = NSFileManager::defaultManager();
  escrever("/Users/ana/Desktop/nota.txt", "primeira");
  NSURL destino;
  ASSERT_TRUE(arquivos.trashItemAtURL(NSURL::fileURLWithPath("/Users/ana/Desktop/nota.txt"),
                                      &destino, nullptr));
  EXPECT_EQ(destino.path(), "/Users/ana/.Trash/nota.txt");
  escrever("/Users/ana/Documents/nota.txt", "segunda");
  ASSERT_TRUE(arquivos.trashItemAtURL(NSURL::fileURLWithPath("/Users/ana/Documents/nota.txt"),
                                      &destino, nullptr));
  EXPECT_EQ(destino.path(), "/Users/ana/.Trash/nota 2.txt");
  EXPECT_EQ(ler("/Users/ana/.Trash/nota.txt"), "primeira");
  EXPECT_EQ(ler("/Users/ana/.Trash/nota 2.txt"), "segunda");
  EXPECT_FALSE(arquivos.fileExistsAtPath("/Users/ana/Documents/nota.txt"));

  struct Caso {
    std::string caminho;
    int64_t codigo;
  };
  escrever("/Users/ana/Desktop/fica.txt", "fica");
  const Caso casos[] = {
      {"/Applications/Tondix.app", NSFileWriteVolumeReadOnlyError},  // the mounted bundle
      {"/Users/ana/Desktop/nada.txt", NSFileNoSuchFileError},
      {"/Users/ana/.Trash/nota.txt", NSFileWriteUnknownError},  // already there
  };
  for (const auto& c : casos) {
    std::optional<NSError> erro;
    EXPECT_FALSE(arquivos.trashItemAtURL(NSURL::fileURLWithPath(c.caminho), nullptr, &erro));
    ASSERT_TRUE(erro) << c.caminho;
    EXPECT_EQ(erro->code(), c.codigo) << c.caminho;
  }
  EXPECT_TRUE(arquivos.fileExistsAtPath("/Applications/Tondix.app/Contents/Info.plist"));
  mac_simulado::definirFalha(mac_simulado::Falha::lixo, "recusado");
  std::optional<NSError> erro;
  EXPECT_FALSE(arquivos.trashItemAtURL(NSURL::fileURLWithPath("/Users/ana/Desktop/fica.txt"),
                                       nullptr, &erro));
  EXPECT_EQ(erro->localizedDescription(), "recusado");
  EXPECT_EQ(ler("/Users/ana/Desktop/fica.txt"), "fica");
  EXPECT_EQ(mac_simulado::itensNoLixo(), (std::vector<std::string>{"nota 2.txt", "nota.txt"}));
}

// A resource value is the item's own: a link is no regular file even when it leads to one, and
// its date is its own. What cannot be read gives false and no value.
TEST_F(Instalacao, ValoresDeRecursoSaoDoProprioItem) {
  escrever("/Users/ana/Desktop/nota.txt", "nota");
  const auto real = mac_simulado::caminhoReal("/Users/ana/Desktop/nota.txt");
  fs::create_directory_symlink(".", real.parent_path() / "pasta-ligada");
  fs::create_symlink("nota.txt", real.parent_path() / "ligacao.txt");
  const auto antes = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(real, antes);

  struct Caso {
    std::optional<NSURL> url;
    NSURLResourceKey chave;
    std::optional<PropertyList> esperado;  // nothing: cannot be read
  };
  const auto arquivo = NSURL::fileURLWithPath("/Users/ana/Desktop/nota.txt");
  const Caso casos[] = {
      {arquivo, NSURLIsRegularFileKey, PropertyList(true)},
      {NSURL::fileURLWithPath("/Users/ana/Desktop"), NSURLIsRegularFileKey, PropertyList(false)},
      {NSURL::fileURLWithPath("/Users/ana/Desktop/ligacao.txt"), NSURLIsRegularFileKey,
       PropertyList(false)},
      {NSURL::fileURLWithPath("/Users/ana/Desktop/pasta-ligada"), NSURLIsRegularFileKey,
       PropertyList(false)},
      {NSURL::fileURLWithPath("/Users/ana/Desktop/nada.txt"), NSURLIsRegularFileKey, std::nullopt},
      {NSURL::fileURLWithPath("/Users/ana/Desktop/nada.txt"), NSURLContentModificationDateKey,
       std::nullopt},
      {NSURL::URLWithString("mailto:suporte@tondix.app"), NSURLIsRegularFileKey, std::nullopt},
      {arquivo, "NSURLChaveQueNaoExiste", std::nullopt},
  };
  for (const auto& c : casos) {
    ASSERT_TRUE(c.url);
    std::optional<PropertyList> valor = PropertyList("sobra");
    EXPECT_EQ(c.url->getResourceValue(&valor, c.chave), c.esperado.has_value())
        << c.url->absoluteString() << " " << c.chave;
    EXPECT_EQ(valor, c.esperado) << c.url->absoluteString() << " " << c.chave;
  }

  // The file's own date, one second apart at most from what the disk keeps; the link's is its
  // own, made now.
  std::optional<PropertyList> data;
  ASSERT_TRUE(arquivo.getResourceValue(&data, NSURLContentModificationDateKey));
  ASSERT_TRUE(data && valorComo<NSDate>(*data));
  std::optional<PropertyList> daLigacao;
  ASSERT_TRUE(NSURL::fileURLWithPath("/Users/ana/Desktop/ligacao.txt")
                  .getResourceValue(&daLigacao, NSURLContentModificationDateKey));
  ASSERT_TRUE(daLigacao && valorComo<NSDate>(*daLigacao));
  EXPECT_GT(valorComo<NSDate>(*daLigacao)->timeIntervalSinceReferenceDate -
                valorComo<NSDate>(*data)->timeIntervalSinceReferenceDate,
            24.0 * 3600 * 399);
}

TEST_F(Instalacao, ACopiaEDeVerdadeComOsAtributosENaoDeixaSobras) {
  if (!mac_simulado::discoGuardaAtributos()) GTEST_SKIP() << "o disco não guarda atributos";
  auto& arquivos = NSFileManager::defaultManager();
  mac_simulado::abrirProgramaDe("/Volumes/Tondix/Tondix.app");
  EXPECT_EQ(NSBundle::mainBundle().bundlePath(), "/Volumes/Tondix/Tondix.app");
  EXPECT_TRUE(mac_simulado::somenteLeitura("/Volumes/Tondix/Tondix.app/Contents"));
  EXPECT_FALSE(arquivos.fileExistsAtPath("/Applications/Tondix.app"));
  auto origem = NSURL::fileURLWithPath("/Volumes/Tondix/Tondix.app");
  auto destino = NSURL::fileURLWithPath("/Applications/Tondix.app");
  ASSERT_TRUE(arquivos.copyItemAtURL(origem, destino, nullptr));
  EXPECT_EQ(ler("/Applications/Tondix.app/Contents/Info.plist"),
            ler("/Volumes/Tondix/Tondix.app/Contents/Info.plist"));
  // The download's quarantine came with the copy, on the real file of the disk.
  auto real = mac_simulado::caminhoReal("/Applications/Tondix.app/Contents/Info.plist");
  EXPECT_GT(::getxattr(real.c_str(), "user.com.apple.quarantine", nullptr, 0), 0);
  EXPECT_EQ(mac_simulado::atributosDe("/Applications/Tondix.app"),
            std::vector<std::string>{"com.apple.quarantine"});

  std::optional<NSError> erro;
  EXPECT_FALSE(arquivos.copyItemAtURL(origem, destino, &erro));  // it exists already
  EXPECT_EQ(erro->code(), NSFileWriteFileExistsError);
  auto outra = NSURL::fileURLWithPath("/Users/ana/Applications/Tondix.app");
  EXPECT_FALSE(arquivos.copyItemAtURL(origem, outra, &erro));  // no such folder
  EXPECT_FALSE(arquivos.copyItemAtURL(
      destino, NSURL::fileURLWithPath("/Volumes/Tondix/Tondix.app/Contents/x.app"), &erro));
  EXPECT_EQ(erro->code(), NSFileWriteVolumeReadOnlyError);
  mac_simulado::definirFalha(mac_simulado::Falha::copia, "sem espaço");
  auto terceira = NSURL::fileURLWithPath("/Users/ana/Desktop/Tondix.app");
  EXPECT_FALSE(arquivos.copyItemAtURL(origem, terceira, &erro));
  EXPECT_FALSE(arquivos.fileExistsAtPath(terceira.path()));
}

TEST_F(Instalacao, OXattrTiraOAtributoDosArquivosDeVerdade) {
  if (!mac_simulado::discoGuardaAtributos()) GTEST_SKIP() << "o disco não guarda atributos";
  mac_simulado::abrirProgramaDe("/Volumes/Tondix/Tondix.app");
  mac_simulado::copiarBundleDoProgramaPara("/Applications/Tondix.app");
  escrever("/Users/ana/Desktop/nota.txt", "nota");
  struct Caso {
    std::vector<std::string> argumentos;
    int status;
  };
  const Caso casos[] = {
      {{"-dr", "com.apple.quarantine", "/Applications/Tondix.app"}, 0},
      {{"-d", "com.apple.quarantine", "/Users/ana/Desktop/nota.txt"}, 1},  // no such xattr
      {{"-rd", "com.apple.quarantine", "/Users/ana/Desktop/nota.txt"}, 0},
      {{"-dr", "com.apple.quarantine", "/Volumes/Tondix/Tondix.app"}, 1},  // read-only
      {{"-d", "com.apple.quarantine", "/Users/ana/nada"}, 1},
      {{"-l", "/Volumes/Tondix/Tondix.app"}, 0},
  };
  for (const auto& c : casos) {
    NSTask tarefa;
    tarefa.setExecutableURL(NSURL::fileURLWithPath("/usr/bin/xattr"));
    tarefa.setArguments(c.argumentos);
    ASSERT_TRUE(tarefa.launchAndReturnError(nullptr)) << c.argumentos.back();
    tarefa.waitUntilExit();
    EXPECT_FALSE(tarefa.isRunning());
    EXPECT_EQ(tarefa.terminationStatus(), c.status) << c.argumentos.back();
  }
  EXPECT_TRUE(mac_simulado::atributosDe("/Applications/Tondix.app/Contents/Info.plist").empty());
  EXPECT_EQ(mac_simulado::atributosDe("/Volumes/Tondix/Tondix.app/Contents/Info.plist"),
            std::vector<std::string>{"com.apple.quarantine"});
  // Bad command lines never start; waiting for a task that never started returns at once.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"-d"}, {"-x", "/Applications"}, {}, {"-d", "com.apple.quarantine"}}) {
    NSTask tarefa;
    tarefa.setExecutableURL(NSURL::fileURLWithPath("/usr/bin/xattr"));
    tarefa.setArguments(args);
    EXPECT_FALSE(tarefa.launchAndReturnError(nullptr));
    tarefa.waitUntilExit();
  }
}

TEST_F(Instalacao, UmaNovaInstanciaEsperaOProcessoAtualEAbreDoLugarNovo) {
  int lancamentos = 0;
  mac_simulado::definirLancadorDoPrograma([&lancamentos] { ++lancamentos; });
  mac_simulado::abrirProgramaDe("/Volumes/Tondix/Tondix.app");
  mac_simulado::copiarBundleDoProgramaPara("/Applications/Tondix.app");
  NSWorkspaceOpenConfiguration configuracao;
  configuracao.createsNewApplicationInstance = true;
  std::shared_ptr<NSRunningApplication> aberto;
  bool naPrincipal = true;
  NSWorkspace::sharedWorkspace().openApplicationAtURL(
      NSURL::fileURLWithPath("/Applications/Tondix.app"), configuracao,
      [&](std::shared_ptr<NSRunningApplication> app, std::optional<NSError> erro) {
        EXPECT_FALSE(erro);
        aberto = app;
        naPrincipal = NSThread::isMainThread();
        // AppKit's work belongs to the main thread: refused here.
        NSApplication::sharedApplication().terminate();
        DispatchQueue::main().async([] { NSApplication::sharedApplication().terminate(); });
      });
  EXPECT_FALSE(aberto);  // the handler runs later, on the platform's queue
  // Meanwhile the new process is among the running applications, waiting.
  ASSERT_EQ(copias().size(), 2u);
  EXPECT_EQ(copias()[1]->bundleURL()->path(), "/Applications/Tondix.app");
  EXPECT_EQ(lancamentos, 0);
  mac_simulado::correrPor(0);
  ASSERT_TRUE(aberto);
  EXPECT_FALSE(naPrincipal);
  EXPECT_TRUE(NSThread::isMainThread());
  EXPECT_TRUE(transcreveu("NSApplication terminate chamado fora da thread principal"));
  EXPECT_EQ(aberto->processIdentifier(), 900);
  mac_simulado::correrPor(0.1);
  // The old process ended on the main queue; the new one launched from /Applications.
  EXPECT_EQ(lancamentos, 1);
  EXPECT_TRUE(mac_simulado::programaRodando());
  EXPECT_EQ(mac_simulado::pidDoPrograma(), 900);
  EXPECT_EQ(NSBundle::mainBundle().bundlePath(), "/Applications/Tondix.app");
  EXPECT_FALSE(aberto->isTerminated());
  ASSERT_EQ(copias().size(), 1u);
  EXPECT_EQ(copias()[0]->processIdentifier(), 900);

  // Failing to open still calls the handler once, with the error.
  mac_simulado::definirFalha(mac_simulado::Falha::abrir, "danificado");
  int chamadas = 0;
  NSWorkspace::sharedWorkspace().openApplicationAtURL(
      NSURL::fileURLWithPath("/Applications/Tondix.app"), configuracao,
      [&](std::shared_ptr<NSRunningApplication> app, std::optional<NSError> erro) {
        ++chamadas;
        EXPECT_FALSE(app);
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->localizedDescription(), "danificado");
      });
  mac_simulado::correrPor(0.1);
  EXPECT_EQ(chamadas, 1);
}

// Launch Services brings a new instance opened with activation forward as it finishes
// launching when the program asked while in front or right after the user's action, whoever is
// in front by then; otherwise, or without activation, the new instance brings nothing forward.
struct CasoDeAtivacaoAoAbrir {
  const char* nomeDoCaso;
  bool naFrente;   // the program is in front (its last interaction long past)
  bool interagiu;  // the user has just interacted with it (it is not in front)
  bool ativa;      // NSWorkspaceOpenConfiguration.activates
  bool vemAFrente;
};

class AtivacaoAoAbrir : public Instalacao,
                        public ::testing::WithParamInterface<CasoDeAtivacaoAoAbrir> {};

TEST_P(AtivacaoAoAbrir, ANovaInstanciaVemAFrenteComAPosicaoDoPrograma) {
  const auto& c = GetParam();
  mac_simulado::definirLancadorDoPrograma([] { mac_simulado::programaLancado(true); });
  mac_simulado::abrirProgramaDe("/Volumes/Tondix/Tondix.app");
  mac_simulado::copiarBundleDoProgramaPara("/Applications/Tondix.app");
  if (c.naFrente) {
    mac_simulado::usuarioInteragiuComOPrograma();
    NSApplication::sharedApplication().activate();
    ASSERT_TRUE(NSApplication::sharedApplication().isActive());
    mac_simulado::correrPor(2);
  }
  if (c.interagiu) mac_simulado::usuarioInteragiuComOPrograma();
  NSWorkspaceOpenConfiguration configuracao;
  configuracao.createsNewApplicationInstance = true;
  configuracao.activates = c.ativa;
  NSWorkspace::sharedWorkspace().openApplicationAtURL(
      NSURL::fileURLWithPath("/Applications/Tondix.app"), configuracao,
      [](std::shared_ptr<NSRunningApplication>, std::optional<NSError>) {
        DispatchQueue::main().async([] { NSApplication::sharedApplication().terminate(); });
      });
  mac_simulado::correrPor(0.1);
  ASSERT_EQ(mac_simulado::pidDoPrograma(), 900);
  auto frente = NSWorkspace::sharedWorkspace().frontmostApplication();
  ASSERT_TRUE(frente);
  EXPECT_EQ(frente->processIdentifier() == 900, c.vemAFrente)
      << frente->localizedName().value_or("?");
  EXPECT_EQ(transcreveu("o sistema o ativa ao terminar de abrir"), c.vemAFrente);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, AtivacaoAoAbrir,
    ::testing::Values(CasoDeAtivacaoAoAbrir{"naFrente", true, false, true, true},
                      CasoDeAtivacaoAoAbrir{"logoAposAAcaoDoUsuario", false, true, true, true},
                      CasoDeAtivacaoAoAbrir{"semNenhumaDasDuas", false, false, true, false},
                      CasoDeAtivacaoAoAbrir{"semActivates", true, true, false, false}),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

}  // namespace
