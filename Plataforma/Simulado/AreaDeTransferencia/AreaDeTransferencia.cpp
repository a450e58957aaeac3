// The general pasteboard of the simulated Mac.
#include "MacSimulado/AreaDeTransferencia.h"

#include "AreaDeTransferencia/ConteudoDaArea.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {

Area& area() {
  static auto& a = *new Area;
  return a;
}

void escreverTextoNaArea(const std::string& texto) {
  auto& p = NSPasteboard::generalPasteboard();
  p.clearContents();
  p.setString(texto, NSPasteboardTypeString);
  transcrever("area", "texto \"" + texto + "\" (contagem " + std::to_string(p.changeCount()) + ")");
}

void escreverArquivosNaArea(const std::vector<std::string>& caminhos) {
  std::vector<NSURL> urls;
  for (const auto& c : caminhos) urls.push_back(NSURL::fileURLWithPath(c));
  auto& p = NSPasteboard::generalPasteboard();
  p.clearContents();
  p.writeFileURLs(urls);
  transcrever("area", std::to_string(urls.size()) + " arquivo(s) (contagem " +
                          std::to_string(p.changeCount()) + ")");
}

void limparArea() {
  auto& p = NSPasteboard::generalPasteboard();
  p.clearContents();
  transcrever("area", "limpa (contagem " + std::to_string(p.changeCount()) + ")");
}

std::string descreverArea() {
  const auto& a = area();
  std::string s = "contagem " + std::to_string(a.contagem);
  if (a.texto) s += ", texto \"" + *a.texto + "\"";
  for (const auto& u : a.arquivos) s += ", " + u.path;
  if (!a.texto && a.arquivos.empty()) s += ", vazia";
  return s;
}

}  // namespace mac_simulado

using mac_simulado::area;

NSPasteboard& NSPasteboard::generalPasteboard() {
  static NSPasteboard p;
  return p;
}

NSInteger NSPasteboard::changeCount() const {
  return area().contagem;
}

std::optional<std::vector<NSURL>> NSPasteboard::readFileURLs() const {
  if (area().arquivos.empty()) return std::nullopt;
  return area().arquivos;
}

std::optional<std::string> NSPasteboard::stringForType(const NSPasteboardType& type) const {
  if (type != NSPasteboardTypeString) return std::nullopt;
  return area().texto;
}

NSInteger NSPasteboard::clearContents() {
  auto& a = area();
  a.arquivos.clear();
  a.texto.reset();
  return ++a.contagem;
}

bool NSPasteboard::setString(const std::string& texto, const NSPasteboardType& type) {
  if (type != NSPasteboardTypeString) return false;
  area().texto = texto;
  return true;
}

bool NSPasteboard::writeFileURLs(const std::vector<NSURL>& urls) {
  auto& a = area();
  a.arquivos.insert(a.arquivos.end(), urls.begin(), urls.end());
  return true;
}
