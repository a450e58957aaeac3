#pragma once
// Named appearances: the light one (Aqua) and the dark one (Dark Aqua). A window given an
// appearance draws its content in it whatever the Mac's own appearance is.
#include <memory>
#include <string>

namespace mac {

using NSAppearanceName = std::string;
inline const NSAppearanceName NSAppearanceNameAqua = "NSAppearanceNameAqua";
inline const NSAppearanceName NSAppearanceNameDarkAqua = "NSAppearanceNameDarkAqua";

class NSAppearance {
 public:
  // The appearance of that name; null for a name the system does not know.
  static std::shared_ptr<NSAppearance> appearanceNamed(const NSAppearanceName& nome);
  const NSAppearanceName& name() const;

  // Held by reference, never copied.
  NSAppearance(const NSAppearance&) = delete;
  NSAppearance& operator=(const NSAppearance&) = delete;

  // The appearance's state, defined by the backend.
  struct Dados;

 private:
  NSAppearance();
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
