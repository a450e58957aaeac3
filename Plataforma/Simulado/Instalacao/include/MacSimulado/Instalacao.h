#pragma once
// Where the program is installed and how many copies of it run: other copies of the application
// beside the program under test, the place its bundle runs from (a disk image, a quarantine
// location, an external disk, the Applications folder, Downloads), the user's Trash, copies of
// bundles and the extended attributes of the disk's files.
//
// Extended attributes are the disk's own: a Mac attribute "com.apple.quarantine" is the real
// attribute "user.com.apple.quarantine" of the file on the Linux disk. When the disk refuses
// such attributes, the Mac says so in the transcript and keeps none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mac_simulado {

// ---- Other copies of the application --------------------------------------------------------
// A copy is a simulated process with the program's bundle identifier, its own pid and the
// bundle location it was opened from. Asked to quit (`terminate`) it quits after `saiApos`
// seconds, or never when that is absent; a forced quit ends it unless `resisteAForca`.
struct OutraCopia {
  std::string caminhoDoBundle;
  std::optional<int32_t> pid;  // the next free one from 600 when absent
  std::optional<double> saiApos = 0.0;
  bool resisteAForca = false;
};
// Starts the copy; returns its pid. Throws ErroDeAplicativo for a taken pid, or when the program
// under test has no bundle identifier.
int32_t abrirOutraCopia(const OutraCopia& copia);
// The copy quits by itself (the user quit it). Throws ErroDeAplicativo when no copy has the pid.
void fecharOutraCopia(int32_t pid);
// The copies that run, with their pids and bundle locations, in launch order.
std::vector<std::string> descreverCopias();

// ---- Where the program's bundle runs from ---------------------------------------------------
// The program's bundle (the main bundle) is opened from `caminhoMac` from now on: a copy of it,
// made for this run outside the Mac's disk, is mounted read-only there, every file and folder of
// it carrying the quarantine attribute unless `quarentena` is false; the bundle's former mount
// goes away. Only while the program has not finished launching, or after it ended. Throws
// ErroDeDisco for a bad path, ErroDeAplicativo when the program runs.
void abrirProgramaDe(const std::string& caminhoMac, bool quarentena = true);
// A real copy of the program's bundle at `caminhoMac` on the disk (an older copy in the
// Applications folder, say), writable, nothing at that path before.
void copiarBundleDoProgramaPara(const std::string& caminhoMac);

// What the scenario makes fail: the next moves to the Trash, the next copies of items, the next
// openings of an application, each with this description (none: they work again).
enum class Falha { lixo, copia, abrir };
void definirFalha(Falha falha, std::optional<std::string> descricao);

// ---- Extended attributes --------------------------------------------------------------------
inline constexpr const char* kAtributoDeQuarentena = "com.apple.quarantine";
// The Mac attributes of the item at the Mac path (names without "user."), in byte order.
std::vector<std::string> atributosDe(const std::string& caminhoMac);
// Whether the disk keeps extended attributes (it is asked once per disk).
bool discoGuardaAtributos();

// The names in the user's Trash, in byte order.
std::vector<std::string> itensNoLixo();

}  // namespace mac_simulado
