#pragma once
// What the pieces of the simulated Mac share among themselves (not part of the control
// interface).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <plist/plist.h>

#include "MacSimulado/Mac.h"
#include "Plataforma/PropertyList.h"

namespace mac_simulado {

struct EstadoDoMac {
  std::filesystem::path raiz;
  std::string usuario = "ana";
  std::map<std::string, std::filesystem::path> montagens;  // Mac path -> real folder
  std::map<std::string, std::string> ambiente = {{"HOME", "/Users/ana"},
                                                 {"USER", "ana"},
                                                 {"PATH", "/usr/bin:/bin:/usr/sbin:/sbin"},
                                                 {"SHELL", "/bin/zsh"},
                                                 {"TMPDIR", "/private/var/folders/tmp/"}};
  int32_t pid = 501;
  std::string nomeDoProcesso;
  std::vector<std::string> argumentos;
  Sistema sistema;
  bool bundleEscolhido = false;
  std::optional<std::filesystem::path> bundleReal;
  std::string bundleMac;
  // Grows with each new process of the program, which reads its bundle afresh.
  uint64_t geracaoDoBundle = 0;
};

EstadoDoMac& mac();

// Preference domains as property-list files under ~/Library/Preferences.
PLDictionary lerDominio(const std::string& dominio);
void escreverChave(const std::string& dominio, const std::string& chave,
                   const std::optional<PropertyList>& valor);
std::filesystem::path arquivoDoDominio(const std::string& dominio);

// A property-list node as a typed value; absent for types the simulated Mac does not read.
std::optional<PropertyList> dePlist(plist_t no);

// Processes of the Mac itself (a shell started by a task): a new identifier, never reused while
// the Mac runs, and whether one still runs.
int32_t novoPid();
bool processoDoMacExiste(int32_t pid);

// A notice of the simulated Mac itself (not an application's log): transcript and stderr.
void avisoDoMac(const std::string& texto);

}  // namespace mac_simulado
