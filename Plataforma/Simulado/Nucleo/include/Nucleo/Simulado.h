#pragma once
// What the pieces of the simulated Mac share among themselves (not part of the control
// interface).
#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <plist/plist.h>

#include "Comum/ListasDePropriedades.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "Plataforma/PropertyList.h"

using namespace mac;

namespace mac_simulado {

struct EstadoDoMac {
  std::filesystem::path raiz;
  std::string usuario = "ana";
  std::map<std::string, std::filesystem::path> montagens;  // Mac path -> real folder
  std::map<std::string, std::string> ambiente = {{"HOME", "/Users/ana"},
                                                 {"USER", "ana"},
                                                 {"PATH", "/usr/bin:/bin:/usr/sbin:/sbin"},
                                                 {"SHELL", "/bin/zsh"},
                                                 {"TMPDIR", "/private/var/folders/tmp/"}};
  int32_t pid = 501;
  std::string nomeDoProcesso;
  std::vector<std::string> argumentos;
  Sistema sistema;
  bool bundleEscolhido = false;
  std::optional<std::filesystem::path> bundleReal;
  std::string bundleMac;
  // Grows with each new process of the program, which reads its bundle afresh.
  uint64_t geracaoDoBundle = 0;
  // The disk's volume tells upper from lower case in names (not the Mac's default).
  bool distingueMaiusculas = false;
};

EstadoDoMac& estadoDoMac();
// Makes the folders every Mac has, on the disk and in the user's home.
void criarPastasDoMac();

// ---- Property lists ----
// Read, checked and converted as the null backend does (Comum/ListasDePropriedades.h).
using mac_comum::dePlist;
using mac_comum::kProfundidadeMaxima;
using mac_comum::kTamanhoMaximo;
using mac_comum::kValoresMaximos;
using mac_comum::lerListaDePropriedades;
using mac_comum::paraPlist;
using mac_comum::problemaDoTexto;
using mac_comum::problemaDoValor;
// Writes the tree, in the binary format the Mac writes, into a new file beside `arquivo` (a real
// path) and puts it in its place in one step; frees the tree. Why it could not, or nothing.
std::optional<std::string> gravarListaDePropriedades(const std::filesystem::path& arquivo,
                                                     plist_t raiz);

// ---- Preference domains, as property-list files under ~/Library/Preferences ----
// A value or key that cannot be stored; nothing was written.
struct ValorRecusado : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// The domain's values, served from memory while its file stays the same. A file that is not
// there, not a file, or behind a link that leads out of the disk reads as empty; a file the
// user cannot read keeps the values read before; a corrupt one is kept aside and reads as empty.
// Each problem is reported once. Throws ErroDeDisco for an invalid domain name.
const PLDictionary& lerDominio(const std::string& dominio);
// The same, or nothing when the domain has no file of its own to read.
std::optional<PLDictionary> dominioGuardado(const std::string& dominio);
// Writes one key (or removes it, for no value). Throws ErroDeDisco for an invalid domain name
// and ValorRecusado for a value or key that cannot be stored, before touching anything. When
// the file cannot be changed safely (it cannot be read, it is not a file, it lies out of the
// disk, the disk refuses), the Mac reports it, nothing changes, and the result is false.
bool escreverChave(const std::string& dominio, const std::string& chave,
                   const std::optional<PropertyList>& valor);
// The domain the standard user defaults write to: the main bundle's identifier, or the process
// name outside a bundle.
std::string dominioDoAplicativo();
// Forgets every domain read, as a new process would start.
void reiniciarPreferencias();

// Processes of the Mac itself (a shell started by a task): a new identifier, never reused while
// the Mac runs, and whether one still runs.
int32_t novoPid();
bool processoDoMacExiste(int32_t pid);
// The platform's order of launched processes: each launch takes the next number. The program's
// current process has its own.
uint64_t novaOrdemDeLancamento();
uint64_t ordemDeLancamentoDoPrograma();
// The exit status of a process of the Mac that has ended.
std::optional<int> statusDoProcessoDoMac(int32_t pid);

// ---- Running: the options' run, the console and the program's host share these ----
// Lines of a scenario file, one at a time; an error stops the run with the file, the line, the
// reason and exit status 2.
std::unique_ptr<Entrada> entradaDeArquivo(std::string nome, std::istream& fluxo);
// The console's banner (with `guia`, what to type first), then the console itself: libedit in a
// terminal, plain lines otherwise.
std::unique_ptr<Entrada> abrirConsole(std::string_view guia);
// Set by "sair": the input ends after the line; cleared when a new input starts.
bool& saidaPedida();
// The exit status the run ends with.
int statusDaExecucao();

// A notice of the simulated Mac itself (not an application's log): transcript and stderr.
void avisoDoMac(const std::string& texto);

}  // namespace mac_simulado
