// Foundation's errors, file handles and bundle URLs, and the log's loggers and message text,
// alike on every backend that keeps their state itself.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Comum/Foundation.h"
#include "Comum/Foundation/NSError.h"
#include "Comum/Foundation/NSFileHandle.h"
#include "Comum/Log.h"

using namespace mac;

// ---- Errors ---------------------------------------------------------------------------------

NSError NSError::errorWithDomain(std::string domain, int64_t code, PLDictionary userInfo) {
  // The state is const and shared, so copies of an error can share it without one changing what
  // another sees.
  return NSError(
      std::make_shared<const Dados>(Dados{std::move(domain), code, std::move(userInfo)}));
}

const std::string& NSError::domain() const {
  return dados_->dominio;
}

int64_t NSError::code() const {
  return dados_->codigo;
}

const PLDictionary& NSError::userInfo() const {
  return dados_->informacoes;
}

// The text stored under NSLocalizedDescriptionKey wins. If it is missing, or is not a string, a
// sentence is built from the domain and the code: "Exemplo" and 2 give "The operation couldn’t be
// completed. (Exemplo error 2.)".
std::string NSError::localizedDescription() const {
  auto it = dados_->informacoes.find(NSLocalizedDescriptionKey);
  if (it != dados_->informacoes.end()) {
    if (const auto* texto = valorComo<std::string>(it->second)) return *texto;
  }
  return "The operation couldn’t be completed. (" + dados_->dominio + " error " +
         std::to_string(dados_->codigo) + ".)";
}

// ---- File handles ---------------------------------------------------------------------------

namespace {

// Lets callers pass null when they do not want the reason.
void motivo(std::string* erro, const std::string& texto) {
  if (erro) *erro = texto;
}

}  // namespace

NSFileHandle::NSFileHandle(int descritor, bool closeOnDealloc)
    : dados_(std::make_shared<Dados>(Dados{descritor, closeOnDealloc})) {}

// Closes only what the handle was told to own. The test for a negative descriptor keeps it from
// closing again after closeAndReturnError.
NSFileHandle::~NSFileHandle() {
  if (dados_->fechaAoSair && dados_->descritor >= 0) ::close(dados_->descritor);
}

// Empty data means the end of the file, or that zero bytes were asked for; nullopt means a
// failure, with the reason in `erro`. Bytes read before a failure are not returned.
std::optional<PLData> NSFileHandle::readDataUpToLength(std::size_t quantidade, std::string* erro) {
  if (dados_->descritor < 0) {
    motivo(erro, "o arquivo está fechado");
    return std::nullopt;
  }
  PLData dados(quantidade);
  std::size_t lidos = 0;
  // One read may bring fewer bytes than asked, as from a pipe, so it goes on until the amount is
  // complete: for 10 bytes, a read of 4 is followed by a request for 6 at offset 4.
  while (lidos < quantidade) {
    auto n = ::read(dados_->descritor, dados.data() + lidos, quantidade - lidos);
    if (n < 0) {
      // A signal interrupted the call before it read anything, so the same request is repeated.
      if (errno == EINTR) continue;
      motivo(erro, std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    lidos += static_cast<std::size_t>(n);
  }
  // Cuts off the unused tail when the file ended early.
  dados.resize(lidos);
  return dados;
}

bool NSFileHandle::closeAndReturnError(std::string* erro) {
  if (dados_->descritor < 0) {
    motivo(erro, "o arquivo já estava fechado");
    return false;
  }
  int r = ::close(dados_->descritor);
  // Forgotten even if close failed: the number may soon belong to another file, and a second close
  // would shut that one.
  dados_->descritor = -1;
  if (r != 0) {
    motivo(erro, std::strerror(errno));
    return false;
  }
  return true;
}

// ---- Bundles --------------------------------------------------------------------------------

NSURL NSBundle::bundleURL() const {
  return NSURL::fileURLWithPath(bundlePath());
}

// ---- The log --------------------------------------------------------------------------------

namespace mac::os_log_detalhe {

void formatoNaoConfereComOsArgumentos() {}

}  // namespace mac::os_log_detalhe

namespace {

// A logger's state never changes, so every logger of one subsystem and category shares it: made
// once for the pair, not again for each logger the program makes to log one message.
std::vector<std::shared_ptr<Logger::Dados>>& diariosFeitos() {
  static std::vector<std::shared_ptr<Logger::Dados>> feitos;
  return feitos;
}

}  // namespace

// A linear search over the pairs already made; the first use of a pair adds it. The views are
// copied into strings because the state outlives the caller's text.
Logger::Logger(std::string_view subsystem, std::string_view category) {
  auto& feitos = diariosFeitos();
  for (const auto& d : feitos) {
    if (d->subsistema == subsystem && d->categoria == category) {
      dados_ = d;
      return;
    }
  }
  dados_ = feitos.emplace_back(
      std::make_shared<Dados>(Dados{std::string(subsystem), std::string(category)}));
}

// Replaces each placeholder with the next argument, using the argument's own type rather than the
// letter in the format. With fewer arguments than placeholders, the extra placeholders leave no
// text.
std::string textoDaMensagem(std::string_view formato, const os_log_detalhe::Argumento* argumentos,
                            std::size_t quantos) {
  std::string r;
  std::size_t proximo = 0;
  for (std::size_t i = 0; i < formato.size(); ++i) {
    if (formato[i] != '%') {
      r += formato[i];
      continue;
    }
    // "%%" writes one percent sign and uses up no argument.
    if (formato.substr(i, 2) == "%%") {
      r += '%';
      ++i;
      continue;
    }
    // Two forms are told apart: "%{public}ld" is 11 characters long, and anything else is taken as
    // 10, the length of "%{public}s".
    std::size_t tamanho = formato.substr(i, 11) == "%{public}ld" ? 11 : 10;
    if (proximo < quantos) {
      const auto& a = argumentos[proximo];
      if (a.tipo == os_log_detalhe::Tipo::texto) {
        r += a.texto;
      } else {
        r += std::to_string(a.inteiro);
      }
    }
    ++proximo;
    // One less than the length, since the loop adds the last step: a 10-character placeholder at 0
    // leaves i at 9, and the loop goes on at 10.
    i += tamanho - 1;
  }
  return r;
}
