// The resource values of a file URL on every backend that keeps files in a folder of the host:
// read from the item itself (a link's own date and kind, not its target's). Where the item lies
// in that folder is each backend's (`caminhoNoHospedeiro`).
#include <sys/stat.h>

#include "Comum/Foundation.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace {

// Seconds from 1 January 1970 to 1 January 2001, where the Mac's dates count from.
constexpr double kDe1970A2001 = 978307200.0;

std::optional<PropertyList> valorDoRecurso(const NSURL& url, const NSURLResourceKey& chave) {
  if (!url.isFileURL()) return std::nullopt;
  if (chave != NSURLContentModificationDateKey && chave != NSURLIsRegularFileKey) {
    return std::nullopt;
  }
  auto real = caminhoNoHospedeiro(url);
  struct stat info {};
  if (!real || ::lstat(real->c_str(), &info) != 0) return std::nullopt;
  if (chave == NSURLIsRegularFileKey) return PropertyList(static_cast<bool>(S_ISREG(info.st_mode)));
  double segundos = static_cast<double>(info.st_mtim.tv_sec) +
                    static_cast<double>(info.st_mtim.tv_nsec) / 1e9 - kDe1970A2001;
  return PropertyList(NSDate{segundos});
}

}  // namespace

bool NSURL::getResourceValue(std::optional<PropertyList>* valor,
                             const NSURLResourceKey& chave) const {
  auto lido = valorDoRecurso(*this, chave);
  if (valor) *valor = lido;
  return lido.has_value();
}
