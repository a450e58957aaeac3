#pragma once
// Open at login: the main application registered with the system as a login item. Nothing is
// kept here; every answer is read from the system when asked.
namespace quenkit {

struct AbrirComMac {
  AbrirComMac() = delete;

  // Registered and allowed.
  static bool ligado();
  // Registered, waiting for the user's approval in System Settings.
  static bool precisaAprovar();
  // Unregisters when registered or waiting for approval, registers otherwise; a refusal is
  // logged and nothing else happens.
  static void alternar();
  // System Settings at Login Items.
  static void abrirAjustes();
};

}  // namespace quenkit
