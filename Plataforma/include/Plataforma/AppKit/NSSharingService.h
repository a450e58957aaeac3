#pragma once
// Sharing services; here, composing an e-mail in the default mail application.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Plataforma/Foundation.h"

namespace mac {

using NSSharingServiceName = std::string;
inline const NSSharingServiceName NSSharingServiceNameComposeEmail = "com.apple.share.Mail.compose";

// What a service shares: a text or a file.
using NSSharingItem = std::variant<std::string, NSURL>;

class NSSharingService {
 public:
  // The service of that name; it may be null. Whether it can share particular items now (a mail
  // account set up, say) is canPerformWithItems's answer.
  static std::shared_ptr<NSSharingService> sharingServiceNamed(const NSSharingServiceName& nome);
  bool canPerformWithItems(const std::vector<NSSharingItem>& itens) const;

  const NSSharingServiceName& name() const;
  const std::vector<std::string>& recipients() const;
  void setRecipients(std::vector<std::string> destinatarios);
  const std::string& subject() const;
  void setSubject(std::string assunto);

  // Composing an e-mail: a compose window of the mail application with the texts, in order, as
  // the body and the files attached.
  void performWithItems(const std::vector<NSSharingItem>& itens);

  // The service's state, defined by the backend.
  struct Dados;

 private:
  // Services are made by the backend only (sharingServiceNamed).
  explicit NSSharingService(NSSharingServiceName nome);
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
