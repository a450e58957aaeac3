// Tasks and the program's process: the programs the Mac runs itself, the shell that reopens the
// program once its process is gone, and what ends with that process.
#include "Apoio.h"
#include "MacSimulado/Programa.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace {

using Tarefas = teste_nucleo::MacNovo;
using mac_simulado::transcreveu;

// kill -0 sends no signal and only asks whether the process exists, so the loop polls every 0.1 s
// until process 501 is gone. With sh -c, the first argument after the script becomes $0, which is
// how the bundle path reaches open. The id is written into the text, so it must match the
// program's process id in the tests that launch this.
const std::string kScript =
    "while /bin/kill -0 501 2>/dev/null; do /bin/sleep 0.1; done; /usr/bin/open \"$0\"";

TEST_F(Tarefas, SoOsProgramasConhecidosComOScriptDeReabrirComecam) {
  struct Caso {
    std::string executavel;
    std::vector<std::string> argumentos;
    std::string arquivo;  // the file the error names
  };
  // Each case departs from the launch accepted in the next test: another program, another script,
  // or the wrong arguments. Text added after the script, or $(id) in place of the process id, is
  // enough for a refusal, so a partial match won't do.
  const Caso casos[] = {
      {"/usr/bin/xattr", {"-d", "com.apple.quarantine", "/Applications/Tondix.app"}, "xattr"},
      {"/bin/bash", {"-c", kScript, "/Applications/Tondix.app"}, "bash"},
      {"/bin/sh", {"-c", "rm -rf /", "/Applications/Tondix.app"}, "sh"},
      {"/bin/sh", {"-c", kScript}, "sh"},                                   // no $0
      {"/bin/sh", {"-c", kScript, "/Applications/Tondix.app", "x"}, "sh"},  // one too many
      {"/bin/sh", {kScript, "/Applications/Tondix.app"}, "sh"},             // no -c
      {"/bin/sh", {"-c", kScript + "; rm -rf /", "/Applications/Tondix.app"}, "sh"},
      {"/bin/sh",
       {"-c",
        "while /bin/kill -0 $(id) 2>/dev/null; do /bin/sleep 0.1; done; "
        "/usr/bin/open \"$0\"",
        "/Applications/Tondix.app"},
       "sh"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.executavel + " " + c.argumentos.front());
    NSTask tarefa;
    tarefa.setExecutableURL(NSURL::fileURLWithPath(c.executavel));
    tarefa.setArguments(c.argumentos);
    std::optional<NSError> erro;
    EXPECT_FALSE(tarefa.launchAndReturnError(&erro));
    // Fatal, because the lines below read through the optional.
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->domain(), NSCocoaErrorDomain);
    EXPECT_EQ(erro->code(), NSFileNoSuchFileError);
    EXPECT_EQ(erro->localizedDescription(), "The file “" + c.arquivo + "” doesn’t exist.");
    // A task that never started keeps a process id of 0.
    EXPECT_EQ(tarefa.processIdentifier(), 0);
    EXPECT_FALSE(tarefa.isRunning());
  }
  EXPECT_TRUE(mac_simulado::processosDoMac().empty());
  // Neither an executable nor a place for the error: the launch must still just return false.
  NSTask semExecutavel;
  EXPECT_FALSE(semExecutavel.launchAndReturnError(nullptr));
}

TEST_F(Tarefas, OShellEsperaOProgramaAcabarEAbreOBundleNumProcessoNovo) {
  mac_simulado::usarBundlePrincipal(TONDIX_APP);
  int lancamentos = 0;
  // Stands in for starting the program, so each relaunch is only counted. The lambda holds a
  // reference to the local counter.
  mac_simulado::definirLancadorDoPrograma([&lancamentos] { ++lancamentos; });
  // The script waits for 501 by number; with any other id here it would be watching the wrong
  // process.
  ASSERT_EQ(NSProcessInfo::processInfo().processIdentifier(), 501);

  NSTask tarefa;
  tarefa.setExecutableURL(NSURL::fileURLWithPath("/bin/sh"));
  tarefa.setArguments({"-c", kScript, "/Applications/Tondix.app"});
  std::optional<NSError> erro;
  ASSERT_TRUE(tarefa.launchAndReturnError(&erro));
  EXPECT_FALSE(erro);
  EXPECT_TRUE(tarefa.isRunning());
  // The transcript puts each argument in quotes and escapes the quotes inside it, so "$0" appears
  // there with backslashes.
  EXPECT_TRUE(
      transcreveu("tarefa: lança /bin/sh \"-c\" \"while /bin/kill -0 501 2>/dev/null; do "
                  "/bin/sleep 0.1; done; /usr/bin/open \\\"$0\\\"\" "
                  "\"/Applications/Tondix.app\""));
  // While the program runs, the shell only waits.
  mac_simulado::correrPor(5);
  EXPECT_EQ(lancamentos, 0);
  EXPECT_TRUE(tarefa.isRunning());

  mac_simulado::encerrarPrograma();
  EXPECT_FALSE(mac_simulado::processoExiste(501));
  // One polling interval of the script is enough for the shell to notice that the process has
  // gone, open the bundle and finish.
  mac_simulado::correrPor(0.1);
  EXPECT_EQ(lancamentos, 1);
  EXPECT_FALSE(tarefa.isRunning());
  EXPECT_TRUE(mac_simulado::programaRodando());
  auto novo = NSProcessInfo::processInfo().processIdentifier();
  EXPECT_NE(novo, 501);
  // The shell's process has an id of its own, which the relaunched program must not share.
  EXPECT_NE(novo, tarefa.processIdentifier());
  EXPECT_FALSE(mac_simulado::processoExiste(501));
  // A task launches once.
  EXPECT_FALSE(tarefa.launchAndReturnError(&erro));
}

TEST_F(Tarefas, OQueOProgramaAgendouAcabaComSeuProcesso) {
  std::vector<std::string> rodou;
  DispatchQueue::main().asyncAfter(DispatchTime::now() + 1.0,
                                   [&rodou] { rodou.push_back("fila do programa"); });
  // Due at 0.5 s, 1 s and so on, well within the 5 s run below. The test keeps hold of the timer,
  // so its silence can't be put down to its having been released.
  auto relogio = NSTimer::scheduledTimerWithTimeInterval(
      0.5, true, [&rodou](NSTimer&) { rodou.push_back("timer do programa"); });
  // Scheduled directly on the simulated Mac rather than through the program's queue or timers, so
  // it outlives the process and still runs at 2 s.
  mac_simulado::agendar(2.0, [&rodou] { rodou.push_back("tarefa do Mac"); });
  // Ends the process before the clock moves, so nothing scheduled above has had a chance to run
  // yet.
  mac_simulado::encerrarPrograma();
  mac_simulado::correrPor(5);
  EXPECT_EQ(rodou, std::vector<std::string>{"tarefa do Mac"});
  EXPECT_TRUE(transcreveu("processo: o processo 501 do programa terminou"));
}

TEST_F(Tarefas, SoOBundleDoProgramaAbre) {
  mac_simulado::usarBundlePrincipal(TONDIX_APP);
  int lancamentos = 0;
  mac_simulado::definirLancadorDoPrograma([&lancamentos] { ++lancamentos; });
  mac_simulado::encerrarPrograma();
  std::string erro;
  EXPECT_FALSE(mac_simulado::abrirBundle("/Applications/Nada.app", &erro));
  EXPECT_EQ(erro, "não há aplicativo em \"/Applications/Nada.app\"");
  // Unlike Nada.app, this bundle exists and has an Info.plist, but with another identifier. Its
  // refusal therefore shows that being there isn't enough to be opened.
  teste_nucleo::escreverArquivo(
      mac_simulado::caminhoReal("/Applications/Outro.app/Contents/Info.plist"),
      R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
      R"(<key>CFBundleIdentifier</key><string>com.exemplo.outro</string></dict></plist>)");
  EXPECT_FALSE(mac_simulado::abrirBundle("/Applications/Outro.app", &erro));
  // A refused open must not change which bundle is the main one, nor start anything.
  EXPECT_EQ(NSBundle::mainBundle().bundlePath(), "/Applications/Tondix.app");
  EXPECT_EQ(lancamentos, 0);
  // The trailing slash doesn't stop the path from matching the program's bundle.
  EXPECT_TRUE(mac_simulado::abrirBundle("/Applications/Tondix.app/", &erro));
  EXPECT_EQ(lancamentos, 1);
}

}  // namespace
