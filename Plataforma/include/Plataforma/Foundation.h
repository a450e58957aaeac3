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

namespace mac {

// ---- Timers and the run loop ----------------------------------------------------------------

// The run loop's modes. The loop runs in one at a time: the default mode; the modal-panel mode
// while an alert runs modally; the event-tracking mode while a menu is open. The common modes
// stand for all three.
using NSRunLoopMode = std::string;
extern const NSRunLoopMode NSDefaultRunLoopMode;
extern const NSRunLoopMode NSRunLoopCommonModes;
extern const NSRunLoopMode NSModalPanelRunLoopMode;
extern const NSRunLoopMode NSEventTrackingRunLoopMode;

class NSTimer : public std::enable_shared_from_this<NSTimer> {
 public:
  // Schedules a timer on the main run loop in the default mode only: it does not fire while an
  // alert runs modally or a menu is open, and fires once the loop is back in the default mode.
  // The run loop keeps it until it is invalidated (a repeating timer) or has fired (a one-shot
  // timer).
  static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(
      double intervalo, bool repete, std::function<void(NSTimer&)> bloco);
  // A timer not yet on any run loop: `NSRunLoop::addTimer` puts it there, in the mode chosen.
  // Its first firing is one interval after its creation.
  static std::shared_ptr<NSTimer> timerWithTimeInterval(double intervalo, bool repete,
                                                        std::function<void(NSTimer&)> bloco);
  void invalidate();
  bool isValid() const;
  double timeInterval() const;

  // Held by std::shared_ptr, as the run loop holds it: a copy by value is not made.
  NSTimer(const NSTimer&) = delete;
  NSTimer& operator=(const NSTimer&) = delete;

  // Its interval, block, firing date and modes, defined by the backend.
  struct Dados;

 private:
  explicit NSTimer(std::shared_ptr<Dados> dados);
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

class NSRunLoop {
 public:
  static NSRunLoop& mainRunLoop();
  // The run loop of the calling thread: the main one, as everything runs on the main thread.
  static NSRunLoop& currentRunLoop() { return mainRunLoop(); }
  // Runs the main run loop (nested) until the date: timers, queued work and input go on.
  void runUntilDate(NSDate data);
  // Adds the timer to the run loop in one more mode (NSRunLoopCommonModes: every mode). A timer
  // already scheduled keeps its firing date.
  void addTimer(const std::shared_ptr<NSTimer>& timer, const NSRunLoopMode& modo);
  NSRunLoopMode currentMode() const;

 private:
  NSRunLoop() = default;
};

// ---- Data ---------------------------------------------------------------------------------

struct NSData {
  // The bytes that base64 text stands for (line breaks and spaces are skipped), the caller's as
  // a new object is; null when the text is not base64.
  static Referencia<CFDataRef> initWithBase64EncodedString(std::string_view texto);
};

// ---- Notifications --------------------------------------------------------------------------

using NSNotificationName = std::string;

class NSNotification {
 public:
  // initWithName:object:userInfo: without user information.
  NSNotification(NSNotificationName name, std::shared_ptr<void> object);
  const NSNotificationName& name() const;
  // The object that posted it (a window for a window's notifications), or null.
  const std::shared_ptr<void>& object() const;

  // Its name and object, defined by the backend. A notification never changes, so a copy
  // shares them, as copying an immutable object on the Mac gives the same object.
  struct Dados;

 private:
  std::shared_ptr<const Dados> dados_;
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

// A resource key: a property of the item a file URL names, read with `getResourceValue`.
using NSURLResourceKey = std::string;
// When the item's content last changed (an NSDate: the file's own modification time).
inline const NSURLResourceKey NSURLContentModificationDateKey = "NSURLContentModificationDateKey";
// Whether the item itself (not what a link points to) is a regular file (a Boolean).
inline const NSURLResourceKey NSURLIsRegularFileKey = "NSURLIsRegularFileKey";

// A URL. A file URL is known by its path on the Mac's disk; any other URL (mailto:, https:, a
// system-settings address) by its text, exactly as it was made. A URL never changes once made,
// so the contract keeps it as a plain value: copies are equal and independent, as a Mac's
// NSURL shared between holders would be.
class NSURL {
 public:
  // An empty file URL, for an out-parameter to be filled.
  NSURL() = default;
  static NSURL fileURLWithPath(std::string caminho) { return NSURL(std::move(caminho), {}); }
  // URLWithString: a URL with a scheme, valid by the URL syntax (RFC 3986), or nothing.
  static std::optional<NSURL> URLWithString(const std::string& texto);

  bool isFileURL() const { return texto_.empty(); }
  // A file URL's path; for other URLs, the text's path, percent-decoded.
  const std::string& path() const { return caminho_; }
  // The text: "file://" and the percent-encoded path for a file URL.
  std::string absoluteString() const;
  // "file", "mailto", "https", ... in lower case.
  std::string scheme() const;
  // The host, or nothing ("mailto:x@y" has none).
  std::optional<std::string> host() const;
  // The query as written (still percent-encoded), or nothing.
  std::optional<std::string> query() const;
  std::string lastPathComponent() const;
  std::string pathExtension() const;
  // getResourceValue:forKey:error: a resource value of the item a file URL names. True with
  // the value (an NSDate, a Boolean) in `valor`; false, with `valor` empty, when it cannot be
  // read (the item is missing, the URL is no file URL).
  bool getResourceValue(std::optional<PropertyList>* valor, const NSURLResourceKey& chave) const;
  bool operator==(const NSURL&) const = default;

 private:
  NSURL(std::string caminho, std::string texto)
      : caminho_(std::move(caminho)), texto_(std::move(texto)) {}
  std::string caminho_;
  std::string texto_;  // the whole text of a URL that is not a file URL
};

// One name–value pair of a URL's query.
struct NSURLQueryItem {
  std::string name;
  std::optional<std::string> value;
  bool operator==(const NSURLQueryItem&) const = default;
};

// Builds a URL from its parts. Query items are percent-encoded by the platform's own rule: every
// byte outside the characters a query allows is escaped, and so are "&", "=" and "#", which
// would split an item; "+" is allowed in a query and stays as it is.
// A plain value, as URLComponents is in Swift: a copy is independent, its setters only store,
// and the parts are checked and encoded only where the URL is made (`URL`).
class NSURLComponents {
 public:
  NSURLComponents() = default;
  // The parts of a URL's text, or nothing when it is not a valid URL.
  static std::optional<NSURLComponents> componentsWithString(const std::string& texto);

  const std::optional<std::string>& scheme() const { return esquema_; }
  void setScheme(std::optional<std::string> esquema) { esquema_ = std::move(esquema); }
  const std::optional<std::string>& host() const { return host_; }
  void setHost(std::optional<std::string> host) { host_ = std::move(host); }
  // The path, decoded; it is percent-encoded where the URL is made.
  const std::string& path() const { return caminho_; }
  void setPath(std::string caminho) { caminho_ = std::move(caminho); }

  // The query items, decoded; nothing when there is no query.
  std::optional<std::vector<NSURLQueryItem>> queryItems() const;
  void setQueryItems(const std::optional<std::vector<NSURLQueryItem>>& itens);
  // The query as it goes into the URL, percent-encoded.
  const std::optional<std::string>& percentEncodedQuery() const { return consulta_; }
  // Takes the text as it is; nothing happens to it until the URL is made.
  void setPercentEncodedQuery(std::optional<std::string> consulta) {
    consulta_ = std::move(consulta);
  }

  // The URL the parts make, or nothing when they make no valid URL (no scheme, a bad
  // percent-encoded query, ...).
  std::optional<NSURL> URL() const;

 private:
  std::optional<std::string> esquema_;
  std::optional<std::string> host_;
  std::string caminho_;
  std::optional<std::string> consulta_;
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
  // initWithURL: the bundle at a folder of the disk (its Contents/Info.plist), or null when
  // there is no folder there.
  static std::shared_ptr<NSBundle> bundleWithURL(const NSURL& url);

  std::optional<std::string> bundleIdentifier() const;
  const PLDictionary& infoDictionary() const;
  std::optional<PropertyList> objectForInfoDictionaryKey(const std::string& chave) const;
  // The bundle's path and its executable's, on the Mac's disk.
  std::string bundlePath() const;
  NSURL bundleURL() const;
  std::optional<std::string> executablePath() const;

  // A resource is a file or a folder (a nested bundle) under Contents/Resources.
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

  // One bundle object stands for its folder: a copy would share its state, and the Mac's
  // NSBundle cannot be copied.
  NSBundle(const NSBundle&) = delete;
  NSBundle& operator=(const NSBundle&) = delete;

  // The bundle's state, defined by the backend.
  struct Dados;

 private:
  explicit NSBundle(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

// ---- Threads ------------------------------------------------------------------------------

class NSThread {
 public:
  // Whether the caller runs on the main thread. Work the platform runs on a queue of its own
  // choice (a completion handler, say) does not.
  static bool isMainThread();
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

}  // namespace mac

// ---- Files, JSON and tasks ------------------------------------------------------------------
#include "Plataforma/Foundation/NSFileHandle.h"
#include "Plataforma/Foundation/NSFileManager.h"
#include "Plataforma/Foundation/NSJSONSerialization.h"
#include "Plataforma/Foundation/NSTask.h"
