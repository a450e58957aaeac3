#pragma once
// Four small decisions beside the judge: when the wait after a requested copy is over, what a
// click on the status item does, whether the Accessibility notice is shown at start, and the
// texts of the cut notice.
#include <cstdint>
#include <string>
#include <string_view>

namespace zarvo_core {

// The action for a click on the status item.
enum class CliqueNaBarra {
  alternar,        // switch the cut-and-paste feature on or off
  pedirPermissao,  // ask for the Accessibility permission instead of switching
  abrirMenu,       // open the status menu
};

// The case name, as used in log lines. A value outside the enumeration gives "".
std::string_view nome(CliqueNaBarra acao) noexcept;

// The menu opens when the click is secondary or ⌃ is held; a plain primary click switches the
// feature, or asks for the permission when the application is not trusted.
CliqueNaBarra acaoCliqueNaBarra(bool botaoDireito, bool control, bool temPermissao) noexcept;

namespace EsperaDaCopia {

// The longest time, in seconds, the runner waits for a requested copy to reach the pasteboard.
inline constexpr double limite = 1.0;

// How long, in seconds, the ⌘C on their way may take (see the judge): from the oldest of them, or
// from the last that landed while the Finder works through them. A slow Finder answers each
// within a few seconds; one that answers nothing for this long has dropped them (a dialog in the
// way), and the runner stops looking: what lands later is taken for no one's, and may be taken
// for a later cut.
inline constexpr double limiteDaAtrasada = 10.0;

// True when the count moved and files were found, or when `decorrido` (seconds) reached the
// limit; a `decorrido` that is not a number counts as less than the limit.
bool terminou(int64_t contagemAntes, int64_t contagem, int64_t arquivos, double decorrido) noexcept;

}  // namespace EsperaDaCopia

namespace PedidoDePermissao {

// True exactly when the application is not trusted and the notice was never shown.
bool deveAvisarAoAbrir(bool temPermissao, bool jaAvisou) noexcept;

}  // namespace PedidoDePermissao

// A string table of the application: keeps this module free of the platform's bundles.
class TabelaDeTextos {
 public:
  virtual ~TabelaDeTextos() = default;
  // The text for `chave` in the default string table for the current locale, or `chave` itself
  // when the table has no entry.
  virtual std::string textoLocalizado(const std::string& chave) const = 0;
};

namespace TextoDoAviso {

inline constexpr std::string_view chaveDoSingular = "1 item cortado";
inline constexpr std::string_view chaveDoPlural = "%lld itens cortados";
inline constexpr std::string_view chaveDaDica = "⌘V para mover";

// The notice's title for `quantidade` items: the text of chaveDoSingular for exactly 1; for any
// other value the text of chaveDoPlural with `quantidade` in decimal in place of its specifier.
//
// The found text is read as a format with one argument. "%%" gives "%". An integer specifier
// ("%lld", and also "%d", "%i", "%ld", "%qd", ... with an optional "1$" position) that refers to
// the one argument gives `quantidade`: "%1$lld" always does, and among specifiers without a
// position the first does. Anything else, a specifier for a missing argument or an unknown or
// unfinished "%" sequence, stays as written.
std::string titulo(int64_t quantidade, const TabelaDeTextos& pacote);

// The notice's hint line: the text of chaveDaDica, as found.
std::string dica(const TabelaDeTextos& pacote);

}  // namespace TextoDoAviso

}  // namespace zarvo_core
