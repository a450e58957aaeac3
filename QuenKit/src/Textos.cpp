#include "Plataforma/Foundation.h"
#include "QuenKit/Suporte.h"

namespace quenkit {

Textos Textos::atual() {
  auto idiomas = NSBundle::mainBundle().preferredLocalizations();
  return Textos{!idiomas.empty() && idiomas.front().rfind("pt", 0) == 0};
}

std::string Textos::itemDeMenu() const {
  return portugues ? "Relatar um problema…" : "Report a Problem…";
}

std::string Textos::assunto(const Informacoes& info, bool erro) const {
  std::string fim = erro ? (portugues ? "relatório de erro" : "crash report")
                         : (portugues ? "problema" : "problem");
  return info.nome + " " + info.versao + " (" + info.compilacao + ") — " + fim;
}

std::string Textos::corpo(const Informacoes& info, bool erro) const {
  std::string pedido =
      erro ? (portugues ? "Se lembrar, conte o que estava fazendo quando o app fechou:"
                        : "If you remember, tell us what you were doing when the app quit:")
           : (portugues ? "Conte o que aconteceu (e, se puder, como repetir):"
                        : "Tell us what happened (and, if you can, how to make it happen again):");
  std::string c = pedido + "\n\n\n\n—\n";
  c += portugues ? "Informações do app e do Mac:" : "App and Mac information:";
  c += "\n" + info.nome + " " + info.versao + " (" + info.compilacao + ")";
  c += "\nmacOS " + info.macOS + " · " + info.modelo + " · " + info.processador;
  c += "\n" + std::string(portugues ? "Idioma" : "Language") + ": " + info.idioma;
  return c;
}

std::string Textos::notaDoAnexo() const {
  return portugues ? "(Por favor, anexe a este e-mail o arquivo do relatório que o Finder mostrou.)"
                   : "(Please attach the report file shown in the Finder to this email.)";
}

std::string Textos::tituloSemApp(const std::string& endereco) const {
  return (portugues ? "Envie o relato para " : "Send your report to ") + endereco;
}

std::string Textos::explicacaoSemApp(bool comAnexo) const {
  std::string e = portugues ? "O e-mail já está pronto. Abra no Gmail ou copie o texto para colar "
                              "no seu e-mail."
                            : "The email is ready. Open it in Gmail, or copy the text and paste it "
                              "into your email.";
  if (comAnexo) {
    e += portugues ? " Anexe também o arquivo do relatório que o Finder vai mostrar."
                   : " Please also attach the report file that the Finder will show.";
  }
  return e;
}

std::string Textos::botaoGmail() const {
  return portugues ? "Abrir no Gmail" : "Open in Gmail";
}
std::string Textos::botaoCopiar() const {
  return portugues ? "Copiar texto" : "Copy Text";
}
std::string Textos::botaoCancelar() const {
  return portugues ? "Cancelar" : "Cancel";
}

std::string Textos::textoParaCopiar(const std::string& endereco, const std::string& assunto,
                                    const std::string& corpo) const {
  return std::string(portugues ? "Para" : "To") + ": " + endereco + "\n" +
         (portugues ? "Assunto" : "Subject") + ": " + assunto + "\n\n" + corpo;
}

std::string Textos::tituloDoAviso(const std::string& app) const {
  return portugues ? "O " + app + " fechou inesperadamente da última vez."
                   : app + " quit unexpectedly last time.";
}

std::string Textos::explicacaoDoAviso() const {
  return portugues ? "O macOS guardou um relatório técnico do erro. Se você enviar, vamos usá-lo "
                     "para corrigir o problema. Você verá o e-mail antes de enviar."
                   : "macOS saved a technical report of the error. If you send it, we'll use it "
                     "to fix the problem. You'll see the email before it's sent.";
}

std::string Textos::botaoEnviar() const {
  return portugues ? "Enviar relatório" : "Send Report";
}
std::string Textos::botaoAgoraNao() const {
  return portugues ? "Agora não" : "Not Now";
}

}  // namespace quenkit
