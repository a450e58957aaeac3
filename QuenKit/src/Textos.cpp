/*
 * Builds the wording of the report e-mail and its alerts. Each Portuguese sentence is also the key
 * that textoDoKit looks up, and is itself the text used when the kit's bundle is not found.
 * Editing a sentence here therefore means changing the same key in the translations.
 */
#include "QuenKit/Suporte.h"
#include "QuenKit/TextosDoKit.h"

using namespace mac;

namespace quenkit {
namespace {

std::string t(const std::string& chave) {
  return textoDoKit(chave);
}

}  // namespace

Textos Textos::atual() {
  return Textos{};
}

std::string Textos::itemDeMenu() const {
  return t("Relatar um problema…");
}

// Name "App", version "1.2" and build "34" give "App 1.2 (34) — problema", before translation.
std::string Textos::assunto(const Informacoes& info, bool erro) const {
  std::string fim = erro ? t("relatório de erro") : t("problema");
  return info.nome + " " + info.versao + " (" + info.compilacao + ") — " + fim;
}

std::string Textos::corpo(const Informacoes& info, bool erro) const {
  std::string pedido = erro ? t("Se lembrar, conte o que estava fazendo quando o app fechou:")
                            : t("Conte o que aconteceu (e, se puder, como repetir):");
  // Four line breaks leave three blank lines above the dash, where the user can write.
  std::string c = pedido + "\n\n\n\n—\n";
  c += t("Informações do app e do Mac:");
  c += "\n" + info.nome + " " + info.versao + " (" + info.compilacao + ")";
  c += "\nmacOS " + info.macOS + " · " + info.modelo + " · " + info.processador;
  c += "\n" + t("Idioma") + ": " + info.idioma;
  return c;
}

std::string Textos::notaDoAnexo() const {
  return t("(Por favor, anexe a este e-mail o arquivo do relatório que o Finder mostrou.)");
}

// formatar does not scan inserted values again, so a "%" in the address stays as it is.
std::string Textos::tituloSemApp(const std::string& endereco) const {
  return formatar(t("Envie o relato para %@"), {endereco});
}

std::string Textos::explicacaoSemApp(bool comAnexo) const {
  std::string e =
      t("O e-mail já está pronto. Abra no Gmail ou copie o texto para colar no seu e-mail.");
  if (comAnexo) e += " " + t("Anexe também o arquivo do relatório que o Finder vai mostrar.");
  return e;
}

std::string Textos::botaoGmail() const {
  return t("Abrir no Gmail");
}
std::string Textos::botaoCopiar() const {
  return t("Copiar texto");
}
std::string Textos::botaoCancelar() const {
  return t("Cancelar");
}

// Pasted text has no address or subject fields, so both go in as lines above the body, with a
// blank line between.
std::string Textos::textoParaCopiar(const std::string& endereco, const std::string& assunto,
                                    const std::string& corpo) const {
  return t("Para") + ": " + endereco + "\n" + t("Assunto") + ": " + assunto + "\n\n" + corpo;
}

std::string Textos::tituloDoAviso(const std::string& app) const {
  return formatar(t("O %@ fechou inesperadamente da última vez."), {app});
}

std::string Textos::explicacaoDoAviso() const {
  return t(
      "O macOS guardou um relatório técnico do erro. Se você enviar, vamos usá-lo para "
      "corrigir o problema. Você verá o e-mail antes de enviar.");
}

// oferecer adds this button first and sends only on the first button's answer.
std::string Textos::botaoEnviar() const {
  return t("Enviar relatório");
}
std::string Textos::botaoAgoraNao() const {
  return t("Agora não");
}

}  // namespace quenkit
