#pragma once
// Sharing services; here, composing an e-mail in the default mail application.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Plataforma/Foundation.h"

using NSSharingServiceName = std::string;
inline const NSSharingServiceName NSSharingServiceNameComposeEmail = "com.apple.share.Mail.compose";

// What a service shares: a text or a file.
using NSSharingItem = std::variant<std::string, NSURL>;

class NSSharingService {
 public:
  // The service by name, or null for a name the system does not know. Whether it can share
  // particular items now (a mail account set up, say) is canPerformWithItems's answer.
  static std::shared_ptr<NSSharingService> sharingServiceNamed(const NSSharingServiceName& nome);
  bool canPerformWithItems(const std::vector<NSSharingItem>& itens) const;

  const NSSharingServiceName& name() const { return nome_; }
  const std::vector<std::string>& recipients() const { return destinatarios_; }
  void setRecipients(std::vector<std::string> destinatarios) {
    destinatarios_ = std::move(destinatarios);
  }
  const std::string& subject() const { return assunto_; }
  void setSubject(std::string assunto) { assunto_ = std::move(assunto); }

  // Composing an e-mail: a compose window of the mail application with the texts, in order, as
  // the body and the files attached.
  void performWithItems(const std::vector<NSSharingItem>& itens);

  explicit NSSharingService(NSSharingServiceName nome) : nome_(std::move(nome)) {}

 private:
  NSSharingServiceName nome_;
  std::vector<std::string> destinatarios_;
  std::string assunto_;
};
