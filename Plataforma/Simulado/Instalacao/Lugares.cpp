// Where the program's bundle runs from, copies of it on the disk, opening an application (a new
// instance of the program too), and the failures a scenario can ask for.
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "Aplicativos/AplicativosEmExecucao.h"
#include "FalhasECopiasDeVerdade.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Janelas.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSWorkspace.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

// One slot per Falha, indexed by the enum's value, so the size must grow with the enum. An empty
// slot means the operation works. The array is made on first use and never destroyed, so it stays
// usable during static initialisation and exit.
std::array<std::optional<std::string>, 3>& falhas() {
  static auto& f = *new std::array<std::optional<std::string>, 3>;
  return f;
}

// The copies of the program's bundle that back the places it runs from: real folders outside
// the Mac's disk, made for this run and removed when the program ends (by the process that
// made them).
struct PastaDasOrigens {
  // Stays empty until nova() first needs it; the destructor then has nothing to remove.
  fs::path pasta;
  // A forked child inherits this object; comparing pids keeps the child's exit from deleting
  // folders the parent still uses.
  pid_t dono = 0;
  int proxima = 1;
  ~PastaDasOrigens() {
    if (!pasta.empty() && dono == ::getpid()) {
      // The error_code form keeps a failed removal from throwing out of the destructor.
      std::error_code erro;
      fs::remove_all(pasta, erro);
    }
  }
  // Each call returns a fresh numbered folder (".../1", then ".../2"), so copies with the same
  // bundle name never collide and the one still mounted stays untouched while its successor is
  // made.
  fs::path nova() {
    if (pasta.empty()) {
      std::string modelo = (fs::temp_directory_path() / "mac-simulado-origens-XXXXXX").string();
      // mkdtemp writes the generated name over the X's, so it needs a writable, null-terminated
      // buffer.
      std::vector<char> nome(modelo.begin(), modelo.end());
      nome.push_back('\0');
      if (!::mkdtemp(nome.data())) throw ErroDeDisco("não foi possível criar a pasta das origens");
      pasta = nome.data();
      dono = ::getpid();
    }
    auto p = pasta / std::to_string(proxima++);
    fs::create_directories(p);
    return p;
  }
};

PastaDasOrigens& origens() {
  static PastaDasOrigens o;
  return o;
}

RegistroDeReinicio reinicio([] { falhas() = {}; });

// After abrirProgramaDe this is the copy mounted last, not the bundle the run began with.
fs::path bundleDoPrograma() {
  auto& m = estadoDoMac();
  NSBundle::mainBundle();  // the main bundle is chosen on first use
  if (!m.bundleReal) throw ErroDeAplicativo("o programa sob teste não roda de um bundle");
  return *m.bundleReal;
}

// Running without having finished launching is allowed. The order of the tests matters:
// aplicacaoLancada() creates the next process's application object when one is due, so it is not
// asked after the program has ended.
void exigirProgramaParado() {
  if (programaRodando() && aplicacaoLancada()) {
    throw ErroDeAplicativo(
        "o programa já está aberto: o lugar de onde ele abre só muda antes "
        "de ele abrir ou depois de terminar");
  }
}

std::string nomeDoArquivo(const std::string& caminho) {
  return NSURL::fileURLWithPath(caminho).lastPathComponent();
}

}  // namespace

// Reading a failure does not consume it: it applies to each attempt until definirFalha replaces or
// clears it.
std::optional<std::string> falhaPedida(Falha falha) {
  return falhas()[static_cast<std::size_t>(falha)];
}

void definirFalha(Falha falha, std::optional<std::string> descricao) {
  falhas()[static_cast<std::size_t>(falha)] = std::move(descricao);
}

// The checks and the copy come before the old mount is touched, so an error up to there leaves the
// program's present place as it was.
void abrirProgramaDe(const std::string& caminho, bool quarentena) {
  std::string ponto = normalizarCaminhoMac(caminho);
  if (!ponto.ends_with(".app")) {
    throw ErroDeDisco("o bundle do programa termina em .app: \"" + caminho + "\"");
  }
  exigirProgramaParado();
  auto fonte = bundleDoPrograma();
  auto& m = estadoDoMac();
  std::string antigo = m.bundleMac;
  bool antigoMontado = !antigo.empty() && estaMontado(antigo);
  // Reopening from the same place skips both checks, because the program's own mount is what
  // occupies that path and it is about to be replaced.
  if (!(antigoMontado && mesmoCaminho(antigo, ponto))) {
    if (somenteLeitura(ponto)) throw ErroDeSoLeitura("só leitura: \"" + ponto + "\"");
    std::error_code erro;
    // symlink_status does not follow links, so even a dangling link counts as an existing item.
    if (fs::exists(fs::symlink_status(caminhoReal(ponto), erro))) {
      throw ErroDeDisco("já existe um item em \"" + ponto + "\"");
    }
  }
  auto copia = origens().nova() / nomeDoArquivo(ponto);
  if (auto motivo = copiarDeVerdade(fonte, copia)) {
    throw ErroDeDisco("não foi possível copiar o bundle do programa: " + *motivo);
  }
  // Marked on the backing folder before mounting, so the bundle appears at its new place with the
  // attributes already set.
  if (quarentena) marcarQuarentenaEmTudo(copia);
  // Unmounting must come first: desmontar knows only the path, and when both places are the same
  // it would otherwise hit the new mount.
  if (antigoMontado) desmontar(antigo);
  montar(ponto, copia);
  // From here on the new copy is the source for later copies, with any links in the temporary path
  // resolved.
  m.bundleReal = fs::weakly_canonical(copia);
  m.bundleMac = ponto;
  m.bundleEscolhido = true;
  // Changes even when the path stays the same, so the replacement can be told from the count
  // alone.
  ++m.geracaoDoBundle;
  transcrever("instalacao", "o programa abre de " + ponto + " (só leitura" +
                                (quarentena && discoGuardaAtributos() ? ", em quarentena" : "") +
                                ")");
}

// Unlike abrirProgramaDe, this may run while the program is open: it mounts nothing and leaves the
// program's own place alone. The parent folder must already exist.
void copiarBundleDoProgramaPara(const std::string& caminho) {
  auto fonte = bundleDoPrograma();
  auto destino = caminhoParaGravar(caminho);
  std::error_code erro;
  if (fs::exists(fs::symlink_status(destino, erro))) {
    throw ErroDeDisco("já existe um item em \"" + normalizarCaminhoMac(caminho) + "\"");
  }
  if (!fs::is_directory(destino.parent_path(), erro)) {
    throw ErroDeDisco("a pasta de \"" + normalizarCaminhoMac(caminho) + "\" não existe");
  }
  if (auto motivo = copiarDeVerdade(fonte, destino)) {
    throw ErroDeDisco("não foi possível copiar o bundle do programa: " + *motivo);
  }
  transcrever("instalacao", "uma cópia do programa em " + normalizarCaminhoMac(caminho));
}

namespace {

// An action's handler, run with the disk's and the applications' errors as scenario errors.
const auto naInstalacao = comErrosDe<ErroDeDisco, ErroDeAplicativo>;

// Word 0 is the action itself: in `falha copia "disco cheio"`, word 1 is "copia" and word 2 the
// description. "nenhuma" is reserved for clearing, so it cannot serve as a description.
void definirFalhaPedida(const Argumentos& a) {
  const auto& oQue = a.palavras()[1];
  if (oQue != "lixo" && oQue != "copia" && oQue != "abrir") throw ErroDeUso{};
  Falha f = oQue == "lixo" ? Falha::lixo : oQue == "copia" ? Falha::copia : Falha::abrir;
  const auto& descricao = a.palavras()[2];
  definirFalha(f, descricao == "nenhuma" ? std::nullopt : std::optional<std::string>(descricao));
  transcrever("instalacao", descricao == "nenhuma" ? oQue + " volta a funcionar"
                                                   : oQue + " vai falhar: " + descricao);
}

Registro rInstalacao{
    {.nome = "instalacao",
     .ajuda = "de onde o programa abre (imagem de disco, quarentena, disco externo...), "
              "cópias dele no disco, e o que deve falhar ao instalar",
     .acoes = {
         {"origem", "<caminho.app> [sem-quarentena]", 1, 2, naInstalacao([](const Argumentos& a) {
            // The count includes the action's name: 2 means only the path, which leaves quarantine
            // on, and 3 means the option was given too.
            if (a.tamanho() == 3 && a.palavras()[2] != "sem-quarentena") throw ErroDeUso{};
            abrirProgramaDe(a.palavras()[1], a.tamanho() == 2);
          })},
         {"copia-do-programa", "<caminho.app>", 1, 1,
          naInstalacao([](const Argumentos& a) { copiarBundleDoProgramaPara(a.palavras()[1]); })},
         {"falha", "lixo|copia|abrir <descrição>|nenhuma", 2, 2, definirFalhaPedida},
     }}};

}  // namespace
}  // namespace mac_simulado

using namespace mac_simulado;

// Nothing is returned or thrown here for a failed opening: the outcome goes to the transcript and
// to conclusao, which may be empty.
void NSWorkspace::openApplicationAtURL(
    const NSURL& url, const NSWorkspaceOpenConfiguration& configuracao,
    std::function<void(std::shared_ptr<NSRunningApplication>, std::optional<NSError>)> conclusao) {
  auto concluir = [&conclusao, caminho = url.path()](std::shared_ptr<NSRunningApplication> app,
                                                     std::optional<NSError> erro) {
    if (!conclusao) return;
    // The queued block copies conclusao and the results, since it must not depend on this call's
    // locals.
    rodarNumaFilaDoSistema([conclusao, app, erro, caminho] {
      transcrever("workspace", "a conclusão de abrir " + caminho + " roda numa fila do sistema (" +
                                   (app ? "processo " + std::to_string(app->processIdentifier())
                                        : "erro: " + erro->localizedDescription()) +
                                   ")");
      conclusao(app, erro);
    });
  };
  std::string como = configuracao.createsNewApplicationInstance ? " (nova instância)" : "";
  transcrever("workspace", "abre " + url.path() + como);
  auto falhar = [&](const std::string& descricao) {
    transcrever("workspace", "não abriu " + url.path() + ": " + descricao);
    concluir(nullptr, NSError::errorWithDomain(NSCocoaErrorDomain, NSFileReadNoSuchFileError,
                                               {{NSLocalizedDescriptionKey, descricao}}));
  };
  if (!url.isFileURL()) return falhar("não é uma URL de arquivo");
  // Tested before anything is opened, so a requested failure starts no process.
  if (auto falha = falhaPedida(Falha::abrir)) return falhar(*falha);
  std::string erro;
  if (!configuracao.createsNewApplicationInstance) {
    if (!abrirBundle(url.path(), &erro)) return falhar(erro);
    concluir(aplicativoEmExecucao(esteProcesso()), std::nullopt);
    return;
  }
  auto nova = abrirNovaInstancia(url.path(), &erro);
  if (!nova) return falhar(erro);
  // Without a waiting process there is nothing to add to the table, and the completion receives
  // the current process.
  if (!nova->emEspera) {
    concluir(aplicativoEmExecucao(esteProcesso()), std::nullopt);
    return;
  }
  // The new process is among the running applications from now on; it takes its place when it
  // starts.
  Aplicativo app;
  // The pid, bundle path and launch order belong to the new instance; the name and identifier are
  // taken from this process, as both are the same program.
  app.pid = nova->pid;
  app.nome = esteProcesso().nome;
  app.bundle = NSBundle::mainBundle().bundleIdentifier();
  app.caminhoDoBundle = nova->caminhoDoBundle;
  app.ordemDeLancamento = nova->ordemDeLancamento;
  app.saiApos.reset();
  if (configuracao.activates) app.ativarAoAbrir = ativacaoAoAbrirPeloPrograma();
  // Stored before concluding, so the completion finds the new pid in the table.
  aplicativos().porPid[app.pid] = app;
  concluir(aplicativoEmExecucao(app), std::nullopt);
}
