#pragma once
// Service Management: the main application registered as a login item, and the Login Items
// settings.
#include <optional>

#include "Plataforma/Foundation/NSError.h"

namespace mac {

enum SMAppServiceStatus : long {
  SMAppServiceStatusNotRegistered = 0,
  SMAppServiceStatusEnabled = 1,
  SMAppServiceStatusRequiresApproval = 2,
  SMAppServiceStatusNotFound = 3,
};

class SMAppService {
 public:
  // The service of the main application itself.
  static SMAppService& mainAppService();

  // Read from the system at each call.
  SMAppServiceStatus status() const;
  // False, with the reason in `erro` when given, when the system refuses.
  bool registerAndReturnError(std::optional<NSError>* erro);
  bool unregisterAndReturnError(std::optional<NSError>* erro);

  // Opens System Settings at Login Items.
  static void openSystemSettingsLoginItems();

 private:
  SMAppService() = default;
};

}  // namespace mac
