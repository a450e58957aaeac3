#include "Zarvo/BoasVindasDoApp.h"

#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace zarvo::BoasVindasDoApp {
namespace {

std::string texto(const std::string& chave) {
  return NSBundle::mainBundle().localizedStringForKey(chave);
}

// A string stored under `chave`, or `padrao` when it is missing or of another type.
std::string textoDe(const PLDictionary& informacoes, const std::string& chave,
                    const std::string& padrao) {
  auto it = informacoes.find(chave);
  if (it == informacoes.end()) return padrao;
  const auto* valor = valorComo<std::string>(it->second);
  return valor ? *valor : padrao;
}

}  // namespace

// Read at each call: a language chosen in the menu takes effect at the relaunch, in a new process.
std::string titulo() {
  return texto("Bem-vindo ao Tondix");
}

quenkit::BoasVindas::Conteudo conteudo(const PLDictionary& informacoes) {
  const std::string versao = textoDe(informacoes, "CFBundleShortVersionString", "1.0");
  const std::string build = textoDe(informacoes, "CFBundleVersion", "1");
  quenkit::BoasVindas::Conteudo c;
  c.titulo = titulo();
  c.cor = NSColor::colorWithSRGBRed(163 / 255.0, 42 / 255.0, 58 / 255.0, 1.0);
  c.nome = "Tondix";
  c.codigo = texto("ZT-31 · RECORTAR ARQUIVOS");
  c.frase = texto("Recorte e cole arquivos no Finder, como texto.");
  // The keys are the same in every language.
  c.gestos = {{"⌘X", texto("Recorte os arquivos selecionados no Finder.")},
              {"⌘V", texto("Cole na pasta de destino: os arquivos são movidos.")},
              {texto("Clique"), texto("Na tesoura, liga e desliga. O botão direito abre o menu.")}};
  c.dica = texto("Não guarda o que você digita e não usa a internet.");
  c.versao = formatar(texto("Versão %@ (%@)"), {versao, build});
  c.botao = texto("Começar");
  return c;
}

void mostrar() {
  quenkit::BoasVindas::mostrar(conteudo(NSBundle::mainBundle().infoDictionary()));
}

}  // namespace zarvo::BoasVindasDoApp
