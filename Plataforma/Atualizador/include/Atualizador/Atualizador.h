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

namespace atualizador {

// ---- Appcasts, versions and signatures ------------------------------------------------------
struct ItemDoAppcast {
  std::string titulo;
  std::string versao;       // the build number the update carries
  std::string versaoCurta;  // the version shown to the user
  std::string url;          // the archive
  std::string assinatura;   // EdDSA, base64
  int64_t tamanho = 0;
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
  // Whether a check can start now (none is running and the updater has started).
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
  // A check at the user's request, shown by the standard interface.
  void checkForUpdates();

 private:
  std::shared_ptr<Atualizador> atualizador_;
};

// ---- What the simulated Mac shows and the user answers ---------------------------------------
struct Janela {
  enum class Tipo { nenhuma, emDia, disponivel, erro };
  Tipo tipo = Tipo::nenhuma;
  std::string titulo;
  std::string texto;
  std::optional<ItemDoAppcast> item;  // the update offered
};
const Janela& janelaAtual();
// The user answers the window on screen: install the update offered, or close it.
void responder(bool instalar);

}  // namespace atualizador
