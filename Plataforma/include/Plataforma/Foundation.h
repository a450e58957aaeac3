#pragma once
// Foundation as the application and the kit see it: timers and the run loop, user defaults,
// bundles, process information.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Plataforma/CoreFoundation.h"
#include "Plataforma/PropertyList.h"

// ---- Timers and the run loop ----------------------------------------------------------------

class NSTimer : public std::enable_shared_from_this<NSTimer> {
 public:
  // Schedules a timer on the main run loop. The run loop keeps it until it is invalidated (a
  // repeating timer) or has fired (a one-shot timer).
  static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(
      double intervalo, bool repete, std::function<void(NSTimer&)> bloco);
  void invalidate();
  bool isValid() const { return valido_; }
  double timeInterval() const { return intervalo_; }

 private:
  NSTimer(double intervalo, bool repete, std::function<void(NSTimer&)> bloco)
      : intervalo_(intervalo), repete_(repete), bloco_(std::move(bloco)) {}
  void agendar(double quando);
  void disparar();

  double intervalo_;
  bool repete_;
  std::function<void(NSTimer&)> bloco_;
  bool valido_ = true;
  double proximoDisparo_ = 0;
  uint64_t tarefa_ = 0;
};

class NSRunLoop {
 public:
  static NSRunLoop& mainRunLoop();
  // Runs the main run loop (nested) until the date: timers, queued work and input go on.
  void runUntilDate(NSDate data);

 private:
  NSRunLoop() = default;
};

// ---- Data ---------------------------------------------------------------------------------

struct NSData {
  // The bytes that base64 text stands for (line breaks and spaces are skipped); null when the
  // text is not base64.
  static CFDataRef initWithBase64EncodedString(std::string_view texto);
};

// ---- Notifications --------------------------------------------------------------------------

using NSNotificationName = std::string;

class NSNotification {
 public:
  NSNotification(NSNotificationName nome, std::shared_ptr<void> objeto)
      : nome_(std::move(nome)), objeto_(std::move(objeto)) {}
  const NSNotificationName& name() const { return nome_; }
  // The object that posted it (a window for a window's notifications), or null.
  const std::shared_ptr<void>& object() const { return objeto_; }

 private:
  NSNotificationName nome_;
  std::shared_ptr<void> objeto_;
};

// The queue that runs blocks on the main thread.
class NSOperationQueue {
 public:
  static NSOperationQueue& mainQueue();

 private:
  NSOperationQueue() = default;
};

// What adding a block observer gives back: the registration, to be removed with it. The centre
// keeps the registration until then.
class NSNotificationObserver {
 public:
  virtual ~NSNotificationObserver() = default;
};

class NSNotificationCenter {
 public:
  static NSNotificationCenter& defaultCenter();

  // Runs `bloco` for each notification of that name (every name when empty) from that object
  // (any object when null). On the main queue, a notification posted on the main thread runs
  // the block before the post returns.
  std::shared_ptr<NSNotificationObserver> addObserverForName(
      const NSNotificationName& nome, const void* objeto, NSOperationQueue* fila,
      std::function<void(const NSNotification&)> bloco);
  void removeObserver(const std::shared_ptr<NSNotificationObserver>& observador);

  void postNotification(const NSNotification& notificacao);
  void postNotificationName(const NSNotificationName& nome, std::shared_ptr<void> objeto) {
    postNotification(NSNotification(nome, std::move(objeto)));
  }

 private:
  NSNotificationCenter() = default;
};

// ---- URLs -----------------------------------------------------------------------------------

// A file URL, by its path on the Mac's disk.
struct NSURL {
  std::string path;
  static NSURL fileURLWithPath(std::string caminho) { return NSURL{std::move(caminho)}; }
  std::string lastPathComponent() const;
  std::string pathExtension() const;
  bool operator==(const NSURL&) const = default;
};

// ---- User defaults --------------------------------------------------------------------------

// Preferences by domain. The standard object searches the application's domain (the main
// bundle's identifier, or the process name outside a bundle), then the global domain. Every
// write reaches the disk at once.
class NSUserDefaults {
 public:
  static NSUserDefaults& standardUserDefaults();

  std::optional<PropertyList> objectForKey(const std::string& chave) const;
  bool boolForKey(const std::string& chave) const;
  int64_t integerForKey(const std::string& chave) const;
  double doubleForKey(const std::string& chave) const;
  std::optional<std::string> stringForKey(const std::string& chave) const;
  std::optional<PLArray> arrayForKey(const std::string& chave) const;

  void setObject(const PropertyList& valor, const std::string& chave);
  void setBool(bool valor, const std::string& chave) { setObject(PropertyList(valor), chave); }
  void setInteger(int64_t valor, const std::string& chave) {
    setObject(PropertyList(valor), chave);
  }
  void setDouble(double valor, const std::string& chave) { setObject(PropertyList(valor), chave); }
  void removeObjectForKey(const std::string& chave);

  // The stored dictionary of any domain, or nothing when the domain has none.
  std::optional<PLDictionary> persistentDomainForName(const std::string& dominio) const;

  // The domain this object writes to.
  std::string dominio() const;

 private:
  NSUserDefaults() = default;
};

inline const std::string NSGlobalDomain = "NSGlobalDomain";

// ---- Bundles --------------------------------------------------------------------------------

class NSBundle {
 public:
  // The bundle that holds the running program; outside a bundle, a bundle with no identifier
  // and an empty information dictionary.
  static NSBundle& mainBundle();

  std::optional<std::string> bundleIdentifier() const;
  const PLDictionary& infoDictionary() const;
  std::optional<PropertyList> objectForInfoDictionaryKey(const std::string& chave) const;
  // The bundle's path and its executable's, on the Mac's disk.
  std::string bundlePath() const;
  std::optional<std::string> executablePath() const;

  std::optional<NSURL> URLForResource(const std::string& nome, const std::string& extensao,
                                      const std::string& subpasta = "") const;
  // The localizations the bundle has (its .lproj folders), and those that best match the
  // user's languages: the application's "AppleLanguages" first, then the Mac's.
  std::vector<std::string> localizations() const;
  std::vector<std::string> preferredLocalizations() const;
  // The text for `chave` in `tabela` ("Localizable" when empty) for the current locale;
  // `valor` (or the key when `valor` is empty) when there is no entry.
  std::string localizedStringForKey(const std::string& chave, const std::string& valor = "",
                                    const std::string& tabela = "") const;

  struct Dados;
  explicit NSBundle(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

 private:
  std::shared_ptr<Dados> dados_;
};

// ---- Process information --------------------------------------------------------------------

struct NSOperatingSystemVersion {
  int64_t majorVersion = 0;
  int64_t minorVersion = 0;
  int64_t patchVersion = 0;
};

class NSProcessInfo {
 public:
  static NSProcessInfo& processInfo();
  std::vector<std::pair<std::string, std::string>> environment() const;
  int32_t processIdentifier() const;
  std::string processName() const;
  NSOperatingSystemVersion operatingSystemVersion() const;
  std::string operatingSystemVersionString() const;
  std::vector<std::string> arguments() const;

 private:
  NSProcessInfo() = default;
};

// Named system values ("hw.model", "sysctl.proc_translated"). Returns 0 on success, -1 when the
// name is unknown or the buffer too small (then *oldlenp tells the size needed).
int sysctlbyname(const char* nome, void* oldp, size_t* oldlenp, const void* newp, size_t newlen);

#include "Plataforma/Foundation/NSTask.h"
