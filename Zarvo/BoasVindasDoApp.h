#pragma once
// Tondix's content for the kit's welcome window: the brand colour, the name, the three gestures,
// the privacy hint and the version, in the language the application runs in.
#include <string>
#include <vector>

#include "Plataforma/PropertyList.h"
#include "QuenKit/BoasVindas.h"
#include "QuenKit/TextosDoKit.h"

using namespace mac;

namespace zarvo::BoasVindasDoApp {

// "Bem-vindo ao Tondix" in the application's language.
std::string titulo();

// The window's content for a bundle with this information dictionary.
quenkit::BoasVindas::Conteudo conteudo(const PLDictionary& informacoes);

// Shows the welcome window with the application's content, replacing one that is open.
void mostrar();

// The kit's formatter, which the application's localised formats go through too.
using quenkit::formatar;

}  // namespace zarvo::BoasVindasDoApp
