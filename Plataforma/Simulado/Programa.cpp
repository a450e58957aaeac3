// The program under test's process on the simulated Mac: its end, and new processes of it.
#include "MacSimulado/Programa.h"

#include <filesystem>
#include <set>
#include <tuple>
#include <vector>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"
#include "Simulado.h"

namespace mac_simulado {
namespace {

// Runs the life of the program under test as a simulated process: ending it, starting it again
// under a new identifier, and opening a bundle from the disk. The state lives in programa(), with
// the current identifier and bundle kept in mac(). abrirBundle settles which bundle is current and
// then hands over to abrirPrograma, which starts a process or, if one is running, only asks the
// application to reopen. encerrarPrograma must come before a new process can start.
struct EstadoDoPrograma {
  bool rodando = true;
  bool hospedado = false;
  // New processes take identifiers from here up.
  int32_t proximoPid = 900;
  std::function<void()> lancador;
};

EstadoDoPrograma& programa() {
  // Allocated once and never destroyed, so it stays usable while static objects are being built or
  // torn down, whatever their order.
  static auto& estado = *new EstadoDoPrograma;
  return estado;
}

std::vector<std::function<void()>>& finais() {
  static auto& lista = *new std::vector<std::function<void()>>;
  return lista;
}

RegistroDeReinicio reinicio([] {
  // The launcher is taken out before the state is overwritten and is put back only for a hosted
  // program; otherwise it is dropped with the rest.
  auto lancador = std::move(programa().lancador);
  bool hospedado = programa().hospedado;
  programa() = EstadoDoPrograma{};
  // The host stays: it is the executable, not the Mac.
  programa().hospedado = hospedado;
  if (hospedado) programa().lancador = std::move(lancador);
});

}  // namespace

GanchosDaAplicacao& aplicacao() {
  static auto& ganchos = *new GanchosDaAplicacao;
  return ganchos;
}

bool programaRodando() {
  return programa().rodando;
}

int32_t pidDoPrograma() {
  return mac().pid;
}

bool processoExiste(int32_t pid) {
  if (programa().rodando && pid == mac().pid) return true;
  return processoDoMacExiste(pid);
}

void encerrarPrograma() {
  auto& p = programa();
  if (!p.rodando) return;
  // Cleared before the callbacks run, so they already see the program as ended, and one that calls
  // encerrarPrograma again returns at once.
  p.rodando = false;
  for (const auto& f : finais()) f();
  soltarIdiomasDoPrograma();
  transcrever("processo", "o processo " + std::to_string(mac().pid) + " do programa terminou");
}

void abrirPrograma() {
  auto& p = programa();
  if (p.rodando) {
    if (aplicacao().reabrir) aplicacao().reabrir();
    return;
  }
  // Identifiers are not reused while the Mac runs.
  int32_t pid = novoPid();
  mac().pid = pid;
  // The new process reads its bundle afresh (an update may have replaced it).
  ++mac().geracaoDoBundle;
  p.rodando = true;
  transcrever("processo", "o programa começa no processo " + std::to_string(pid));
  // A launcher takes the place of the application's own hook; the two are not both called.
  if (p.lancador) {
    p.lancador();
  } else if (aplicacao().terminarLancamento) {
    aplicacao().terminarLancamento();
  }
}

bool abrirBundle(const std::string& caminho, std::string* erro) {
  auto falhar = [erro](std::string motivo) {
    if (erro) *erro = std::move(motivo);
    return false;
  };
  auto& m = mac();
  std::string atual = NSBundle::mainBundle().bundlePath();
  std::string limpo = caminho;
  while (limpo.size() > 1 && limpo.back() == '/') limpo.pop_back();
  if (limpo != atual) {
    // A copy of the program's bundle elsewhere on the disk (moved, or installed by an update).
    std::filesystem::path real;
    try {
      real = caminhoReal(limpo);
    } catch (const ErroDeDisco& e) {
      return falhar(e.what());
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(real / "Contents" / "Info.plist", ec)) {
      return falhar("não há aplicativo em \"" + caminho + "\"");
    }
    auto identificador = NSBundle::mainBundle().bundleIdentifier();
    // mainBundle() answers from these three fields, so the candidate is put in place to read its
    // identifier, and the saved values are restored on each refusal below.
    auto anterior = std::make_tuple(m.bundleReal, m.bundleMac, m.bundleEscolhido);
    m.bundleReal = std::filesystem::weakly_canonical(real, ec);
    m.bundleMac = limpo;
    m.bundleEscolhido = true;
    if (!identificador || NSBundle::mainBundle().bundleIdentifier() != identificador) {
      std::tie(m.bundleReal, m.bundleMac, m.bundleEscolhido) = anterior;
      return falhar("o Mac simulado só abre o programa sob teste; \"" + caminho +
                    "\" é outro aplicativo");
    }
    if (programa().rodando) {
      std::tie(m.bundleReal, m.bundleMac, m.bundleEscolhido) = anterior;
      return falhar("outra cópia do programa já está aberta");
    }
  }
  abrirPrograma();
  return true;
}

int32_t novoPid() {
  auto& p = programa();
  // Keeps new identifiers above the program's own: with pid 501 the first is 900, but with pid
  // 1200 the counter moves to 1201 first.
  if (p.proximoPid <= mac().pid) p.proximoPid = mac().pid + 1;
  return p.proximoPid++;
}

void definirLancadorDoPrograma(std::function<void()> lancar) {
  programa().lancador = std::move(lancar);
}

RegistroDeFimDoPrograma::RegistroDeFimDoPrograma(std::function<void()> aoTerminar) {
  // Callbacks run in the order they were registered and stay in the list, so they run again at the
  // end of each later process.
  finais().push_back(std::move(aoTerminar));
}

bool programaHospedado() {
  return programa().hospedado;
}

void definirProgramaHospedado(bool hospedado) {
  programa().hospedado = hospedado;
}

}  // namespace mac_simulado
