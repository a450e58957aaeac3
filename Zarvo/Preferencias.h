#pragma once
// The application's preferences, each declared once: its key in the user defaults, the type of
// its value and what it reads as when nothing usable is stored. Every reader goes through
// `ler`, so a key reads the same wherever it is read, and a preference of a type with no reader
// does not compile.
#include <string>

namespace zarvo {

template <class T>
struct Preferencia {
  std::string chave;
  T padrao;
};

namespace preferencias {
// The user's switches in the menu: listening, the cut sound, the cut notice.
inline const Preferencia<bool> ligado{"tondix.ligado", true};
inline const Preferencia<bool> som{"tondix.som", true};
inline const Preferencia<bool> aviso{"tondix.aviso", true};
// First-run markers: the permission alert was shown at a launch, the welcome window was shown.
inline const Preferencia<bool> permissaoAvisada{"tondix.permissaoAvisada", false};
inline const Preferencia<bool> boasVindasVista{"boasVindasVista", false};
// The status item was placed next to the clock once (by the kit's PosicaoNaBarra, which is told
// whether it was).
inline const Preferencia<bool> posicionado{"tondix.posicionado", false};
}  // namespace preferencias

// The stored value when it is a Boolean, or a number that is exactly 0 or 1; otherwise (absent,
// another number, a text, a list...) the preference's default.
bool ler(const Preferencia<bool>& preferencia);
// Written at once, as every preference is.
void gravar(const Preferencia<bool>& preferencia, bool valor);

}  // namespace zarvo
