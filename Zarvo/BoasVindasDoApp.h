#pragma once
// Tondix's content for the kit's welcome window: the brand colour, the name, the three gestures,
// the privacy hint and the version, in the language the application runs in.
#include <string>
#include <vector>

#include "Plataforma/PropertyList.h"
#include "QuenKit/BoasVindas.h"

namespace zarvo::BoasVindasDoApp {

// "Bem-vindo ao Tondix", looked up once and kept.
const std::string& titulo();

// The window's content for a bundle with this information dictionary.
quenkit::BoasVindas::Conteudo conteudo(const PLDictionary& informacoes);

// Shows the welcome window with the application's content, replacing one that is open.
void mostrar();

// Fills the "%@" specifiers of a localised format ("Versão %@ (%@)") with `valores` in order;
// "%1$@", "%2$@" pick one by position and "%%" gives "%". A specifier with no value is left as
// written.
std::string formatar(const std::string& formato, const std::vector<std::string>& valores);

}  // namespace zarvo::BoasVindasDoApp
