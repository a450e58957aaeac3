#pragma once
// Setting up and watching the simulated Mac: its disk, its user, its languages, the running
// process's identity and environment, and the main bundle.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mac {
class NSBundle;
}  // namespace mac

namespace mac_simulado {

// A Mac path that cannot be mapped onto the simulated disk (relative, "..", a link that points
// out of the disk, a name the Mac refuses, too long), or a write the disk refuses.
struct ErroDeDisco : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A write into a folder mounted read-only.
struct ErroDeSoLeitura : ErroDeDisco {
  using ErroDeDisco::ErroDeDisco;
};

// ---- Disk -----------------------------------------------------------------------------------
// The simulated Mac's "/" is a real folder. Nothing outside it is read or written, except
// folders mounted read-only into it (the application's bundle, a disk image).
//
// As on the Mac's disks, a name is at most 255 bytes and a path at most 1023; a name holds no
// "/" and no NUL byte; and names are normalisation-insensitive: "café" written precomposed (NFC)
// or decomposed (NFD) is the same name, and a file keeps the spelling it was created with.

constexpr std::size_t kNomeMaximo = 255;
constexpr std::size_t kCaminhoMaximo = 1023;

// Uses `raiz` as the Mac's "/" (created when missing), and lays out the usual folders. It is
// kept after the run.
void usarDisco(const std::filesystem::path& raiz);
// A fresh temporary folder as the Mac's "/" ("<tmp>/mac-simulado-XXXXXX/disco"); returns it. It
// goes away, with whatever is beside it, when another disk takes its place or the program ends.
std::filesystem::path usarDiscoTemporario();
// Keeps the temporary disk after the program ends (the runners' --manter-disco).
void manterDiscoTemporario();
std::filesystem::path raizDoDisco();
// Whether the disk in use is new: made by this run (a temporary disk, or a folder that was not
// there), so that nothing has run on this Mac before.
bool discoNovo();
// Where pictures of the screen go: a real folder outside the Mac's disk, so that they never
// show among the user's files. By default the folder "fotos" beside the disk's folder.
void usarPastaDeFotos(const std::filesystem::path& pasta);
std::filesystem::path pastaDeFotos();
// Sets the modification time of a real file or folder of the disk to the simulated clock's now
// (what the Finder shows as its date), as writing it on the Mac would have; `comoEste` instead
// copies the time of another item (a copy keeps its original's date). Errors are ignored: the
// date is only shown.
void marcarModificacao(const std::filesystem::path& real);
void marcarModificacaoComoEm(const std::filesystem::path& real,
                             const std::filesystem::path& comoEste);
// Where a picture called `nome` goes: that file in the pictures folder, which is made if it is
// missing. Every verb that saves a picture asks here, and its transcript line names the picture
// "fotos/<nome>". Throws ErroDeCenario (MacSimulado/Cenario.h), before making anything, when
// `nome` is not a plain file name (empty, ".", ".." or with a "/").
std::filesystem::path arquivoDeFoto(const std::string& nome);
// Saves the picture `nome` there with `capturar(arquivo, escala, &erro)`, and transcribes
// "tela: captura <oQue> salva em fotos/<nome>" ("captura salva em …" when `oQue` is empty).
// Throws ErroDeCenario for a name as above or when the picture cannot be made.
void salvarFoto(const std::string& nome, double escala, const std::string& oQue,
                const std::function<bool(const std::string&, double, std::string*)>& capturar);
// The Mac path in its one form: absolute, no repeated "/", no "." component, no trailing "/".
// Throws ErroDeDisco for a relative path, "..", a NUL byte, a name or path too long.
std::string normalizarCaminhoMac(const std::string& caminhoMac);
// Throws ErroDeDisco unless `nome` may name a file on the Mac (not empty, ".", "..", no "/" nor
// NUL, at most kNomeMaximo bytes).
void validarNome(const std::string& nome);
// The form under which two spellings of a name are the same name: NFC for valid UTF-8, and
// case-folded unless the volume tells upper from lower case.
std::string chaveDoNome(const std::string& nome);

// How the Mac's disk compares names. As a Mac's startup volume is formatted by default (APFS,
// case-insensitive), "NOTA.TXT" and "nota.txt" are one name, kept as it was first spelled, on a
// host folder that tells them apart; formatted case-sensitive, they are two. Every fresh Mac
// starts case-insensitive; the choice is the run's, not kept with the disk.
void definirDistincaoDeMaiusculas(bool distingue);
bool distingueMaiusculas();
// Whether two Mac paths (normalised) name the same place; whether `caminho` is `pasta` or lies
// under it.
bool mesmoCaminho(const std::string& a, const std::string& b);
bool dentroDaPasta(const std::string& caminho, const std::string& pasta);
// Maps a Mac path ("/Users/ana/Library/Preferences/x.plist") onto the real folder, each name
// that exists with its spelling on the disk. Linear in the path's depth.
std::filesystem::path caminhoReal(const std::string& caminhoMac);
// The one check of every writer (verbs, the Finder, preferences): the real path for writing,
// creating or removing at this Mac path, inside the disk and not in a read-only folder; throws
// ErroDeDisco (ErroDeSoLeitura for a read-only folder) otherwise.
std::filesystem::path caminhoParaGravar(const std::string& caminhoMac);
// The same check for a real path that came from caminhoReal (the preferences' files).
void exigirGravavel(const std::filesystem::path& real);
// Whether the Mac path lies in a folder mounted read-only.
bool somenteLeitura(const std::string& caminhoMac);
// The Mac path of a real path inside the disk or a mount, if it is inside.
std::optional<std::string> caminhoMac(const std::filesystem::path& real);
// Makes a real folder appear at a Mac path, read-only.
void montar(const std::string& caminhoMac, const std::filesystem::path& real);
bool estaMontado(const std::string& caminhoMac);
// Takes the mount at exactly this Mac path away: the path shows what the disk itself holds
// there again (nothing, until something is put there). The real folder is left as it was.
void desmontar(const std::string& caminhoMac);

// ---- The user -------------------------------------------------------------------------------
void definirUsuario(const std::string& nome);
std::string usuario();
std::string pastaPessoal();  // "/Users/<user>"

// The languages a new Mac's user starts with, as its set-up assistant leaves them: every user
// folder made without global preferences gets them, so an application left on "automatic"
// follows a language the Mac has.
inline constexpr const char* idiomasDeUmMacNovo[] = {"pt-BR"};
void darIdiomasAUmMacNovo();
// The Mac's languages, kept where the Mac keeps them: "AppleLanguages" of the global domain.
void definirIdiomasDoMac(const std::vector<std::string>& idiomas);
std::vector<std::string> idiomasDoMac();
// Whether the system speaks Portuguese (the Mac's first language is one); English otherwise.
bool macEmPortugues();

// ---- The running process --------------------------------------------------------------------
void definirVariavelDeAmbiente(const std::string& nome, const std::string& valor);
void removerVariavelDeAmbiente(const std::string& nome);
void definirIdentificadorDoProcesso(int32_t pid);
void definirNomeDoProcesso(const std::string& nome);
void definirArgumentos(const std::vector<std::string>& argumentos);

struct Sistema {
  int64_t maior = 14, menor = 5, correcao = 0;
  std::string compilacao = "23F79";
  std::string modelo = "Mac15,3";
  int32_t traduzido = 0;  // "sysctl.proc_translated": 1 under Rosetta
};
Sistema& sistema();

// ---- The main bundle ------------------------------------------------------------------------
// The bundle folder `real`, mounted at the Mac path `caminhoMac`, becomes the main bundle.
void usarBundlePrincipal(const std::filesystem::path& real,
                         const std::string& caminhoMac = "/Applications/Tondix.app");
// No main bundle: the program runs outside any bundle.
void semBundlePrincipal();
// The bundle folder that holds the running executable (…/X.app/Contents/MacOS/x), if any.
std::optional<std::filesystem::path> bundleDoExecutavel();
// A bundle's name as the Finder, the Dock and System Settings show it: its
// "CFBundleDisplayName", else its "CFBundleName"; nothing when both are missing or empty.
std::optional<std::string> nomeDoBundle(const mac::NSBundle& bundle);
// The running program's name as the Mac shows it: the main bundle's name, else the process's.
std::string nomeDoProprioAplicativo();

// Back to a fresh Mac on a fresh temporary disk, with a virtual clock: for tests. Each piece of
// the simulated Mac registers, with a static RegistroDeReinicio, how it goes back to its start.
void reiniciarMac();

struct RegistroDeReinicio {
  explicit RegistroDeReinicio(std::function<void()> reiniciar);
};

}  // namespace mac_simulado
