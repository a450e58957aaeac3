#pragma once
// The words System Settings and the system's request show, and the transcript names them by.
#include <string>

namespace mac_simulado {

// The system speaks the Mac's language: Portuguese when its first language is one, English
// otherwise. `en` is the English text; a text without a Portuguese one stays as it is.
std::string textoDoSistema(const std::string& en);

}  // namespace mac_simulado
