// The simulated Finder: windows on real folders of the simulated disk, a selection, a focused
// element, and what it does with ⌘C, ⌘V and ⌥⌘V. It never overwrites a file and never
// deletes the source of a move that failed.
#include "MacSimulado/Finder.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Eventos.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSWorkspace.h"

namespace fs = std::filesystem;

namespace mac_simulado {

namespace {

// The folder is a normalized path of the simulated disk, and the selection holds bare names inside
// it, checked when they were selected; a file may be gone by the time the selection is used.
struct Janela {
  std::string pasta;
  std::vector<std::string> selecao;
};

struct EstadoDoFinder {
  std::vector<Janela> janelas;  // the last one is in front
  FocoDoFinder foco = FocoDoFinder::lista;
  CopiaDoFinder copia = CopiaDoFinder::imediata;
  // Seconds between ⌘C and the copy, meaningful only for CopiaDoFinder::atrasada;
  // definirCopiaDoFinder puts 0 here for the other modes.
  double atraso = 0;
};

// The state is allocated once and never destroyed, so code that runs while the process is ending
// can still reach it.
EstadoDoFinder& finder() {
  static auto& f = *new EstadoDoFinder;
  return f;
}

// "/Users/ana/Desktop/" and "/Users/ana//Desktop" are "/Users/ana/Desktop".
std::string normalizar(const std::string& caminho) {
  std::string r;
  // A slash is dropped when the previous kept character is also one. "." and ".." are not
  // resolved, and the root stays "/" because the trailing slash only goes when something precedes
  // it.
  for (char c : caminho) {
    if (c == '/' && !r.empty() && r.back() == '/') continue;
    r += c;
  }
  if (r.size() > 1 && r.back() == '/') r.pop_back();
  return r;
}

// Expects a normalized path. "/Users/ana" gives "/Users"; "/Users", whose only slash is at 0,
// gives "/", and so does a path without a slash, so climbing with this function ends at the root.
std::string pai(const std::string& caminho) {
  auto barra = caminho.rfind('/');
  return barra == 0 || barra == std::string::npos ? "/" : caminho.substr(0, barra);
}

std::string nomeDe(const std::string& caminho) {
  auto barra = caminho.rfind('/');
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

// The root already ends in a slash, so joining it the usual way would give "//nome", which would
// not compare equal to a normalized path.
std::string juntar(const std::string& pasta, const std::string& nome) {
  return pasta == "/" ? "/" + nome : pasta + "/" + nome;
}

// Turns a simulated path into the real one behind it, and a disk error into ErroDoFinder, so that
// the functions here have a single error type to catch or let through.
fs::path real(const std::string& caminho) {
  try {
    return caminhoReal(caminho);
  } catch (const ErroDeDisco& e) {
    throw ErroDoFinder(e.what());
  }
}

// Returns the normalized path, which callers store and compare as text, or throws when the folder
// does not exist.
std::string pastaExistente(const std::string& pasta) {
  auto p = normalizar(pasta);
  std::error_code erro;
  if (!fs::is_directory(real(p), erro)) throw ErroDoFinder("pasta não encontrada: " + p);
  return p;
}

// Whether the path lies in a folder mounted read-only.
bool soLeitura(const std::string& caminho) {
  // Climbs from the path to the root, so a file deep in a mounted folder is found through its
  // ancestor: "/Volumes/X/a/b" tests itself, then "/Volumes/X/a", "/Volumes/X" and "/Volumes". The
  // root itself is not tested.
  for (std::string p = normalizar(caminho); p != "/"; p = pai(p)) {
    if (estaMontado(p)) return true;
  }
  return false;
}

// A folder counts as inside itself. The character after the prefix must be a slash:
// "/Users/ana/Docs2" starts with "/Users/ana/Docs", but the next character is "2", so it is
// outside.
bool dentroDe(const std::string& caminho, const std::string& pasta) {
  return caminho == pasta ||
         (caminho.size() > pasta.size() && caminho.compare(0, pasta.size(), pasta) == 0 &&
          (pasta == "/" || caminho[pasta.size()] == '/'));
}

// A name not taken in the folder: the name itself, or "nota 2.txt", "nota 3.txt", ...
std::string nomeLivre(const fs::path& pastaReal, const std::string& nome) {
  std::error_code erro;
  // symlink_status looks at the link and not at its target, so a broken link still counts as a
  // taken name.
  if (!fs::exists(fs::symlink_status(pastaReal / nome, erro))) return nome;
  std::string base = nome, extensao;
  auto ponto = nome.rfind('.');
  // The number goes before the last extension: "a.tar.gz" becomes "a.tar 2.gz". A dot at position
  // 0 starts a hidden name and not an extension, so ".perfil" becomes ".perfil 2".
  if (ponto != std::string::npos && ponto > 0) {
    base = nome.substr(0, ponto);
    extensao = nome.substr(ponto);
  }
  for (int n = 2;; ++n) {
    std::string candidato = base + " " + std::to_string(n) + extensao;
    if (!fs::exists(fs::symlink_status(pastaReal / candidato, erro))) return candidato;
  }
}

// The same item twice: the simulated path for comparisons and the transcript, the real one for the
// file operations.
struct Origem {
  std::string mac;
  fs::path real;
};

// The item, if it can be copied or moved from where it is.
std::optional<Origem> origemValida(const std::string& item, const std::string& pasta) {
  // Each refusal is written to the transcript and returned as nullopt, so the caller can skip this
  // item and go on with the rest.
  std::string mac = normalizar(item);
  fs::path r;
  try {
    r = real(mac);
  } catch (const ErroDoFinder& e) {
    transcrever("finder", std::string("não achou ") + mac + ": " + e.what());
    return std::nullopt;
  }
  std::error_code erro;
  if (!fs::exists(fs::symlink_status(r, erro))) {
    transcrever("finder", "não achou " + mac);
    return std::nullopt;
  }
  // Putting "/Users/ana/A" into "/Users/ana/A/B" would make the folder contain itself. A link to a
  // folder is not a directory to symlink_status, so it passes this test.
  if (fs::is_directory(fs::symlink_status(r, erro)) && dentroDe(pasta, mac)) {
    transcrever("finder", "não põe " + mac + " dentro dela mesma");
    return std::nullopt;
  }
  return Origem{mac, r};
}

// The destination must be a free name, as nomeLivre gives, because a failure removes whatever is
// at that path. On failure, motivo receives the system's message.
bool copiarReal(const fs::path& de, const fs::path& para, std::string& motivo) {
  std::error_code erro;
  // copy_symlinks keeps links as links; without overwrite_existing nothing is replaced.
  fs::copy(de, para, fs::copy_options::recursive | fs::copy_options::copy_symlinks, erro);
  if (erro) {
    motivo = erro.message();
    std::error_code ignorado;
    fs::remove_all(para, ignorado);  // a half copy of our own, never the user's file
    return false;
  }
  return true;
}

// Existence is checked when the copy happens and not when the key was pressed, which matters for a
// delayed ⌘C. Items that have vanished are left out, and if none remain the pasteboard keeps its
// previous contents.
void copiarAgora(const std::vector<std::string>& selecao) {
  std::vector<NSURL> urls;
  for (const auto& s : selecao) {
    std::error_code erro;
    fs::path r;
    try {
      r = real(s);
    } catch (const ErroDoFinder&) {
      continue;
    }
    if (fs::exists(fs::symlink_status(r, erro))) urls.push_back(NSURL::fileURLWithPath(s));
  }
  if (urls.empty()) {
    transcrever("finder", "⌘C: a seleção não existe mais, nada copiado");
    return;
  }
  auto& p = NSPasteboard::generalPasteboard();
  p.clearContents();
  p.writeFileURLs(urls);
  transcrever("finder", "⌘C: " + std::to_string(urls.size()) +
                            " item(ns) na área de transferência (contagem " +
                            std::to_string(p.changeCount()) + ")");
}

// Without a window, pasting goes to the Desktop, as if the desktop itself had the focus. The
// folder is only checked later, by copiarItens or moverItens.
std::string pastaDeColar() {
  const auto& f = finder();
  return f.janelas.empty() ? pastaPessoal() + "/Desktop" : f.janelas.back().pasta;
}

std::vector<std::string> itensDaArea() {
  std::vector<std::string> itens;
  if (auto urls = NSPasteboard::generalPasteboard().readFileURLs()) {
    for (const auto& u : *urls) itens.push_back(u.path);
  }
  return itens;
}

// Called only when the focus is one of the two text fields; any value other than renomear reads as
// the search field.
const char* nomeDoCampo(FocoDoFinder foco) {
  return foco == FocoDoFinder::renomear ? "o campo de renomear" : "o campo de busca";
}

}  // namespace

// Drops windows, focus and copy mode together. A delayed ⌘C already scheduled carries its own
// selection and is not cancelled here.
void reiniciarFinder() {
  finder() = EstadoDoFinder{};
}

// The key is looked up by the letter it types in the keyboard layout, not by a fixed code. The
// four modifiers must match exactly, so ⌥⌘V is not taken for ⌘V, while other flags such as Caps
// Lock are ignored.
bool eAtalho(const CGEventRef& evento, const char* letra, CGEventFlags outros) {
  constexpr CGEventFlags relevantes = kCGEventFlagMaskCommand | kCGEventFlagMaskShift |
                                      kCGEventFlagMaskAlternate | kCGEventFlagMaskControl;
  auto tecla = teclaQueDigita(letra, true);
  if (!tecla || tecla->option) return false;
  // If the layout needs Shift to type the letter, Shift becomes part of the expected shortcut.
  CGEventFlags esperadas =
      kCGEventFlagMaskCommand | outros | (tecla->shift ? kCGEventFlagMaskShift : 0);
  return (evento->flags & relevantes) == esperadas && evento->codigo == tecla->codigo;
}

void finderRecebe(const CGEventRef& evento) {
  // Only the key going down acts; otherwise one press would paste twice.
  if (evento->tipo != kCGEventKeyDown) return;
  auto& f = finder();
  bool copiar = eAtalho(evento, "c");
  bool colar = eAtalho(evento, "v");
  bool mover = eAtalho(evento, "v", kCGEventFlagMaskAlternate);
  bool recortar = eAtalho(evento, "x");
  if (!copiar && !colar && !mover && !recortar) return;
  const char* atalho = copiar ? "⌘C" : colar ? "⌘V" : mover ? "⌥⌘V" : "⌘X";

  // In a text field the shortcut edits text, so files must stay untouched. An unknown focus is not
  // stopped here and behaves like the file list.
  if (f.foco == FocoDoFinder::renomear || f.foco == FocoDoFinder::busca) {
    transcrever("finder", std::string(atalho) + " vai para " + nomeDoCampo(f.foco));
    return;
  }
  if (recortar) {
    transcrever("finder", "⌘X não faz nada com arquivos");
    return;
  }
  if (copiar) {
    std::vector<std::string> selecao;
    if (!f.janelas.empty()) {
      for (const auto& nome : f.janelas.back().selecao) {
        selecao.push_back(juntar(f.janelas.back().pasta, nome));
      }
    }
    if (selecao.empty()) {
      transcrever("finder", "⌘C sem seleção, nada copiado");
      return;
    }
    switch (f.copia) {
      case CopiaDoFinder::nunca:
        transcrever("finder", "⌘C não copiou nada (um diálogo está no caminho)");
        return;
      case CopiaDoFinder::imediata:
        copiarAgora(selecao);
        return;
      case CopiaDoFinder::atrasada:
        // The selection is captured by value: the lambda runs after this function has returned,
        // when the front window may already show something else.
        agendar(agora() + f.atraso, [selecao] { copiarAgora(selecao); });
        return;
    }
    return;
  }
  // Only ⌘V and ⌥⌘V get here. Both read the same file list from the pasteboard; what differs is
  // whether the source stays.
  auto itens = itensDaArea();
  if (itens.empty()) {
    transcrever("finder", std::string(atalho) + ": nenhum arquivo na área de transferência");
    return;
  }
  std::string destino = pastaDeColar();
  transcrever("finder", std::string(atalho) + " em " + destino);
  if (colar) {
    copiarItens(itens, destino);
  } else {
    moverItens(itens, destino);
  }
}

// Returns the simulated paths of the copies made. A missing folder throws, a read-only one gives
// an empty list, and an item that fails does not stop the others.
std::vector<std::string> copiarItens(const std::vector<std::string>& itens,
                                     const std::string& pasta) {
  std::string destino = pastaExistente(pasta);
  fs::path destinoReal = real(destino);
  std::vector<std::string> novos;
  if (soLeitura(destino)) {
    transcrever("finder", "não copia para " + destino + ": só leitura");
    return novos;
  }
  for (const auto& item : itens) {
    auto origem = origemValida(item, destino);
    if (!origem) continue;
    // The name is chosen per item, after the previous copy is on disk, so two files called
    // "nota.txt" from different folders arrive as "nota.txt" and "nota 2.txt". Pasting into the
    // item's own folder makes a numbered duplicate the same way.
    std::string nome = nomeLivre(destinoReal, nomeDe(origem->mac));
    std::string motivo;
    if (!copiarReal(origem->real, destinoReal / nome, motivo)) {
      transcrever("finder", "não copiou " + origem->mac + ": " + motivo);
      continue;
    }
    novos.push_back(juntar(destino, nome));
    transcrever("finder", "copiado " + origem->mac + " -> " + novos.back());
  }
  return novos;
}

std::vector<std::string> moverItens(const std::vector<std::string>& itens,
                                    const std::string& pasta) {
  std::string destino = pastaExistente(pasta);
  fs::path destinoReal = real(destino);
  std::vector<std::string> novos;
  if (soLeitura(destino)) {
    transcrever("finder", "não move para " + destino + ": só leitura");
    return novos;
  }
  for (const auto& item : itens) {
    auto origem = origemValida(item, destino);
    if (!origem) continue;
    // Without this test, nomeLivre would find the item's own name taken and the move would rename
    // it to "nota 2.txt".
    if (pai(origem->mac) == destino) {
      transcrever("finder", origem->mac + " já está em " + destino);
      continue;
    }
    // Checked before anything is touched: the fallback across file systems could copy the item and
    // then be unable to remove the source.
    if (soLeitura(origem->mac)) {
      transcrever("finder", "não move " + origem->mac + ": só leitura");
      continue;
    }
    std::string nome = nomeLivre(destinoReal, nomeDe(origem->mac));
    fs::path alvo = destinoReal / nome;
    // The kernel refuses to replace anything, even if the name were taken meanwhile.
    if (renameat2(AT_FDCWD, origem->real.c_str(), AT_FDCWD, alvo.c_str(), RENAME_NOREPLACE) != 0) {
      // errno is saved at once, because the calls that build and write the message may change it.
      int erro = errno;
      if (erro != EXDEV) {
        transcrever("finder", "não moveu " + origem->mac + ": " + std::strerror(erro));
        continue;
      }
      // Another file system: copy, and remove the source only once the copy is whole.
      std::string motivo;
      if (!copiarReal(origem->real, alvo, motivo)) {
        transcrever("finder", "não moveu " + origem->mac + ": " + motivo);
        continue;
      }
      // If the removal fails, the complete copy stays and the item is still returned as a new
      // path, since it did arrive at the destination.
      std::error_code falha;
      fs::remove_all(origem->real, falha);
      if (falha) {
        transcrever("finder",
                    "copiou " + origem->mac + " mas não apagou a origem: " + falha.message());
      }
    }
    novos.push_back(juntar(destino, nome));
    transcrever("finder", "movido " + origem->mac + " -> " + novos.back());
  }
  return novos;
}

// Keeps a single window when the folder is already open: with windows A, B, C, opening A gives B,
// C, A, and A keeps its selection.
void abrirJanelaDoFinder(const std::string& pasta) {
  std::string p = pastaExistente(pasta);
  auto& j = finder().janelas;
  auto it = std::find_if(j.begin(), j.end(), [&p](const Janela& w) { return w.pasta == p; });
  Janela janela{p, {}};
  if (it != j.end()) {
    // Copied before the erase, which invalidates the iterator.
    janela = *it;
    j.erase(it);
  }
  j.push_back(janela);
  transcrever("finder", "janela em " + p);
}

void irParaPasta(const std::string& pasta) {
  auto& f = finder();
  if (f.janelas.empty()) {
    abrirJanelaDoFinder(pasta);
    return;
  }
  // Resolved before the window is replaced, so a missing folder throws and leaves the front window
  // as it was. On success the old selection is dropped, since its names belong to the other
  // folder.
  std::string p = pastaExistente(pasta);
  f.janelas.back() = Janela{p, {}};
  transcrever("finder", "janela em " + p);
}

void selecionarNoFinder(const std::vector<std::string>& nomes) {
  auto& f = finder();
  if (f.janelas.empty()) {
    if (nomes.empty()) return;
    throw ErroDoFinder("o Finder não tem janela");
  }
  auto& janela = f.janelas.back();
  fs::path pastaReal = real(janela.pasta);
  // Every name is checked before the selection changes, so one bad name throws and leaves the
  // previous selection whole.
  for (const auto& n : nomes) {
    std::error_code erro;
    // Only direct children are accepted; a slash, "." or ".." would lead out of the folder once
    // joined to it.
    if (n.empty() || n.find('/') != std::string::npos || n == "." || n == ".." ||
        !fs::exists(fs::symlink_status(pastaReal / n, erro))) {
      throw ErroDoFinder("não há \"" + n + "\" em " + janela.pasta);
    }
  }
  janela.selecao = nomes;
  std::string lista;
  for (const auto& n : nomes) lista += (lista.empty() ? "" : ", ") + n;
  transcrever("finder", "seleção: " + (nomes.empty() ? std::string("nada") : lista));
}

std::optional<std::string> pastaDaFrente() {
  const auto& j = finder().janelas;
  if (j.empty()) return std::nullopt;
  return j.back().pasta;
}

std::vector<std::string> selecaoDoFinder() {
  const auto& j = finder().janelas;
  return j.empty() ? std::vector<std::string>{} : j.back().selecao;
}

// The focus lives in two places that must agree: the state finderRecebe consults, and the
// accessibility role registered for the Finder.
void definirFocoDoFinder(FocoDoFinder foco) {
  finder().foco = foco;
  PapelDoFoco papel;
  const char* nome = "";
  switch (foco) {
    case FocoDoFinder::lista:
      papel = {PapelDoFoco::Tipo::papel, "AXOutline"};
      nome = "na lista de arquivos";
      break;
    case FocoDoFinder::renomear:
      papel = {PapelDoFoco::Tipo::papel, "AXTextField"};
      nome = "no campo de renomear";
      break;
    case FocoDoFinder::busca:
      papel = {PapelDoFoco::Tipo::papel, "AXTextField"};
      nome = "no campo de busca";
      break;
    case FocoDoFinder::desconhecido:
      // The role query is set up as an error here, instead of naming a role.
      papel = {PapelDoFoco::Tipo::erro, ""};
      nome = "num elemento de papel desconhecido";
      break;
  }
  definirPapelDoFoco(nomeDoFinder, papel);
  transcrever("finder", std::string("foco ") + nome);
}

void definirCopiaDoFinder(CopiaDoFinder copia, double atraso) {
  // Written as a negation so that NaN, which fails every comparison, is rejected along with
  // negative delays.
  if (copia == CopiaDoFinder::atrasada && !(atraso >= 0)) {
    throw ErroDoFinder("atraso inválido");
  }
  finder().copia = copia;
  finder().atraso = copia == CopiaDoFinder::atrasada ? atraso : 0;
}

}  // namespace mac_simulado

// ---- Showing files from another application ---------------------------------------------------

void NSWorkspace::activateFileViewerSelectingURLs(const std::vector<NSURL>& urls) {
  using namespace mac_simulado;
  // One window per folder, in the order the files come; in each, its files selected.
  std::vector<std::pair<std::string, std::vector<std::string>>> porPasta;
  for (const auto& url : urls) {
    if (!url.isFileURL()) continue;
    std::string caminho = normalizar(url.path);
    std::error_code erro;
    fs::path r;
    try {
      // An item outside the simulated disk is noted and skipped rather than thrown, so the other
      // files are still shown.
      r = caminhoReal(caminho);
    } catch (const ErroDeDisco&) {
      transcrever("finder", "não mostra " + caminho + ": fora do disco");
      continue;
    }
    // The root has no parent folder in which it could appear selected.
    if (caminho == "/" || !fs::exists(fs::symlink_status(r, erro))) {
      transcrever("finder", "não mostra " + caminho + ": não existe");
      continue;
    }
    auto pasta = pai(caminho);
    // A linear search over a vector keeps the folders in order of first appearance; a map would
    // sort them.
    auto it = std::find_if(porPasta.begin(), porPasta.end(),
                           [&pasta](const auto& p) { return p.first == pasta; });
    if (it == porPasta.end()) {
      porPasta.push_back({pasta, {}});
      it = std::prev(porPasta.end());
    }
    it->second.push_back(nomeDe(caminho));
  }
  // With nothing to show, the Finder does not take the front or the keyboard from the current
  // application.
  if (porPasta.empty()) return;
  auto& apps = aplicativos();
  apps.frente = pidDoFinder;
  apps.teclado = pidDoFinder;
  transcrever("finder",
              "vem para a frente para mostrar " + std::to_string(urls.size()) + " arquivo(s)");
  // Opening comes first because selecionarNoFinder acts on the front window. The last folder in
  // the list therefore ends up in front.
  for (const auto& [pasta, nomes] : porPasta) {
    abrirJanelaDoFinder(pasta);
    selecionarNoFinder(nomes);
  }
}
