#include "CompiladorXkb.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "CodificacaoDeTexto.h"

namespace mac_simulado::layout {

// clang-format off
const std::array<const char*, numeroDeTeclas> teclaXkbDoCodigo = {
  // 0x00  A       S       D       F       H       G       Z       X
           "AC01", "AC02", "AC03", "AC04", "AC06", "AC05", "AB01", "AB02",
  // 0x08  C       V       § (ISO) B       Q       W       E       R
           "AB03", "AB04", "LSGT", "AB05", "AD01", "AD02", "AD03", "AD04",
  // 0x10  Y       T       1       2       3       4       6       5
           "AD06", "AD05", "AE01", "AE02", "AE03", "AE04", "AE06", "AE05",
  // 0x18  =       9       7       -       8       0       ]       O
           "AE12", "AE09", "AE07", "AE11", "AE08", "AE10", "AD12", "AD09",
  // 0x20  U       [       I       P       Return  L       J       '
           "AD07", "AD11", "AD08", "AD10", "RTRN", "AC09", "AC07", "AC11",
  // 0x28  K       ;       \       ,       /       N       M       .
           "AC08", "AC10", "BKSL", "AB08", "AB10", "AB06", "AB07", "AB09",
  // 0x30  Tab     Space   `       Delete  -       Escape  R⌘      ⌘
           "TAB",  "SPCE", "TLDE", "BKSP", "",     "ESC",  "RWIN", "LWIN",
  // 0x38  ⇧       ⇪       ⌥       ⌃       R⇧      R⌥      R⌃      fn
           "LFSH", "CAPS", "LALT", "LCTL", "RTSH", "RALT", "RCTL", "",
  // 0x40  F17     KP .    -       KP *    -       KP +    -       Clear
           "FK17", "KPDL", "",     "KPMU", "",     "KPAD", "",     "NMLK",
  // 0x48  Vol+    Vol-    Mute    KP /    KP Ent  -       KP -    F18
           "VOL+", "VOL-", "MUTE", "KPDV", "KPEN", "",     "KPSU", "FK18",
  // 0x50  F19     KP =    KP 0    KP 1    KP 2    KP 3    KP 4    KP 5
           "FK19", "KPEQ", "KP0",  "KP1",  "KP2",  "KP3",  "KP4",  "KP5",
  // 0x58  KP 6    KP 7    F20     KP 8    KP 9    ¥ (JIS) _ (JIS) KP , (JIS)
           "KP6",  "KP7",  "FK20", "KP8",  "KP9",  "AE13", "AB11", "I129",
  // 0x60  F5      F6      F7      F3      F8      F9      英数    F11
           "FK05", "FK06", "FK07", "FK03", "FK08", "FK09", "HJCV", "FK11",
  // 0x68  かな    F13     F16     F14     -       F10     Menu    F12
           "HNGL", "FK13", "FK16", "FK14", "",     "FK10", "COMP", "FK12",
  // 0x70  -       F15     Help    Home    PgUp    Fwd Del F4      End
           "",     "FK15", "INS",  "HOME", "PGUP", "DELE", "FK04", "END",
  // 0x78  F2      PgDn    F1      ←       →       ↓       ↑       -
           "FK02", "PGDN", "FK01", "LEFT", "RGHT", "DOWN", "UP",   "",
};
// clang-format on

namespace {

struct LiberaContexto {
  void operator()(xkb_context* c) const { xkb_context_unref(c); }
};
struct LiberaKeymap {
  void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
};
struct LiberaEstado {
  void operator()(xkb_state* s) const { xkb_state_unref(s); }
};
struct LiberaTabela {
  void operator()(xkb_compose_table* t) const { xkb_compose_table_unref(t); }
};
struct LiberaComposicao {
  void operator()(xkb_compose_state* s) const { xkb_compose_state_unref(s); }
};
struct FechaArquivo {
  void operator()(FILE* f) const { std::fclose(f); }
};

// XKB's complaints, kept for the error message.
void guardarMensagem(xkb_context* contexto, xkb_log_level, const char* formato, va_list args) {
  auto* mensagens = static_cast<std::string*>(xkb_context_get_user_data(contexto));
  char linha[512];
  std::vsnprintf(linha, sizeof linha, formato, args);
  if (mensagens->size() < 2000) mensagens->append(linha);
}

// The composition table of the X server's en_US.UTF-8 locale; read from its file so that no
// user's own table (~/.XCompose) changes what the layouts give.
constexpr const char* arquivoDeComposicao = "/usr/share/X11/locale/en_US.UTF-8/Compose";

// What a key gives in one layer.
struct Saida {
  xkb_keysym_t simbolo = XKB_KEY_NoSymbol;
  bool morta = false;
  std::u16string texto;
};

bool eMorta(xkb_keysym_t simbolo) {
  char nome[64];
  if (xkb_keysym_get_name(simbolo, nome, sizeof nome) < 0) return false;
  return std::string_view(nome).starts_with("dead_");
}

class Compilacao {
 public:
  explicit Compilacao(const NomesXkb& nomes) : nomes_(nomes) {
    contexto_.reset(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!contexto_) throw ErroDeTeclado("o XKB não iniciou");
    xkb_context_set_user_data(contexto_.get(), &mensagens_);
    xkb_context_set_log_fn(contexto_.get(), guardarMensagem);
    xkb_context_set_log_level(contexto_.get(), XKB_LOG_LEVEL_ERROR);

    const xkb_rule_names nomesDaRegra{"evdev", "pc105", nomes.layout.c_str(),
                                      nomes.variante.c_str(), "lv3:ralt_switch"};
    keymap_.reset(
        xkb_keymap_new_from_names(contexto_.get(), &nomesDaRegra, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap_) {
      throw ErroDeTeclado("o XKB não compilou o layout " + descricao() +
                          (mensagens_.empty() ? "" : ": " + mensagens_));
    }
  }

  // `comando`: the layout whose first two levels are the ⌘ and ⌘⇧ layers, when not this one.
  std::vector<uint8_t> montar(const Compilacao* comando) {
    MontadorDeLayout montador;
    std::map<Camada, std::array<Saida, numeroDeTeclas>> camadas;
    camadas[Camada::nenhum] = ler(false, false, false);
    camadas[Camada::shift] = ler(true, false, false);
    camadas[Camada::capsLock] = ler(false, true, false);
    camadas[Camada::option] = ler(false, false, true);
    camadas[Camada::shiftOption] = ler(true, false, true);
    if (comando != nullptr) {
      camadas[Camada::comando] = comando->ler(false, false, false);
      camadas[Camada::comandoShift] = comando->ler(true, false, false);
    } else {
      camadas[Camada::comando] = camadas[Camada::nenhum];
      camadas[Camada::comandoShift] = camadas[Camada::shift];
    }

    // Every dead key once, numbered in the order met.
    std::map<xkb_keysym_t, uint16_t> mortas;
    // Every symbol that gives one unit, with that unit: the inputs a dead key may combine with.
    std::map<xkb_keysym_t, char16_t> simples;
    for (const auto& [camada, saidas] : camadas) {
      for (const Saida& s : saidas) {
        if (s.morta) {
          mortas.try_emplace(s.simbolo, 0);
        } else if (s.texto.size() == 1) {
          simples.try_emplace(s.simbolo, s.texto[0]);
        }
      }
    }

    const auto tabela = tabelaDeComposicao();
    for (auto& [simbolo, numero] : mortas) {
      std::u16string proprio = compor(tabela.get(), simbolo, simbolo).value_or(u"");
      if (proprio.empty()) proprio = compor(tabela.get(), simbolo, XKB_KEY_space).value_or(u"");
      numero = montador.adicionarMorta(proprio);
    }
    for (const auto& [simbolo, numero] : mortas) {
      for (const auto& [outro, unidade] : simples) {
        if (auto r = compor(tabela.get(), simbolo, outro)) {
          montador.adicionarComposicao(numero, unidade, *r);
        }
      }
      for (const auto& [outra, numeroDaOutra] : mortas) {
        if (auto r = compor(tabela.get(), simbolo, outra)) {
          montador.adicionarComposicao(numero, entradaDeMorta + numeroDaOutra, *r);
        }
      }
    }

    for (const auto& [camada, saidas] : camadas) {
      for (uint16_t codigo = 0; codigo < numeroDeTeclas; ++codigo) {
        const Saida& s = saidas[codigo];
        if (s.morta) {
          montador.definirMorta(camada, codigo, mortas.at(s.simbolo));
        } else {
          montador.definirTexto(camada, codigo, s.texto);
        }
      }
    }
    return montador.montar();
  }

 private:
  std::string descricao() const {
    return nomes_.variante.empty() ? nomes_.layout : nomes_.layout + "(" + nomes_.variante + ")";
  }

  xkb_keycode_t tecla(const char* nome) const {
    if (*nome == '\0') return XKB_KEYCODE_INVALID;
    return xkb_keymap_key_by_name(keymap_.get(), nome);
  }

  // The keys as they are with ⇧ held, Caps Lock on, or ⌥ (the third level) held. Num Lock is
  // on, as the Mac's keypad always gives digits.
  std::array<Saida, numeroDeTeclas> ler(bool shift, bool capsLock, bool option) const {
    std::unique_ptr<xkb_state, LiberaEstado> estado(xkb_state_new(keymap_.get()));
    if (!estado) throw ErroDeTeclado("o XKB não criou o estado do layout " + descricao());
    auto apertar = [&](const char* nome) {
      const xkb_keycode_t k = tecla(nome);
      if (k != XKB_KEYCODE_INVALID) xkb_state_update_key(estado.get(), k, XKB_KEY_DOWN);
    };
    auto alternar = [&](const char* nome) {
      const xkb_keycode_t k = tecla(nome);
      if (k == XKB_KEYCODE_INVALID) return;
      xkb_state_update_key(estado.get(), k, XKB_KEY_DOWN);
      xkb_state_update_key(estado.get(), k, XKB_KEY_UP);
    };
    alternar("NMLK");
    if (capsLock) alternar("CAPS");
    if (shift) apertar("LFSH");
    if (option) apertar("RALT");

    std::array<Saida, numeroDeTeclas> saidas{};
    for (uint16_t codigo = 0; codigo < numeroDeTeclas; ++codigo) {
      const xkb_keycode_t k = tecla(teclaXkbDoCodigo[codigo]);
      if (k == XKB_KEYCODE_INVALID) continue;
      Saida& s = saidas[codigo];
      s.simbolo = xkb_state_key_get_one_sym(estado.get(), k);
      if (eMorta(s.simbolo)) {
        s.morta = true;
        continue;
      }
      char texto[64];
      xkb_state_key_get_utf8(estado.get(), k, texto, sizeof texto);
      s.texto = paraUtf16(texto).value_or(u"");
    }
    return saidas;
  }

  std::unique_ptr<xkb_compose_table, LiberaTabela> tabelaDeComposicao() const {
    std::unique_ptr<FILE, FechaArquivo> arquivo(std::fopen(arquivoDeComposicao, "r"));
    if (!arquivo) return nullptr;
    return std::unique_ptr<xkb_compose_table, LiberaTabela>(
        xkb_compose_table_new_from_file(contexto_.get(), arquivo.get(), "en_US.UTF-8",
                                        XKB_COMPOSE_FORMAT_TEXT_V1, XKB_COMPOSE_COMPILE_NO_FLAGS));
  }

  // What the composition table gives for the two symbols in a row.
  static std::optional<std::u16string> compor(xkb_compose_table* tabela, xkb_keysym_t primeiro,
                                              xkb_keysym_t segundo) {
    if (tabela == nullptr) return std::nullopt;
    std::unique_ptr<xkb_compose_state, LiberaComposicao> estado(
        xkb_compose_state_new(tabela, XKB_COMPOSE_STATE_NO_FLAGS));
    if (!estado) return std::nullopt;
    xkb_compose_state_feed(estado.get(), primeiro);
    xkb_compose_state_feed(estado.get(), segundo);
    if (xkb_compose_state_get_status(estado.get()) != XKB_COMPOSE_COMPOSED) return std::nullopt;
    char texto[64];
    xkb_compose_state_get_utf8(estado.get(), texto, sizeof texto);
    auto r = paraUtf16(texto);
    if (!r || r->empty()) return std::nullopt;
    return r;
  }

  NomesXkb nomes_;
  std::string mensagens_;
  std::unique_ptr<xkb_context, LiberaContexto> contexto_;
  std::unique_ptr<xkb_keymap, LiberaKeymap> keymap_;
};

}  // namespace

std::vector<uint8_t> compilarXkb(const NomesXkb& nomes, const std::optional<NomesXkb>& comando) {
  if (!comando) return Compilacao(nomes).montar(nullptr);
  Compilacao doComando(*comando);
  return Compilacao(nomes).montar(&doComando);
}

}  // namespace mac_simulado::layout
