#pragma once
// Mail and browsers on the simulated Mac. A mail application that receives a message to compose
// (a mailto: link, or Mail's compose-email service with files) writes it as a real e-mail draft:
// an RFC 5322 message with MIME (GMime), non-ASCII headers encoded, attachments in base64, in
// ~/Library/Rascunhos/<application>/rascunho-<n>.eml, which any mail client opens. A browser
// shows the pages it opens; Gmail's compose page shows the e-mail its address carries.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mac_simulado {

// A message as a mail application holds it.
struct Mensagem {
  std::vector<std::string> para;
  std::string assunto;
  std::string corpo;
  std::vector<std::string> anexos;  // Mac paths
};

struct Rascunho {
  std::string app;      // "Mail"
  std::string arquivo;  // Mac path of the .eml
  Mensagem mensagem;
};

// The drafts written since the Mac started, in order.
const std::vector<Rascunho>& rascunhos();

// A draft file read back (GMime): recipients, subject and body decoded, each attachment's file
// name and bytes.
struct RascunhoLido {
  std::vector<std::string> para;
  std::string assunto;
  std::string corpo;
  std::vector<std::pair<std::string, std::string>> anexos;
  std::string tipoDoCorpo;  // "text/plain; charset=utf-8"
};
// Nothing when the file cannot be read or is no e-mail.
std::optional<RascunhoLido> lerRascunho(const std::string& caminhoMac);

// Mail's compose-email sharing service exists only while Mail opens mailto: links; the scenario
// can also take it away.
void definirServicoDeEmail(bool disponivel);
bool servicoDeEmailDisponivel();

// Gmail's compose pages opened in a browser, with the fields their address carried.
struct PaginaDeEmail {
  std::string navegador;
  std::string url;
  std::string para;
  std::string assunto;
  std::string corpo;
};
const std::vector<PaginaDeEmail>& paginasDeEmail();

}  // namespace mac_simulado
