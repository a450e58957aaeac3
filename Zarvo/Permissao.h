#pragma once
// Asking for the Accessibility permission: an alert says in the application's own words why it
// is needed and, if the user agrees, the system's own request appears and System Settings opens
// on Privacy & Security › Accessibility. Listening starts by itself once it is granted (the
// delegate looks every 2 s).
#include <string>

namespace zarvo::Permissao {

// Where the permission is granted: System Settings, Privacy & Security › Accessibility.
inline const std::string enderecoDosAjustes =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

// Shows the alert and acts on its answer. Main thread; blocks while the alert is open.
void pedir();

}  // namespace zarvo::Permissao
