#pragma once
// The simulated Finder, on the simulated disk. It has windows on folders (the last opened is in
// front), a selection in the front window and a focused element, and it reacts to the keys it
// receives as the real one does:
//   - in the file list (or an element of unknown role): ⌘C puts the selected files' URLs on the
//     pasteboard (at once, after a delay, or never); ⌘V copies the pasteboard's files into the
//     front window's folder (the Desktop without a window); ⌥⌘V moves them there; ⌘X does
//     nothing;
//   - in a text field (renaming a file, the search field) the keys go to the field.
// A name that already exists is never overwritten: the copy or the moved item gets a numbered
// name ("nota 2.txt"). A move that fails leaves its source where it was. Folders mounted on
// the disk are read-only: nothing is copied into them nor moved out of them.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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

}  // namespace mac_simulado
