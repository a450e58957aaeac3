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
#include <unordered_map>
#include <unordered_set>

#include "AreaDeTransferencia/ConteudoDaArea.h"
#include "Eventos/EventosDeQuartz.h"
#include "Finder/FinderParaOutrasPartes.h"
#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/AppKit/NSScreen.h"
#include "Plataforma/AppKit/NSWorkspace.h"

namespace fs = std::filesystem;

namespace mac_simulado {

namespace {

struct Janela {
  std::string pasta;
  std::vector<std::string> selecao;
  CGRect moldura{};
  // The folder as the Mac compares names, made once: finding a window by its folder reads no
  // other window's path anew.
  std::string chave;
};

// "/Users/ana/Pe\u0301s" and "/users/ana/Pés" give the same key.
std::string chaveDaPasta(const std::string& pasta) {
  std::string chave;
  std::size_t inicio = 0;
  while (inicio < pasta.size()) {
    auto fim = pasta.find('/', inicio);
    if (fim == std::string::npos) fim = pasta.size();
    if (fim > inicio) chave += "/" + chaveDoNome(pasta.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  return chave;
}

struct EstadoDoFinder {
  std::vector<Janela> janelas;  // the last one is in front
  FocoDoFinder foco = FocoDoFinder::lista;
  CopiaDoFinder copia = CopiaDoFinder::imediata;
  double atraso = 0;
};

EstadoDoFinder& finder() {
  static auto& f = *new EstadoDoFinder;
  return f;
}

// "/Users/ana/Desktop/", "/Users/ana//Desktop" and "/Users/ana/./Desktop" are
// "/Users/ana/Desktop".
std::string normalizar(const std::string& caminho) {
  try {
    return normalizarCaminhoMac(caminho);
  } catch (const ErroDeDisco& e) {
    throw ErroDoFinder(e.what());
  }
}

std::string pai(const std::string& caminho) {
  auto barra = caminho.rfind('/');
  return barra == 0 || barra == std::string::npos ? "/" : caminho.substr(0, barra);
}

std::string juntar(const std::string& pasta, const std::string& nome) {
  return pasta == "/" ? "/" + nome : pasta + "/" + nome;
}

fs::path real(const std::string& caminho) {
  try {
    return caminhoReal(caminho);
  } catch (const ErroDeDisco& e) {
    throw ErroDoFinder(e.what());
  }
}

std::string pastaExistente(const std::string& pasta) {
  auto p = normalizar(pasta);
  std::error_code erro;
  if (!fs::is_directory(real(p), erro)) throw ErroDoFinder("pasta não encontrada: " + p);
  return p;
}

bool pastaExiste(const std::string& pasta) {
  try {
    std::error_code erro;
    return fs::is_directory(caminhoReal(pasta), erro);
  } catch (const ErroDeDisco&) {
    return false;
  }
}

// The Finder closes a window whose folder is gone (removed, moved away on the host, or
// replaced by a file); the window behind it comes to the front. It finds out when it uses the
// window: before each verb and key it checks the window in front (and the one behind it, when
// that one comes to the front), so a key costs the same with one window open or a hundred.
// A window further back is checked when it comes to the front or when every window is listed.
void fecharJanelaDaFrenteSemPasta() {
  auto& j = finder().janelas;
  while (!j.empty() && !pastaExiste(j.back().pasta)) {
    transcrever("finder", "janela em " + j.back().pasta + " fechada: a pasta não existe mais");
    j.pop_back();
  }
}

void fecharJanelasSemPasta() {
  auto& j = finder().janelas;
  for (auto it = j.begin(); it != j.end();) {
    if (pastaExiste(it->pasta)) {
      ++it;
      continue;
    }
    transcrever("finder", "janela em " + it->pasta + " fechada: a pasta não existe mais");
    it = j.erase(it);
  }
}

// The names taken in a folder, and a free name for each item pasted into it: the name itself,
// or "nota 2.txt", "nota 3.txt", ... Names are compared as the Mac compares them. The folder is
// read once for a whole paste, and each numbering goes on from where it stopped, so a paste is
// linear in the number of names taken.
class NomesDaPasta {
 public:
  explicit NomesDaPasta(const fs::path& pastaReal) {
    std::error_code erro;
    for (fs::directory_iterator it(pastaReal, erro), fim; !erro && it != fim; it.increment(erro)) {
      tomados_.insert(chaveDoNome(it->path().filename().string()));
    }
  }

  std::string livre(const std::string& nome) {
    if (tomar(nome)) return nome;
    std::string base = nome, extensao;
    auto ponto = nome.rfind('.');
    if (ponto != std::string::npos && ponto > 0) {
      base = nome.substr(0, ponto);
      extensao = nome.substr(ponto);
    }
    auto& n = proximo_[chaveDoNome(base) + "/" + chaveDoNome(extensao)];
    if (n < 2) n = 2;
    for (;; ++n) {
      std::string candidato = base + " " + std::to_string(n) + extensao;
      if (tomar(candidato)) return candidato;
    }
  }

 private:
  bool tomar(const std::string& nome) { return tomados_.insert(chaveDoNome(nome)).second; }

  std::unordered_set<std::string> tomados_;
  std::unordered_map<std::string, long long> proximo_;
};

}  // namespace

std::string nomeLivreNaPasta(const fs::path& pastaReal, const std::string& nome) {
  return NomesDaPasta(pastaReal).livre(nome);
}

namespace {

// The items, each once (the same file under two spellings is one item).
std::vector<std::string> semRepetidos(const std::vector<std::string>& itens) {
  std::vector<std::string> unicos;
  std::unordered_set<std::string> vistos;
  for (const auto& item : itens) {
    std::string chave;
    try {
      for (const auto& parte : fs::path(normalizarCaminhoMac(item))) {
        chave += chaveDoNome(parte.string()) + "/";
      }
    } catch (const ErroDeDisco&) {
      chave = item;  // refused later, with its reason
    }
    if (vistos.insert(chave).second) unicos.push_back(item);
  }
  return unicos;
}

struct Origem {
  std::string mac;
  fs::path real;
};

// The item, if it can be copied or moved from where it is.
std::optional<Origem> origemValida(const std::string& item, const std::string& pasta) {
  std::string mac;
  fs::path r;
  try {
    mac = normalizar(item);
    r = real(mac);
  } catch (const ErroDoFinder& e) {
    transcrever("finder", mac.empty() ? std::string("não achou um item: ") + e.what()
                                      : "não achou " + mac + ": " + e.what());
    return std::nullopt;
  }
  std::error_code erro;
  if (!fs::exists(fs::symlink_status(r, erro))) {
    transcrever("finder", "não achou " + mac);
    return std::nullopt;
  }
  if (fs::is_directory(fs::symlink_status(r, erro)) && dentroDaPasta(pasta, mac)) {
    transcrever("finder", "não põe " + mac + " dentro dela mesma");
    return std::nullopt;
  }
  return Origem{mac, r};
}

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
  UsoDeOutroApp uso("Finder");  // even when the copy lands late, it is the Finder's
  auto& p = NSPasteboard::generalPasteboard();
  p.clearContents();
  p.writeFileURLs(urls);
  transcrever("finder", "⌘C: " + std::to_string(urls.size()) +
                            " item(ns) na área de transferência (contagem " +
                            std::to_string(p.changeCount()) + ")");
}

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

const char* nomeDoCampo(FocoDoFinder foco) {
  return foco == FocoDoFinder::renomear ? "o campo de renomear" : "o campo de busca";
}

}  // namespace

void reiniciarFinder() {
  finder() = EstadoDoFinder{};
}

bool eAtalho(const CGEventRef& evento, const char* letra, CGEventFlags outros) {
  constexpr CGEventFlags relevantes = kCGEventFlagMaskCommand | kCGEventFlagMaskShift |
                                      kCGEventFlagMaskAlternate | kCGEventFlagMaskControl;
  auto tecla = teclaQueDigita(letra, true);
  if (!tecla || tecla->option) return false;
  CGEventFlags esperadas =
      kCGEventFlagMaskCommand | outros | (tecla->shift ? kCGEventFlagMaskShift : 0);
  return (evento->flags & relevantes) == esperadas && evento->codigo == tecla->codigo;
}

void finderRecebe(const CGEventRef& evento) {
  if (evento->tipo != kCGEventKeyDown) return;
  auto& f = finder();
  bool copiar = eAtalho(evento, "c");
  bool colar = eAtalho(evento, "v");
  bool mover = eAtalho(evento, "v", kCGEventFlagMaskAlternate);
  bool recortar = eAtalho(evento, "x");
  if (!copiar && !colar && !mover && !recortar) return;
  const char* atalho = copiar ? "⌘C" : colar ? "⌘V" : mover ? "⌥⌘V" : "⌘X";
  fecharJanelaDaFrenteSemPasta();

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
        agendar(agora() + f.atraso, [selecao] { copiarAgora(selecao); });
        return;
    }
    return;
  }
  auto itens = itensDaArea();
  if (itens.empty()) {
    transcrever("finder", std::string(atalho) + ": nenhum arquivo na área de transferência");
    return;
  }
  std::string destino = pastaDeColar();
  transcrever("finder", std::string(atalho) + " em " + destino);
  // The Finder answers a key with what it did or could not do, never by failing itself.
  try {
    if (colar) {
      copiarItens(itens, destino);
    } else {
      moverItens(itens, destino);
    }
  } catch (const std::exception& e) {
    transcrever("finder", std::string(atalho) + " não fez nada: " + e.what());
  }
}

namespace {

// The real folder the Finder may write into, or nothing (with the reason in the transcript).
std::optional<fs::path> pastaParaGravar(const std::string& destino, const char* verbo) {
  try {
    return caminhoParaGravar(destino);
  } catch (const ErroDeSoLeitura&) {
    transcrever("finder", std::string("não ") + verbo + " para " + destino + ": só leitura");
  } catch (const ErroDeDisco& e) {
    transcrever("finder", std::string("não ") + verbo + " para " + destino + ": " + e.what());
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> copiarItens(const std::vector<std::string>& itens,
                                     const std::string& pasta) {
  std::string destino = pastaExistente(pasta);
  std::vector<std::string> novos;
  auto destinoReal = pastaParaGravar(destino, "copia");
  if (!destinoReal) return novos;
  NomesDaPasta nomes(*destinoReal);
  for (const auto& item : semRepetidos(itens)) {
    auto origem = origemValida(item, destino);
    if (!origem) continue;
    std::string nome = nomes.livre(origem->real.filename().string());
    std::string motivo;
    if (!copiarReal(origem->real, *destinoReal / nome, motivo)) {
      transcrever("finder", "não copiou " + origem->mac + ": " + motivo);
      continue;
    }
    // The copy keeps its original's date; the folder it lands in changes now.
    marcarModificacaoComoEm(*destinoReal / nome, origem->real);
    marcarModificacao(*destinoReal);
    novos.push_back(juntar(destino, nome));
    transcrever("finder", "copiado " + origem->mac + " -> " + novos.back());
  }
  return novos;
}

std::vector<std::string> moverItens(const std::vector<std::string>& itens,
                                    const std::string& pasta) {
  std::string destino = pastaExistente(pasta);
  std::vector<std::string> novos;
  auto destinoReal = pastaParaGravar(destino, "move");
  if (!destinoReal) return novos;
  NomesDaPasta nomes(*destinoReal);
  for (const auto& item : semRepetidos(itens)) {
    auto origem = origemValida(item, destino);
    if (!origem) continue;
    if (mesmoCaminho(pai(origem->mac), destino)) {
      transcrever("finder", origem->mac + " já está em " + destino);
      continue;
    }
    try {
      caminhoParaGravar(origem->mac);  // a move removes the item from where it is
    } catch (const ErroDeSoLeitura&) {
      transcrever("finder", "não move " + origem->mac + ": só leitura");
      continue;
    } catch (const ErroDeDisco& e) {
      transcrever("finder", "não move " + origem->mac + ": " + e.what());
      continue;
    }
    std::string nome = nomes.livre(origem->real.filename().string());
    fs::path alvo = *destinoReal / nome;
    // The kernel refuses to replace anything, even if the name were taken meanwhile.
    if (renameat2(AT_FDCWD, origem->real.c_str(), AT_FDCWD, alvo.c_str(), RENAME_NOREPLACE) != 0) {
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
      std::error_code falha;
      fs::remove_all(origem->real, falha);
      if (falha) {
        transcrever("finder",
                    "copiou " + origem->mac + " mas não apagou a origem: " + falha.message());
      }
    }
    // Both folders change now; the item keeps its date.
    marcarModificacao(*destinoReal);
    marcarModificacao(origem->real.parent_path());
    novos.push_back(juntar(destino, nome));
    transcrever("finder", "movido " + origem->mac + " -> " + novos.back());
  }
  return novos;
}

namespace {

// Where a new window goes: 32 points right of and below the front one, or near the top-left of
// the screen's free area for the first; back there when the next step would leave that area.
CGRect molduraNova() {
  constexpr CGFloat kLargura = 760, kAltura = 440, kPasso = 32;
  CGRect area = CGRectMake(0, 70, 1440, 806);
  if (auto tela = NSScreen::mainScreen()) area = tela->visibleFrame();
  const CGFloat largura = std::min(kLargura, area.size.width);
  const CGFloat altura = std::min(kAltura, area.size.height);
  // The top-left corner of the first window, and the last top-left that keeps it in the area.
  const CGFloat x0 = area.origin.x + std::min<CGFloat>(96, area.size.width - largura);
  const CGFloat topo0 = CGRectGetMaxY(area) - std::min<CGFloat>(48, area.size.height - altura);
  CGFloat x = x0, topo = topo0;
  const auto& j = finder().janelas;
  if (!j.empty()) {
    x = j.back().moldura.origin.x + kPasso;
    topo = CGRectGetMaxY(j.back().moldura) - kPasso;
    if (x + largura > CGRectGetMaxX(area) || topo - altura < area.origin.y) {
      x = x0;
      topo = topo0;
    }
  }
  return CGRectMake(x, topo - altura, largura, altura);
}

}  // namespace

void abrirJanelaDoFinder(const std::string& pasta) {
  fecharJanelaDaFrenteSemPasta();
  std::string p = pastaExistente(pasta);
  auto& j = finder().janelas;
  const auto chave = chaveDaPasta(p);
  auto it =
      std::find_if(j.begin(), j.end(), [&chave](const Janela& w) { return w.chave == chave; });
  Janela janela{p, {}, molduraNova(), chave};
  if (it != j.end()) {
    janela = *it;
    j.erase(it);
  }
  j.push_back(janela);
  transcrever("finder", "janela em " + janela.pasta);
}

void irParaPasta(const std::string& pasta) {
  fecharJanelaDaFrenteSemPasta();
  auto& f = finder();
  if (f.janelas.empty()) {
    abrirJanelaDoFinder(pasta);
    return;
  }
  std::string p = pastaExistente(pasta);
  f.janelas.back().pasta = p;
  f.janelas.back().chave = chaveDaPasta(p);
  f.janelas.back().selecao.clear();
  transcrever("finder", "janela em " + p);
}

void selecionarNoFinder(const std::vector<std::string>& nomes) {
  fecharJanelaDaFrenteSemPasta();
  auto& f = finder();
  if (f.janelas.empty()) {
    if (nomes.empty()) return;
    throw ErroDoFinder("o Finder não tem janela");
  }
  auto& janela = f.janelas.back();
  // Each item once, under its own spelling on the disk.
  std::vector<std::string> selecao;
  std::unordered_set<std::string> vistos;
  for (const auto& n : nomes) {
    try {
      validarNome(n);
    } catch (const ErroDeDisco& e) {
      throw ErroDoFinder(e.what());
    }
    fs::path r;
    std::error_code erro;
    try {
      r = caminhoReal(juntar(janela.pasta, n));
    } catch (const ErroDeDisco& e) {
      throw ErroDoFinder(e.what());
    }
    if (!fs::exists(fs::symlink_status(r, erro))) {
      throw ErroDoFinder("não há \"" + n + "\" em " + janela.pasta);
    }
    auto proprio = r.filename().string();
    if (vistos.insert(chaveDoNome(proprio)).second) selecao.push_back(proprio);
  }
  janela.selecao = selecao;
  std::string lista;
  for (const auto& n : selecao) lista += (lista.empty() ? "" : ", ") + n;
  transcrever("finder", "seleção: " + (selecao.empty() ? std::string("nada") : lista));
}

std::optional<std::string> pastaDaFrente() {
  fecharJanelaDaFrenteSemPasta();
  const auto& j = finder().janelas;
  if (j.empty()) return std::nullopt;
  return j.back().pasta;
}

std::vector<JanelaDoFinder> janelasDoFinder() {
  fecharJanelasSemPasta();
  std::vector<JanelaDoFinder> janelas;
  for (const auto& j : finder().janelas) janelas.push_back({j.pasta, j.selecao, j.moldura});
  return janelas;
}

std::vector<std::string> selecaoDoFinder() {
  fecharJanelaDaFrenteSemPasta();
  const auto& j = finder().janelas;
  return j.empty() ? std::vector<std::string>{} : j.back().selecao;
}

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
      papel = {PapelDoFoco::Tipo::erro, ""};
      nome = "num elemento de papel desconhecido";
      break;
  }
  definirPapelDoFoco(nomeDoFinder, papel);
  transcrever("finder", std::string("foco ") + nome);
}

void definirCopiaDoFinder(CopiaDoFinder copia, double atraso) {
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
    std::string caminho;
    fs::path r;
    try {
      caminho = normalizar(url.path);
      r = real(caminho);
    } catch (const ErroDoFinder& e) {
      transcrever("finder", "não mostra " + url.path + ": " + e.what());
      continue;
    }
    std::error_code erro;
    if (caminho == "/" || !fs::exists(fs::symlink_status(r, erro))) {
      transcrever("finder", "não mostra " + caminho + ": não existe");
      continue;
    }
    auto pasta = pai(caminho);
    auto it = std::find_if(porPasta.begin(), porPasta.end(),
                           [&pasta](const auto& p) { return p.first == pasta; });
    if (it == porPasta.end()) {
      porPasta.push_back({pasta, {}});
      it = std::prev(porPasta.end());
    }
    it->second.push_back(NSURL::fileURLWithPath(caminho).lastPathComponent());
  }
  if (porPasta.empty()) return;
  transcrever("finder", "mostra " + std::to_string(urls.size()) + " arquivo(s)");
  trazerParaFrente(nomeDoFinder);
  for (const auto& [pasta, nomes] : porPasta) {
    try {
      abrirJanelaDoFinder(pasta);
      selecionarNoFinder(nomes);
    } catch (const ErroDoFinder& e) {
      transcrever("finder", std::string("não mostra: ") + e.what());
    }
  }
}
