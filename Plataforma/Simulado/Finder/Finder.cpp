// The simulated Finder: windows on real folders of the simulated disk, a selection, a focused
// element, and what it does with ⌘C, ⌘V and ⌥⌘V. A name already taken in the folder is a
// question to the user; nothing is overwritten (a replaced item goes to the Trash) and the
// source of a move that failed stays where it was.
#include "MacSimulado/Finder.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "Aplicativos/AplicativosEmExecucao.h"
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

using namespace mac;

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

// A paste or move waiting for the user's answer: the items whose name was taken in the folder,
// the first being the one the dialog asks about.
struct Conflito {
  std::string item;  // Mac path of the item being copied or moved
  std::string nome;  // its name, taken in the folder
};
struct PerguntaDoFinder {
  bool mover = false;
  std::string destino;
  std::deque<Conflito> conflitos;
};

struct EstadoDoFinder {
  std::optional<PerguntaDoFinder> pergunta;
  std::vector<Janela> janelas;  // the last one is in front
  FocoDoFinder foco = FocoDoFinder::lista;
  CopiaDoFinder copia = CopiaDoFinder::imediata;
  double atraso = 0;
  // When the last ⌘C still on its way lands: the Finder answers ⌘C in the order it gets them,
  // so a quicker one waits behind a slower one.
  double ultimaCopiaEm = 0;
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
    auto [base, extensao] = partes(nome);
    return numerar(base, extensao);
  }

  // The name of a duplicate in its own folder: "nota copy.txt", then "nota copy 2.txt", ...
  // with the Mac's word for copy.
  std::string copia(const std::string& nome, const std::string& palavra) {
    auto [base, extensao] = partes(nome);
    base += " " + palavra;
    if (tomar(base + extensao)) return base + extensao;
    return numerar(base, extensao);
  }

  // Takes the name if it is free.
  bool tomar(const std::string& nome) { return tomados_.insert(chaveDoNome(nome)).second; }

 private:
  static std::pair<std::string, std::string> partes(const std::string& nome) {
    auto ponto = nome.rfind('.');
    if (ponto == std::string::npos || ponto == 0) return {nome, ""};
    return {nome.substr(0, ponto), nome.substr(ponto)};
  }

  std::string numerar(const std::string& base, const std::string& extensao) {
    auto& n = proximo_[chaveDoNome(base) + "/" + chaveDoNome(extensao)];
    if (n < 2) n = 2;
    for (;; ++n) {
      std::string candidato = base + " " + std::to_string(n) + extensao;
      if (tomar(candidato)) return candidato;
    }
  }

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
  // The Finder's own read (a paste, or a clash answered later): never the program's.
  UsoDeOutroApp uso("Finder");
  std::vector<std::string> itens;
  if (auto urls = NSPasteboard::generalPasteboard().readFileURLs()) {
    for (const auto& u : *urls) itens.push_back(u.path());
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

// Accessibility reads the selected rows of the file list from the front window.
[[maybe_unused]] const bool selecionadosParaAcessibilidade = [] {
  selecionadosDoFinder() = []() -> std::optional<int64_t> {
    const auto& j = finder().janelas;
    if (j.empty()) return std::nullopt;
    return static_cast<int64_t>(j.back().selecao.size());
  };
  return true;
}();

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

  // The dialog asking about a clash is the Finder's key window until it is answered.
  if (f.pergunta) {
    transcrever("finder", std::string(atalho) + " foi para o diálogo, que espera a resposta");
    return;
  }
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
      case CopiaDoFinder::atrasada: {
        const double quando = std::max(agora() + f.atraso, f.ultimaCopiaEm);
        if (quando <= agora()) {
          copiarAgora(selecao);
        } else {
          f.ultimaCopiaEm = quando;
          agendar(quando, [selecao] { copiarAgora(selecao); });
        }
        return;
      }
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

namespace {

// The item may leave its folder (a move removes it from where it is); otherwise the reason is in
// the transcript.
bool podeSair(const Origem& origem) {
  try {
    caminhoParaGravar(origem.mac);
    return true;
  } catch (const ErroDeSoLeitura&) {
    transcrever("finder", "não move " + origem.mac + ": só leitura");
  } catch (const ErroDeDisco& e) {
    transcrever("finder", "não move " + origem.mac + ": " + e.what());
  }
  return false;
}

// Moves a real item to a name that must be free: the kernel refuses to replace anything, even if
// the name were taken meanwhile. Across file systems it copies, and removes the source only once
// the copy is whole.
bool moverReal(const fs::path& de, const fs::path& para, std::string& motivo) {
  if (renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, para.c_str(), RENAME_NOREPLACE) == 0) return true;
  int erro = errno;
  if (erro != EXDEV) {
    motivo = std::strerror(erro);
    return false;
  }
  if (!copiarReal(de, para, motivo)) return false;
  std::error_code falha;
  fs::remove_all(de, falha);
  if (falha) motivo = "copiou mas não apagou a origem: " + falha.message();
  return true;
}

// Copies or moves the item into the folder under `nome`, a name already free there; returns its
// new Mac path, or nothing (with the reason in the transcript).
std::optional<std::string> levar(bool mover, const Origem& origem, const std::string& destino,
                                 const fs::path& destinoReal, const std::string& nome) {
  const fs::path alvo = destinoReal / nome;
  std::string motivo;
  if (!mover) {
    if (!copiarReal(origem.real, alvo, motivo)) {
      transcrever("finder", "não copiou " + origem.mac + ": " + motivo);
      return std::nullopt;
    }
    // The copy keeps its original's date; the folder it lands in changes now.
    marcarModificacaoComoEm(alvo, origem.real);
    marcarModificacao(destinoReal);
    transcrever("finder", "copiado " + origem.mac + " -> " + juntar(destino, nome));
    return juntar(destino, nome);
  }
  if (!moverReal(origem.real, alvo, motivo)) {
    transcrever("finder", "não moveu " + origem.mac + ": " + motivo);
    return std::nullopt;
  }
  if (!motivo.empty()) transcrever("finder", origem.mac + ": " + motivo);
  // Both folders change now; the item keeps its date.
  marcarModificacao(destinoReal);
  marcarModificacao(origem.real.parent_path());
  transcrever("finder", "movido " + origem.mac + " -> " + juntar(destino, nome));
  return juntar(destino, nome);
}

// "Replace": the item of that name in the folder goes to the user's Trash, as the Finder puts it
// there (numbered when the Trash already holds that name). False, with the reason in the
// transcript, when it cannot go: the item being pasted lies inside it, or the Trash refuses it.
bool substituir(const Origem& origem, const std::string& destino, const std::string& nome) {
  const std::string antigo = juntar(destino, nome);
  fs::path real;
  std::error_code erro;
  try {
    real = caminhoParaGravar(antigo);
  } catch (const ErroDeDisco& e) {
    transcrever("finder", "não substitui " + antigo + ": " + e.what());
    return false;
  }
  if (!fs::exists(fs::symlink_status(real, erro))) return true;  // gone meanwhile: nothing to do
  const std::string proprio = juntar(destino, real.filename().string());
  if (dentroDaPasta(origem.mac, proprio)) {
    transcrever("finder", "não substitui " + proprio + ": " + origem.mac + " está dentro dele");
    return false;
  }
  const std::string lixoMac = pastaPessoal() + "/.Trash";
  std::string motivo;
  try {
    auto lixo = caminhoParaGravar(lixoMac);
    fs::create_directories(lixo, erro);
    const std::string livre = nomeLivreNaPasta(lixo, real.filename().string());
    if (!moverReal(real, lixo / livre, motivo)) {
      transcrever("finder", "não substitui " + proprio + ": " + motivo);
      return false;
    }
    marcarModificacao(real.parent_path());
    transcrever("finder",
                "substituído: " + proprio + " foi para o Lixo: " + juntar(lixoMac, livre));
    if (!motivo.empty()) transcrever("finder", proprio + ": " + motivo);
  } catch (const ErroDeDisco& e) {
    transcrever("finder", "não substitui " + proprio + ": " + e.what());
    return false;
  }
  return true;
}

const char* textoDaResposta(RespostaDoFinder r) {
  switch (r) {
    case RespostaDoFinder::manterAmbos:
      return "manter ambos";
    case RespostaDoFinder::parar:
      return "parar";
    case RespostaDoFinder::substituir:
      return "substituir";
  }
  return "";
}

// Shows the question about the first clash still waiting.
void perguntar() {
  const auto& p = *finder().pergunta;
  const auto& c = p.conflitos.front();
  std::string linha = "diálogo: já existe “" + c.nome + "” em " + p.destino + " (" +
                      (p.mover ? "movendo " : "copiando ") + c.item +
                      "): manter ambos, parar ou substituir?";
  if (p.conflitos.size() > 1) {
    linha += " [aplicar a todos: " + std::to_string(p.conflitos.size()) + " conflitos]";
  }
  transcrever("finder", linha);
}

// What ⌘V and ⌥⌘V do: items whose name is free go at once; a copy into its own folder is named
// with the Mac's word for copy; the items whose name is taken wait for the Finder's question.
std::vector<std::string> colarItens(const std::vector<std::string>& itens, const std::string& pasta,
                                    bool mover) {
  if (finder().pergunta) throw ErroDoFinder("o Finder espera a resposta ao seu diálogo");
  std::string destino = pastaExistente(pasta);
  std::vector<std::string> novos;
  auto destinoReal = pastaParaGravar(destino, mover ? "move" : "copia");
  if (!destinoReal) return novos;
  NomesDaPasta nomes(*destinoReal);
  PerguntaDoFinder pergunta{mover, destino, {}};
  for (const auto& item : semRepetidos(itens)) {
    auto origem = origemValida(item, destino);
    if (!origem) continue;
    const bool mesmaPasta = mesmoCaminho(pai(origem->mac), destino);
    if (mover && mesmaPasta) {
      transcrever("finder", origem->mac + " já está em " + destino);
      continue;
    }
    if (mover && !podeSair(*origem)) continue;
    std::string nome = origem->real.filename().string();
    if (mesmaPasta) {
      nome = nomes.copia(nome, macEmPortugues() ? "cópia" : "copy");
    } else if (!nomes.tomar(nome)) {
      pergunta.conflitos.push_back({origem->mac, nome});
      continue;
    }
    if (auto novo = levar(mover, *origem, destino, *destinoReal, nome)) novos.push_back(*novo);
  }
  if (!pergunta.conflitos.empty()) {
    finder().pergunta = std::move(pergunta);
    perguntar();
  }
  return novos;
}

}  // namespace

std::vector<std::string> copiarItens(const std::vector<std::string>& itens,
                                     const std::string& pasta) {
  return colarItens(itens, pasta, false);
}

std::vector<std::string> moverItens(const std::vector<std::string>& itens,
                                    const std::string& pasta) {
  return colarItens(itens, pasta, true);
}

std::optional<DialogoDoFinder> dialogoDoFinder() {
  const auto& p = finder().pergunta;
  if (!p) return std::nullopt;
  const auto& c = p->conflitos.front();
  return DialogoDoFinder{p->mover, c.item, p->destino, c.nome,
                         static_cast<int64_t>(p->conflitos.size())};
}

std::vector<std::string> responderAoFinder(RespostaDoFinder resposta, bool aTodos) {
  auto& f = finder();
  if (!f.pergunta) throw ErroDoFinder("o Finder não mostra nenhum diálogo");
  if (aTodos && f.pergunta->conflitos.size() < 2) {
    throw ErroDoFinder("o diálogo não tem “aplicar a todos”: só um item em conflito");
  }
  auto pergunta = std::move(*f.pergunta);
  f.pergunta.reset();
  transcrever("finder", std::string("resposta: ") + textoDaResposta(resposta) +
                            (aTodos ? " (aplicar a todos)" : ""));
  const std::size_t quantos = aTodos ? pergunta.conflitos.size() : 1;
  std::vector<std::string> novos;
  if (resposta == RespostaDoFinder::parar) {
    // Stop ends the whole paste: no clashing item goes, and no later question is asked.
    for (const auto& c : pergunta.conflitos) {
      transcrever("finder", "parou: " + c.item + " ficou onde estava");
    }
    return novos;
  }
  std::string destino;
  std::optional<fs::path> destinoReal;
  try {
    destino = pastaExistente(pergunta.destino);
    destinoReal = pastaParaGravar(destino, pergunta.mover ? "move" : "copia");
  } catch (const ErroDoFinder& e) {
    transcrever("finder", std::string("não fez nada: ") + e.what());
  }
  if (!destinoReal) return novos;
  NomesDaPasta nomes(*destinoReal);
  for (std::size_t i = 0; i < quantos; ++i) {
    const auto c = pergunta.conflitos.front();
    pergunta.conflitos.pop_front();
    auto origem = origemValida(c.item, destino);
    if (!origem) continue;
    if (pergunta.mover && mesmoCaminho(pai(origem->mac), destino)) {
      transcrever("finder", origem->mac + " já está em " + destino);
      continue;
    }
    if (pergunta.mover && !podeSair(*origem)) continue;
    std::string nome = c.nome;
    if (resposta == RespostaDoFinder::manterAmbos) {
      nome = nomes.livre(c.nome);
    } else if (!substituir(*origem, destino, c.nome)) {
      continue;
    }
    if (auto novo = levar(pergunta.mover, *origem, destino, *destinoReal, nome)) {
      novos.push_back(*novo);
    }
  }
  if (!pergunta.conflitos.empty()) {
    f.pergunta = std::move(pergunta);
    perguntar();
  }
  return novos;
}

namespace {

// Whether the folder (Mac path) is the top of a mounted volume, as a disk image is.
bool ehVolume(const std::string& pasta) {
  constexpr std::string_view kVolumes = "/Volumes/";
  return pasta.size() > kVolumes.size() && pasta.starts_with(kVolumes) &&
         pasta.find('/', kVolumes.size()) == std::string::npos;
}

// Where a new window goes: 32 points right of and below the front one, or near the top-left of
// the screen's free area for the first; back there when the next step would leave that area. A
// disk image's window has the size its layout gives it, just room for its icons in a row; a
// folder's, the Finder's own.
CGRect molduraNova(bool volume) {
  const CGFloat kLargura = volume ? 540 : 760, kAltura = volume ? 320 : 440;
  constexpr CGFloat kPasso = 32;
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
  Janela janela{p, {}, molduraNova(ehVolume(p)), chave};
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
      caminho = normalizar(url.path());
      r = real(caminho);
    } catch (const ErroDoFinder& e) {
      transcrever("finder", "não mostra " + url.path() + ": " + e.what());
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
