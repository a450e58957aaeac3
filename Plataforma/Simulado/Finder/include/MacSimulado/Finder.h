#pragma once
// The simulated Finder, on the simulated disk. It has windows on folders (the last opened is in
// front), a selection in the front window and a focused element, and it reacts to the keys it
// receives as the real one does:
//   - in the file list (or an element of unknown role): ⌘C puts the selected files' URLs on the
//     pasteboard (at once, after a delay, or never); ⌘V copies the pasteboard's files into the
//     front window's folder (the Desktop without a window); ⌥⌘V moves them there; ⌘X does
//     nothing;
//   - in a text field (renaming a file, the search field) the keys go to the field.
// An item whose name is already taken in the folder waits for the Finder's dialog (keep both,
// stop or replace, with "apply to all" when several clash); the others go at once. A copy
// pasted into its own folder is named with the Mac's word for copy ("nota copy.txt",
// "nota cópia.txt"). Nothing is overwritten: a replaced item goes to the user's Trash
// (~/.Trash). A move that fails leaves its source where it was. Folders mounted on
// the disk are read-only: nothing is copied into them nor moved out of them.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Plataforma/CoreGraphics.h"

using namespace mac;

namespace mac_simulado {

// A Finder request that cannot be met (a folder or a file that does not exist). Nothing has
// changed when it is thrown.
struct ErroDoFinder : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Opens a window on the folder (Mac path) in front; a window already on it comes to the front.
void abrirJanelaDoFinder(const std::string& pasta);
// The front window goes to another folder; its selection is emptied.
void irParaPasta(const std::string& pasta);
// Selects these names in the front window's folder (nothing for an empty list).
void selecionarNoFinder(const std::vector<std::string>& nomes);
std::optional<std::string> pastaDaFrente();
std::vector<std::string> selecaoDoFinder();

// A window of the Finder as the screen shows it: its folder, the names selected in it and its
// frame in screen points (origin at the bottom-left, as windows' frames are). A new window opens
// 760 × 440 points, a step right of and below the front one, inside the screen's free area; it
// keeps its frame when it goes to another folder or comes to the front.
struct JanelaDoFinder {
  std::string pasta;
  std::vector<std::string> selecao;
  CGRect moldura;
};
// The Finder's windows, from the back to the front, as they are (a window whose folder has gone
// is still there until the Finder next acts).
std::vector<JanelaDoFinder> janelasDoFinder();

// An item of a window's list, as the Finder shows it in the Mac's language (Portuguese when its
// first language is, English otherwise).
struct ItemDaJanela {
  enum class Icone { pasta, documento, aplicativo };
  std::string nome;         // as shown: a known folder under its local name ("Mesa")
  std::string nomeNoDisco;  // as spelt on the disk ("Desktop")
  Icone icone = Icone::documento;
  std::string tipo;                  // "Pasta", "Documento PDF", "Aplicativo", ...
  std::string tamanho;               // "Zero bytes", "25 bytes", "4 KB", "1,2 MB", "--"
  std::optional<double> modificado;  // seconds since 1 January 2001
  bool selecionado = false;
};
// The items of the folder (Mac path) the user sees, sorted by name as the Finder sorts (case
// aside, numbers by value); nothing when it cannot be read. Hidden ones are left out: names
// starting with a dot, the system's folders at the top of the disk ("Volumes", "private", ...)
// and the Library in the user's folder.
std::vector<ItemDaJanela> itensDaPasta(const std::string& pasta);
// The same for a window, its selected items marked.
std::vector<ItemDaJanela> itensDaJanela(const JanelaDoFinder& janela);
// The name the Finder shows for a folder (Mac path): "Mesa" or "Desktop" for the user's Desktop,
// "Aplicativos" or "Applications", ...; the last name of the path for any other.
std::string nomeParaMostrar(const std::string& caminho);
// A modification date (seconds since 2001) as the list shows it, by the Mac's calendar:
// "Hoje às 09:00" / "Today at 9:00 AM", "Ontem às ..." / "Yesterday at ...",
// "16 de dez. de 2026 19:40" / "Dec 16, 2026 at 7:40 PM".
std::string dataParaMostrar(double desde2001);

enum class FocoDoFinder {
  lista,        // the file list (role "AXOutline")
  renomear,     // the field of a file being renamed (role "AXTextField")
  busca,        // the search field (role "AXTextField")
  desconhecido  // an element whose role cannot be read
};
void definirFocoDoFinder(FocoDoFinder foco);

// How the Finder answers ⌘C in the file list.
enum class CopiaDoFinder { imediata, atrasada, nunca };
void definirCopiaDoFinder(CopiaDoFinder copia, double atraso = 0);

// What ⌘V and ⌥⌘V do, on their own: copy or move the items (Mac paths) into the folder.
// Returns the new Mac paths of the items that were copied or moved. Each copy and move is
// written to the transcript.
std::vector<std::string> copiarItens(const std::vector<std::string>& itens,
                                     const std::string& pasta);
std::vector<std::string> moverItens(const std::vector<std::string>& itens,
                                    const std::string& pasta);

// The Finder's dialog about a name clash, while it waits for an answer: the item being copied
// or moved (Mac path), the folder it goes to, the name taken there, and how many clashes of that
// paste are still to be answered, this one included ("apply to all" shows when more than one).
// While it is up it is the Finder's key window: ⌘C, ⌘V, ⌥⌘V and ⌘X reach it and do nothing, and
// copiarItens and moverItens throw ErroDoFinder.
struct DialogoDoFinder {
  bool mover = false;
  std::string item;
  std::string destino;
  std::string nome;
  int64_t conflitos = 0;
  bool operator==(const DialogoDoFinder&) const = default;
};
std::optional<DialogoDoFinder> dialogoDoFinder();

// The user's answer. Keep both: the item goes under a numbered name ("nota 2.txt", then 3, ...).
// Stop: this item and every later clash of the paste stay where they are. Replace: the item in
// the folder goes to the Trash (numbered there when the name is taken) and the new one takes its
// name. `aTodos` answers every clash left of that paste (only when more than one is left). Returns
// the new Mac paths of the items copied or moved; the next clash, if any, is asked about next.
// Throws ErroDoFinder, changing nothing, when no dialog is up or `aTodos` does not apply.
enum class RespostaDoFinder { manterAmbos, parar, substituir };
std::vector<std::string> responderAoFinder(RespostaDoFinder resposta, bool aTodos = false);

}  // namespace mac_simulado
