// The keyboard layouts the simulated Mac knows, the current one, and the text input source
// functions over them.
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Mac.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <span>

#include "CodificacaoDeTexto.h"
#include "CompiladorXkb.h"
#include "Comum/CoreFoundation.h"
#include "DadosDeLayout.h"
#include "Plataforma/Carbon.h"

using namespace mac;

// An input source: a layout's name and its key layout data (null when the data is missing).
class mac::TISInputSource : public mac_comum::ObjetoCF {
 public:
  TISInputSource(std::string nome, Referencia<CFDataRef> dados)
      : nome_(std::move(nome)), dados_(std::move(dados)) {}
  const std::string& nome() const { return nome_; }
  CFDataRef dados() const { return dados_.get(); }

 private:
  std::string nome_;
  Referencia<CFDataRef> dados_;
};

namespace mac_simulado {
namespace {

struct Embutido {
  const char* nome;
  const char* layout;
  const char* variante;
  // The layout whose first two levels are the ⌘ layer, for the layouts whose ⌘ layer is not
  // their own base layer (null: it is).
  const char* layoutDoComando = nullptr;
  const char* varianteDoComando = nullptr;
};

// The layouts every simulated Mac has, from the XKB layouts closest to the Mac's own. XKB has no
// ⌘ layer; the Mac's layouts give in theirs what the key gives alone, except "Dvorak – QWERTY ⌘"
// and the non-Latin layouts, which give the US layout's letters there (the QWERTY key caps).
constexpr Embutido embutidos[] = {
    {"us", "us", "mac"},
    {"dvorak", "us", "dvorak-mac"},
    {"frances", "fr", "mac"},
    {"alemao", "de", "mac"},
    {"abnt2", "br", "abnt2"},
    {"us-internacional", "us", "intl"},
    {"dvorak-qwerty", "us", "dvorak-mac", "us", "mac"},  // Dvorak – QWERTY ⌘
    {"russo", "ru", "mac", "us", "mac"},                 // Russian
};

struct Teclado {
  std::string nome;
  std::optional<layout::NomesXkb> xkb;      // present for the built-in layouts
  std::optional<layout::NomesXkb> comando;  // where their ⌘ layer comes from, if not their own
  Referencia<TISInputSourceRef> fonte;      // null until compiled
};

struct Estado {
  std::vector<Teclado> teclados;
  std::string nomeAtual = tecladoInicial;
  Referencia<TISInputSourceRef> fonteAtual;  // null only when the first layout did not compile
  uint8_t tipo = tipoDeTecladoPadrao;
  FalhaDeTeclado falha = FalhaDeTeclado::nenhuma;
};

Estado& estado() {
  static auto& e = *new Estado([] {
    Estado novo;
    for (const Embutido& t : embutidos) {
      std::optional<layout::NomesXkb> comando;
      if (t.layoutDoComando != nullptr) {
        comando = layout::NomesXkb{t.layoutDoComando, t.varianteDoComando};
      }
      novo.teclados.push_back(
          {t.nome, layout::NomesXkb{t.layout, t.variante}, std::move(comando), nullptr});
    }
    return novo;
  }());
  return e;
}

// Null when the name is unknown. The pointer goes into the vector, so adding a layout may
// invalidate it.
Teclado* acharTeclado(const std::string& nome) {
  auto& ts = estado().teclados;
  auto it = std::find_if(ts.begin(), ts.end(), [&](const Teclado& t) { return t.nome == nome; });
  return it == ts.end() ? nullptr : &*it;
}

std::string listaDeTeclados() {
  std::string lista;
  for (const Teclado& t : estado().teclados) {
    if (!lista.empty()) lista += ", ";
    lista += t.nome;
  }
  return lista;
}

// Tells every process that the selected input source changed, as the Mac's text input server
// does: the current layout, its data, or whether there is one at all.
void avisarMudanca() {
  CFNotificationCenterPostNotification(CFNotificationCenterGetDistributedCenter(),
                                       kTISNotifySelectedKeyboardInputSourceChanged, nullptr,
                                       nullptr, true);
}

Referencia<TISInputSourceRef> novaFonte(const std::string& nome, std::vector<uint8_t> bytes) {
  return adotar(mac_comum::novo<TISInputSource>(
      nome,
      adotar(CFDataCreate(kCFAllocatorDefault, bytes.data(), static_cast<CFIndex>(bytes.size())))));
}

// The current layout's data as the keyboard sees it, whatever failure is simulated.
const UCKeyboardLayout* layoutDoTeclado() {
  // Reads the current source directly instead of through TISCopyCurrentKeyboardLayoutInputSource,
  // where the simulated failure takes effect. The result points into the source's data and does
  // not keep it alive.
  const auto& fonte = estado().fonteAtual;
  if (!fonte || !fonte->dados()) return nullptr;
  return reinterpret_cast<const UCKeyboardLayout*>(CFDataGetBytePtr(fonte->dados()));
}

// The key's text in one modifier state, with dead keys processed or giving their own character.
std::optional<std::u16string> traduzir(const UCKeyboardLayout* layout, uint16_t codigo,
                                       uint32_t estadoDosModificadores, uint32_t opcoes) {
  // Starts at 0 on each call, so a dead key from one translation never affects the next.
  uint32_t morta = 0;
  // A key's text length is stored in one byte, so 255 units hold the longest text a key can have.
  UniChar texto[255];
  UniCharCount comprimento = 0;
  if (UCKeyTranslate(layout, codigo, kUCKeyActionDown, estadoDosModificadores, estado().tipo,
                     opcoes, &morta, std::size(texto), &comprimento, texto) != 0) {
    return std::nullopt;
  }
  return std::u16string(texto, comprimento);
}

// The layout selected when the program starts.
[[maybe_unused]] const bool iniciado = [] {
  // An exception that left a static initialiser would end the program. Caught here, it leaves the
  // current source null, and the key lookups then find nothing.
  try {
    selecionarTeclado(tecladoInicial);
  } catch (const ErroDeTeclado& e) {
    std::cerr << "mac: sem teclado: " << e.what() << "\n";
  }
  return true;
}();

}  // namespace

// ---- Control interface ----------------------------------------------------------------------

void selecionarTeclado(const std::string& nome) {
  Teclado* teclado = acharTeclado(nome);
  if (teclado == nullptr) {
    throw ErroDeTeclado("teclado desconhecido: \"" + nome + "\" (conhecidos: " + listaDeTeclados() +
                        ")");
  }
  if (!teclado->fonte) {
    teclado->fonte = novaFonte(nome, layout::compilarXkb(*teclado->xkb, teclado->comando));
  }
  const bool mudou = estado().fonteAtual != teclado->fonte;
  estado().nomeAtual = nome;
  estado().fonteAtual = teclado->fonte;
  if (mudou) avisarMudanca();
}

std::string tecladoAtual() {
  return estado().nomeAtual;
}

std::vector<std::string> teclados() {
  std::vector<std::string> nomes;
  for (const Teclado& t : estado().teclados) nomes.push_back(t.nome);
  return nomes;
}

void definirTipoDeTeclado(uint8_t tipo) {
  estado().tipo = tipo;
}

void simularFalhaDeTeclado(FalhaDeTeclado falha) {
  if (estado().falha == falha) return;
  estado().falha = falha;
  avisarMudanca();
}

// Layouts registered earlier stay in the list, and sources already compiled are kept.
void reiniciarTeclados() {
  selecionarTeclado(tecladoInicial);
  estado().tipo = tipoDeTecladoPadrao;
  estado().falha = FalhaDeTeclado::nenhuma;
}

void registrarTeclado(const DefinicaoDeTeclado& definicao) {
  const std::string& nome = definicao.nome;
  if (nome.empty()) throw ErroDeTeclado("um teclado de teste precisa de nome");
  Teclado* existente = acharTeclado(nome);
  if (existente != nullptr && existente->xkb) {
    throw ErroDeTeclado("\"" + nome + "\" é um teclado do Mac e não pode ser substituído");
  }

  auto utf16 = [&](const std::string& texto, uint16_t codigo) {
    auto t = layout::paraUtf16(texto);
    if (!t) {
      throw ErroDeTeclado("teclado \"" + nome + "\": o texto da tecla " + std::to_string(codigo) +
                          " não é UTF-8");
    }
    return *t;
  };

  layout::MontadorDeLayout montador;
  std::map<std::u16string, uint16_t> mortas;  // by their own character
  const auto semModificador = definicao.camadas.find(Camada::nenhum);
  for (const auto& [camada, teclas] : definicao.camadas) {
    for (const auto& [codigo, saida] : teclas) {
      if (codigo >= layout::numeroDeTeclas) {
        throw ErroDeTeclado("teclado \"" + nome + "\": código de tecla " + std::to_string(codigo) +
                            " fora de 0 a 127");
      }
    }
  }
  for (int c = 0; c < layout::numeroDeCamadas; ++c) {
    const auto camada = static_cast<Camada>(c);
    const auto daCamada = definicao.camadas.find(camada);
    for (uint16_t codigo = 0; codigo < layout::numeroDeTeclas; ++codigo) {
      const SaidaDeTecla* saida = nullptr;
      if (daCamada != definicao.camadas.end() && daCamada->second.contains(codigo)) {
        saida = &daCamada->second.at(codigo);
      } else if (semModificador != definicao.camadas.end() &&
                 semModificador->second.contains(codigo)) {
        saida = &semModificador->second.at(codigo);
      }
      if (saida == nullptr) continue;
      const std::u16string texto = utf16(saida->texto, codigo);
      if (!saida->morta) {
        montador.definirTexto(camada, codigo, texto);
        continue;
      }
      if (texto.empty()) {
        throw ErroDeTeclado("teclado \"" + nome + "\": a tecla morta " + std::to_string(codigo) +
                            " precisa do seu caractere");
      }
      auto [it, nova] = mortas.try_emplace(texto, 0);
      if (nova) it->second = montador.adicionarMorta(texto);
      montador.definirMorta(camada, codigo, it->second);
    }
  }

  auto fonte = novaFonte(nome, montador.montar());
  if (existente != nullptr) {
    existente->fonte = fonte;
  } else {
    estado().teclados.push_back({nome, std::nullopt, std::nullopt, fonte});
  }
  if (estado().nomeAtual == nome) {
    estado().fonteAtual = fonte;
    avisarMudanca();
  }
}

// Tries the layers in the order listed and, within each, the key codes from 0 up, and returns the
// first key whose whole text is the one wanted. A character available without modifiers is
// therefore never given with ⇧ or ⌥.
std::optional<TeclaQueDigita> teclaQueDigita(std::string_view caractere, bool comComando) {
  const UCKeyboardLayout* layout = layoutDoTeclado();
  if (layout == nullptr) return std::nullopt;
  const auto procurado = layout::paraUtf16(caractere);
  // An empty text must be refused here, or it would match the first key that gives nothing.
  if (!procurado || procurado->empty()) return std::nullopt;

  struct Camadas {
    uint32_t estado;
    bool shift, option;
  };
  // Carbon's modifier masks sit one byte higher than the states UCKeyTranslate takes, hence the
  // shift by 8: shiftKey 0x0200 becomes 0x02, and ⇧ with ⌥, 0x0A00, becomes 0x0A, the shift-option
  // layer.
  static constexpr Camadas semComando[] = {{0, false, false},
                                           {shiftKey >> 8, true, false},
                                           {optionKey >> 8, false, true},
                                           {(shiftKey | optionKey) >> 8, true, true}};
  // ⌥ is left out because it wins over ⌘ in camadaDoEstado, so ⌘⌥ would read the option layer and
  // not one of ⌘'s.
  static constexpr Camadas comComandoTambem[] = {{cmdKey >> 8, false, false},
                                                 {(cmdKey | shiftKey) >> 8, true, false}};
  const auto camadas = comComando ? std::span<const Camadas>(comComandoTambem)
                                  : std::span<const Camadas>(semComando);
  for (const Camadas& c : camadas) {
    for (uint16_t codigo = 0; codigo < layout::numeroDeTeclas; ++codigo) {
      // A failed translation is an empty optional, which equals no text, so that key is passed
      // over.
      if (traduzir(layout, codigo, c.estado, 0) == *procurado) {
        return TeclaQueDigita{codigo, c.shift, c.option};
      }
    }
  }
  return std::nullopt;
}

std::string caracteresIgnorandoModificadores(uint16_t codigo, bool shift) {
  const UCKeyboardLayout* layout = layoutDoTeclado();
  if (layout == nullptr) return {};
  const auto texto =
      traduzir(layout, codigo, shift ? shiftKey >> 8 : 0, kUCKeyTranslateNoDeadKeysMask);
  return texto ? layout::paraUtf8(*texto) : std::string{};
}

std::string textoComComando(uint16_t codigo) {
  const UCKeyboardLayout* layout = layoutDoTeclado();
  if (layout == nullptr) return {};
  const auto texto = traduzir(layout, codigo, cmdKey >> 8, kUCKeyTranslateNoDeadKeysMask);
  return texto ? layout::paraUtf8(*texto) : std::string{};
}

}  // namespace mac_simulado

// ---- Text Input Sources ---------------------------------------------------------------------

TISInputSourceRef mac::TISCopyCurrentKeyboardLayoutInputSource() {
  const auto& e = mac_simulado::estado();
  switch (e.falha) {
    case mac_simulado::FalhaDeTeclado::semFonteDeEntrada:
      return nullptr;
    case mac_simulado::FalhaDeTeclado::semDadosDeLayout:
      return mac_comum::novo<TISInputSource>(e.nomeAtual, nullptr);
    case mac_simulado::FalhaDeTeclado::nenhuma:
      break;
  }
  // Copy: a share of the current layout for the caller.
  return reter(e.fonteAtual.get()).soltar();
}

void* mac::TISGetInputSourceProperty(TISInputSourceRef source, TISPropertyKey key) {
  if (!source || key != kTISPropertyUnicodeKeyLayoutData) return nullptr;
  return const_cast<CFData*>(source->dados());
}

uint8_t mac::LMGetKbdType() {
  return mac_simulado::estado().tipo;
}

namespace mac_simulado {
namespace {
// A fresh Mac starts on the US layout.
RegistroDeReinicio reinicioDosTeclados([] { reiniciarTeclados(); });
}  // namespace
}  // namespace mac_simulado
