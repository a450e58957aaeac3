// Fonts registered by the process (Core Text's font manager): fontconfig adds the file's faces
// to the current configuration as application fonts, and pango's font map is told to read the
// configuration again.
//
// FreeType (built with brotli) and fontconfig read WOFF2 files, but pango lays text out with
// HarfBuzz, which does not, and so leaves out every font whose file ends in .woff or .woff2. A
// WOFF2 file is therefore unpacked by libwoff2 into the TrueType font it holds, kept in the
// Mac's temporary folder for the process, and that file is what fontconfig adds.
#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>
#include <woff2/decode.h>
#include <woff2/output.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Desenho/Desenho.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/CoreText.h"

using namespace mac;

namespace {

// The files registered by this process: Mac path → the real file fontconfig reads.
std::map<std::string, std::filesystem::path> registrados;

void avisarPango() {
  PangoFontMap* mapa = pango_cairo_font_map_get_default();
  if (PANGO_IS_FC_FONT_MAP(mapa)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(mapa));
}

void esquecerRegistrados() {
  if (registrados.empty()) return;
  registrados.clear();
  FcConfigAppFontClear(nullptr);
  avisarPango();
}

// A fresh Mac knows only the fonts installed on it.
const mac_simulado::RegistroDeReinicio reinicio{esquecerRegistrados};
// Fonts registered for the process go with it: a new process registers its own.
const mac_simulado::RegistroDeFimDoPrograma fim{esquecerRegistrados};

bool falhar(std::string* erro, std::string motivo) {
  if (erro) *erro = std::move(motivo);
  return false;
}

// The real file with the font for fontconfig: the file itself, or the TrueType font a WOFF2
// file holds, unpacked. Empty when a WOFF2 file does not unpack.
std::filesystem::path arquivoLegivel(const std::filesystem::path& real, const std::string& mac) {
  std::ifstream f(real, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "wOF2", 4) != 0) return real;
  std::string sfnt(
      std::min(woff2::ComputeWOFF2FinalSize(bytes.data(), bytes.size()), woff2::kDefaultMaxSize),
      '\0');
  woff2::WOFF2StringOut saida(&sfnt);
  if (!woff2::ConvertWOFF2ToTTF(bytes.data(), bytes.size(), &saida)) return {};
  sfnt.resize(saida.Size());
  static int contador = 0;
  const std::string nome =
      std::filesystem::path(mac).stem().string() + "-" + std::to_string(++contador) + ".ttf";
  const auto pasta = mac_simulado::caminhoReal("/private/tmp/fontes-do-processo");
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  const auto destino = pasta / nome;
  std::ofstream(destino, std::ios::binary)
      .write(sfnt.data(), static_cast<std::streamsize>(sfnt.size()));
  return std::filesystem::exists(destino, ec) ? destino : std::filesystem::path();
}

// The PostScript names of the faces in the file; empty when it holds none FreeType can read.
std::string nomesDasFaces(const std::filesystem::path& real) {
  FcFontSet* faces = FcFontSetCreate();
  FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(real.c_str()), -1, nullptr, nullptr, faces);
  std::string nomes;
  for (int i = 0; i < faces->nfont; ++i) {
    FcChar8* nome = nullptr;
    if (FcPatternGetString(faces->fonts[i], FC_POSTSCRIPT_NAME, 0, &nome) == FcResultMatch) {
      if (!nomes.empty()) nomes += ", ";
      nomes += reinterpret_cast<const char*>(nome);
    }
  }
  FcFontSetDestroy(faces);
  return nomes;
}

}  // namespace

bool mac::CTFontManagerRegisterFontsForURL(const NSURL& url, CTFontManagerScope scope,
                                           std::string* erro) {
  if (scope != kCTFontManagerScopeProcess)
    return falhar(erro, "só o escopo do processo é aceito aqui");
  std::filesystem::path real;
  try {
    real = mac_simulado::caminhoReal(url.path());
  } catch (const std::exception& e) {
    return falhar(erro, e.what());
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(real, ec))
    return falhar(erro, "arquivo de fonte não encontrado: " + url.path());
  if (registrados.count(url.path())) return falhar(erro, "fonte já registrada: " + url.path());
  const std::filesystem::path legivel = arquivoLegivel(real, url.path());
  const std::string nomes = legivel.empty() ? std::string() : nomesDasFaces(legivel);
  if (nomes.empty() ||
      !FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(legivel.c_str())))
    return falhar(erro, "o arquivo não tem fonte legível: " + url.path());
  registrados[url.path()] = legivel;
  avisarPango();
  mac_simulado::transcrever("fonte",
                            "registrada para o processo: " + url.path() + " (" + nomes + ")");
  return true;
}

bool mac::CTFontManagerUnregisterFontsForURL(const NSURL& url, CTFontManagerScope scope,
                                             std::string* erro) {
  if (scope != kCTFontManagerScopeProcess)
    return falhar(erro, "só o escopo do processo é aceito aqui");
  if (!registrados.erase(url.path())) return falhar(erro, "fonte não registrada: " + url.path());
  // fontconfig takes application fonts away all at once: the others are added again.
  FcConfigAppFontClear(nullptr);
  for (const auto& [mac, legivel] : registrados)
    FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(legivel.c_str()));
  avisarPango();
  mac_simulado::transcrever("fonte", "registro desfeito: " + url.path());
  return true;
}
