#pragma once
// The notice texts' lookup over a bundle: the default string table for the current locale.
#include "Plataforma/Foundation.h"
#include "ZarvoCore/Politicas.h"

using namespace mac;

namespace zarvo {

class TextosDoBundle : public zarvo_core::TabelaDeTextos {
 public:
  explicit TextosDoBundle(const NSBundle& pacote) : pacote_(pacote) {}
  std::string textoLocalizado(const std::string& chave) const override {
    return pacote_.localizedStringForKey(chave);
  }

 private:
  const NSBundle& pacote_;
};

}  // namespace zarvo
