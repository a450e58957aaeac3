#pragma once
// Atualizador: the simulated Mac's stand-in for a published self-update framework. A standard
// controller owns an updater that reads an appcast (RSS with an enclosure, its version and its
// EdDSA signature) from the feed address in the main bundle's Info.plist
// ("AtualizadorURLDoFeed"), compares versions, shows its standard windows (up to date, update
// available, error) and installs an update only once its signature verifies against the public
// key in Info.plist ("AtualizadorChavePublicaEdDSA"). It is part of the simulated Mac, not of
// the application, which uses only the controller, the updater and the two delegates.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/NSObject.h"

using namespace mac;

namespace atualizador {

// The stand-in's name, publisher and licence, as an application credits it.
inline constexpr const char* kNome = "Atualizador";
inline constexpr const char* kEditor = "Quenvo";
inline constexpr const char* kLicenca = "MIT";

// ---- Appcasts, versions and signatures ------------------------------------------------------
struct ItemDoAppcast {
  std::string titulo;
  std::string versao;       // the build number the update carries
  std::string versaoCurta;  // the version shown to the user
  std::string url;          // the archive
  std::string assinatura;   // EdDSA, base64
  int64_t tamanho = 0;
  std::string notas;          // release notes in HTML, from the item's description
  std::string linkDasNotas;   // or where to read them
  std::string sistemaMinimo;  // the oldest macOS the update runs on ("14.0"), if any
};

// The items of an appcast, or nothing with the reason when it is not one.
std::optional<std::vector<ItemDoAppcast>> lerAppcast(const std::string& xml, std::string* erro);
// Negative, zero or positive as `a` is older than, the same as or newer than `b`; numbers are
// compared as numbers ("1.10" is newer than "1.9").
int compararVersoes(const std::string& a, const std::string& b);
// Whether `assinatura` (base64) is the EdDSA signature of `dados` by `chavePublica` (base64).
bool assinaturaConfere(const std::string& dados, const std::string& assinatura,
                       const std::string& chavePublica);

// ---- The framework --------------------------------------------------------------------------
class DelegadoDoAtualizador {
 public:
  virtual ~DelegadoDoAtualizador() = default;
};

// What the standard user interface asks the application.
class DelegadoDaInterface {
 public:
  virtual ~DelegadoDaInterface() = default;
  virtual bool supportsGentleScheduledUpdateReminders() { return false; }
  // An update is about to be shown; `seraMostradaPelaInterface` tells whether the standard
  // interface shows it itself.
  virtual void standardUserDriverWillHandleShowingUpdate(bool /*seraMostradaPelaInterface*/) {}
  virtual void standardUserDriverWillShowModalAlert() {}
};

class Atualizador {
 public:
  // Whether a check can start now: the updater has started and no session (a check, its
  // window, an installation) is under way.
  bool canCheckForUpdates() const;
  void checkForUpdates();
  bool iniciado() const { return iniciado_; }

 private:
  friend class ControladorPadraoDeAtualizacao;
  std::weak_ptr<DelegadoDoAtualizador> delegado_;
  std::weak_ptr<DelegadoDaInterface> interface_;
  bool iniciado_ = false;
};

class ControladorPadraoDeAtualizacao {
 public:
  ControladorPadraoDeAtualizacao(bool iniciarAtualizador,
                                 std::weak_ptr<DelegadoDoAtualizador> delegadoDoAtualizador,
                                 std::weak_ptr<DelegadoDaInterface> delegadoDaInterface);
  Atualizador& updater() { return *atualizador_; }
  // A check at the user's request (`remetente` is the control that asked), shown by the standard
  // interface.
  void checkForUpdates(const id& remetente);

 private:
  std::shared_ptr<Atualizador> atualizador_;
};

// ---- What the simulated Mac shows and the user answers ---------------------------------------
// The standard windows: "up to date" and "error" are modal alerts with one "OK" button; "update
// available" is a window titled "Software Update" with the release notes and the buttons
// "Remind Me Later" and "Install Update" (the default).
struct Janela {
  enum class Tipo { nenhuma, emDia, disponivel, erro };
  Tipo tipo = Tipo::nenhuma;
  std::string titulo;
  std::string texto;
  std::optional<ItemDoAppcast> item;  // the update offered
};
const Janela& janelaAtual();

// The user answers the window on screen. Throws std::runtime_error, changing nothing, when no
// window of the updater is open or the answer does not fit it.
enum class Resposta {
  instalar,  // "Install Update"
  depois,    // "Remind Me Later"
  fechar,    // "OK" of an alert, or the update window's close button
};
void responder(Resposta resposta);

// A picture of the window on screen (the alert or the update window), as the Mac captures a
// window. False, with the reason, when there is none or the file cannot be written.
bool capturarJanela(const std::string& arquivo, double escala, std::string* erro);

}  // namespace atualizador

namespace atualizador {

// ---- Archives -------------------------------------------------------------------------------
// An update comes as a zip archive holding the application's bundle folder.
//
// Unpacks `dados` into the Mac folder `pasta` (created when missing, and empty). Every entry must
// stay inside it: no absolute name, no "..", no name the Mac refuses, no entry twice, nothing
// encrypted; a link must be relative and lead to a place inside the folder, and no entry may
// pass through one; the sizes are bounded. False, with the reason, at the first fault; what was
// unpacked is then left for the caller to remove.
bool extrairZip(const std::string& dados, const std::string& pasta, std::string* erro);
// Packs the Mac folder `pasta` into a zip archive at the Mac path `arquivo`, the folder's own
// name as the top entry, in name order and with a fixed date, so that the same folder always
// makes the same archive. False, with the reason, when it cannot.
bool empacotarZip(const std::string& pasta, const std::string& arquivo, std::string* erro);

// The program the stand-in leaves behind to install an update: it waits for the application's
// process to end, replaces the bundle with the one unpacked, and opens it again.
inline constexpr const char* kInstalador = "/Library/Atualizador/Instalador";

}  // namespace atualizador
