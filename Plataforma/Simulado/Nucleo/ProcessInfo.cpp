// Process information and named system values on the simulated Mac.
#include <cstring>
#include <filesystem>

#include "MacSimulado/Mac.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

using namespace mac;

using mac_simulado::estadoDoMac;

NSProcessInfo& NSProcessInfo::processInfo() {
  static NSProcessInfo info;
  return info;
}

std::vector<std::pair<std::string, std::string>> NSProcessInfo::environment() const {
  return {estadoDoMac().ambiente.begin(), estadoDoMac().ambiente.end()};
}

int32_t NSProcessInfo::processIdentifier() const {
  return estadoDoMac().pid;
}

// A name set in the simulated state wins. Otherwise the name is the file name of the executable
// behind /proc/self/exe, and "processo" stands in when that link cannot be read.
std::string NSProcessInfo::processName() const {
  auto& m = estadoDoMac();
  if (!m.nomeDoProcesso.empty()) return m.nomeDoProcesso;
  std::error_code erro;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", erro);
  return erro ? std::string("processo") : exe.filename().string();
}

NSOperatingSystemVersion NSProcessInfo::operatingSystemVersion() const {
  const auto& s = estadoDoMac().sistema;
  return {s.maior, s.menor, s.correcao};
}

std::string NSProcessInfo::operatingSystemVersionString() const {
  const auto& s = estadoDoMac().sistema;
  std::string v = "Version " + std::to_string(s.maior) + "." + std::to_string(s.menor);
  // A zero third number is left out, so 14, 2, 0 reads "Version 14.2" and 14, 2, 1 reads "Version
  // 14.2.1".
  if (s.correcao) v += "." + std::to_string(s.correcao);
  return v + " (Build " + s.compilacao + ")";
}

std::vector<std::string> NSProcessInfo::arguments() const {
  return estadoDoMac().argumentos;
}

int mac::sysctlbyname(const char* nome, void* oldp, size_t* oldlenp, const void* newp,
                      size_t newlen) {
  // Values can only be read here: passing a new value or a nonzero newlen fails, as does leaving
  // out the name or the length pointer.
  if (!nome || !oldlenp || newp || newlen) return -1;
  const auto& s = estadoDoMac().sistema;
  std::string n = nome;
  if (n == "hw.model") {
    // The count includes the closing NUL, so a model name of 7 characters needs 8 bytes.
    size_t preciso = s.modelo.size() + 1;
    // A null buffer asks only for the size, which lets the caller allocate before a second call.
    if (!oldp) {
      *oldlenp = preciso;
      return 0;
    }
    // A short buffer is left untouched; the call fails but still reports the size needed.
    if (*oldlenp < preciso) {
      *oldlenp = preciso;
      return -1;
    }
    std::memcpy(oldp, s.modelo.c_str(), preciso);
    *oldlenp = preciso;
    return 0;
  }
  if (n == "sysctl.proc_translated") {
    if (!oldp) {
      *oldlenp = sizeof(int32_t);
      return 0;
    }
    if (*oldlenp < sizeof(int32_t)) {
      *oldlenp = sizeof(int32_t);
      return -1;
    }
    std::memcpy(oldp, &s.traduzido, sizeof(int32_t));
    *oldlenp = sizeof(int32_t);
    return 0;
  }
  return -1;
}
