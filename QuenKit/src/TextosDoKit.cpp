#include "QuenKit/TextosDoKit.h"

using namespace mac;

namespace quenkit {

std::shared_ptr<NSBundle> bundleDoKit() {
  auto url = NSBundle::mainBundle().URLForResource("QuenKit", "bundle");
  if (!url) return nullptr;
  return NSBundle::bundleWithURL(*url);
}

std::string textoDoKit(const std::string& chave) {
  // The kit's bundle is found anew each time: the texts are read seldom (a menu row, an alert),
  // and the main bundle they live in can change under a test.
  auto bundle = bundleDoKit();
  return bundle ? bundle->localizedStringForKey(chave) : chave;
}

std::string formatar(const std::string& formato, const std::vector<std::string>& valores) {
  std::string saida;
  std::size_t proximo = 0;
  for (std::size_t i = 0; i < formato.size(); ++i) {
    if (formato[i] != '%' || i + 1 == formato.size()) {
      saida += formato[i];
      continue;
    }
    if (formato[i + 1] == '%') {
      saida += '%';
      ++i;
      continue;
    }
    if (formato[i + 1] == '@') {
      if (proximo < valores.size()) {
        saida += valores[proximo++];
      } else {
        saida += "%@";
      }
      ++i;
      continue;
    }
    // "%n$@": the n-th value.
    std::size_t j = i + 1;
    while (j < formato.size() && formato[j] >= '0' && formato[j] <= '9') ++j;
    if (j > i + 1 && j + 1 < formato.size() && formato[j] == '$' && formato[j + 1] == '@' &&
        j - (i + 1) <= 3) {
      const std::size_t n = std::stoul(formato.substr(i + 1, j - (i + 1)));
      if (n >= 1 && n <= valores.size()) {
        saida += valores[n - 1];
        i = j + 1;
        continue;
      }
    }
    saida += '%';
  }
  return saida;
}

}  // namespace quenkit
