#pragma once
// The kit's settings, in one place: where problem reports go and the maker's web address.
#include <string_view>

namespace quenkit::configuracao {

// The support address: the recipient of every problem report.
inline constexpr std::string_view enderecoDeSuporte = "suporte@tondix.app";
// The maker's website; the application that opens it is the user's browser.
inline constexpr std::string_view siteDoFabricante = "https://tondix.app";
// The host of Gmail's web compose page.
inline constexpr std::string_view hostDoGmail = "mail.google.com";

}  // namespace quenkit::configuracao
