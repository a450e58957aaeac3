#pragma once
// The kit's own texts. They live in the kit's resource bundle, QuenKit.bundle, which every
// application built on the kit carries in its own resources; its string tables are keyed by
// the Portuguese text, as the application's are, and a text is read in the same localization
// the application runs in (the one its bundle prefers).
#include <memory>
#include <string>
#include <vector>

#include "Plataforma/Foundation.h"

using namespace mac;

namespace quenkit {

// The kit's resource bundle inside the main bundle, or null when the main bundle has none.
std::shared_ptr<NSBundle> bundleDoKit();

// The kit's text for `chave` in the application's language: the key itself (the Portuguese
// text) when the kit's bundle or its table lacks it.
std::string textoDoKit(const std::string& chave);

// Fills the "%@" specifiers of a localised format ("Versão %@ (%@)") with `valores` in order;
// "%n$@" takes the n-th value and "%%" is a percent sign. A specifier without a value stays as
// it is, and a value is never read as a format.
std::string formatar(const std::string& formato, const std::vector<std::string>& valores);

}  // namespace quenkit
