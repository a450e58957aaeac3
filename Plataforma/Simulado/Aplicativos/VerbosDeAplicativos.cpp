// Scenario verbs for running applications and Accessibility.
#include "Aplicativos/AplicativosEmExecucao.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {

void comoCenario(const std::function<void()>& f) {
  try {
    f();
  } catch (const ErroDeAplicativo& e) {
    throw ErroDeCenario(e.what());
  }
}

namespace {

void appVerbo(const Argumentos& a) {
  const char* uso =
      "app abre <nome> [bundle <id>] [pid <n>] | frente <nome>|nenhum | cede <nome> | painel "
      "<nome> | sem-dono | menu <nome>|fecha | fecha <nome> | texto <nome> <texto...> | lista";
  const auto& o = a.em(0, "o que fazer");
  comoCenario([&] {
    if (o == "abre") {
      a.exigir(2, 6, uso);
      std::optional<std::string> bundle;
      std::optional<int32_t> pid;
      for (std::size_t i = 2; i < a.tamanho(); i += 2) {
        const auto& chave = a.palavras()[i];
        const auto& valor = a.em(i + 1, "o valor");
        if (chave == "bundle") {
          bundle = valor;
        } else if (chave == "pid") {
          auto n = lerInteiro(valor, "pid");
          if (n <= 0 || n > INT32_MAX) throw ErroDeCenario("pid inválido");
          pid = static_cast<int32_t>(n);
        } else {
          throw ErroDeCenario(std::string("uso: ") + uso);
        }
      }
      abrirAplicativo(a.palavras()[1], bundle, pid);
    } else if (o == "frente") {
      a.exigir(2, 2, uso);
      if (a.palavras()[1] == "nenhum") {
        nenhumAplicativoNaFrente();
      } else {
        auto& app = exigirAplicativo(a.palavras()[1]);
        // The user turned to another application: what they did in the program no longer
        // lets it come forward.
        if (!app.proprio) aplicativos().interacaoComOPrograma.reset();
        trazerParaFrente(a.palavras()[1]);
      }
    } else if (o == "cede") {
      a.exigir(2, 2, uso);
      frenteCedeA(a.palavras()[1]);
    } else if (o == "painel") {
      a.exigir(2, 2, uso);
      darTecladoA(a.palavras()[1]);
    } else if (o == "menu") {
      a.exigir(2, 2, uso);
      if (a.palavras()[1] == "fecha") {
        fecharMenuDoAplicativo();
      } else {
        abrirMenuDoAplicativo(a.palavras()[1]);
      }
    } else if (o == "sem-dono") {
      a.exigir(1, 1, uso);
      tecladoSemDono();
    } else if (o == "fecha") {
      a.exigir(2, 2, uso);
      fecharAplicativo(a.palavras()[1]);
    } else if (o == "texto") {
      if (a.tamanho() < 2) throw ErroDeCenario(std::string("uso: ") + uso);
      definirTextoSelecionado(a.palavras()[1], a.restoDesde(2));
      transcrever("app", a.palavras()[1] + " com o texto \"" + a.restoDesde(2) + "\" selecionado");
    } else if (o == "lista") {
      a.exigir(1, 1, uso);
      for (const auto& linha : descreverAplicativos()) transcrever("app", linha);
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  });
}

void acessibilidadeVerbo(const Argumentos& a) {
  const char* uso =
      "acessibilidade permite | nega | esquece-pedido | nao-responde <app> | responde <app> | "
      "papel <app> <PAPEL>|sem-papel|nao-texto|erro|sem-foco";
  const auto& o = a.em(0, "o que fazer");
  comoCenario([&] {
    if (o == "permite" || o == "nega") {
      a.exigir(1, 1, uso);
      definirPermissaoDeAcessibilidade(o == "permite");
    } else if (o == "esquece-pedido") {
      a.exigir(1, 1, uso);
      esquecerPedidoDePermissao();
    } else if (o == "nao-responde" || o == "responde") {
      a.exigir(2, 2, uso);
      definirResponde(a.palavras()[1], o == "responde");
    } else if (o == "papel") {
      a.exigir(3, 3, uso);
      exigirAplicativo(a.palavras()[1]);
      const auto& v = a.palavras()[2];
      PapelDoFoco papel{PapelDoFoco::Tipo::papel, v};
      if (v == "sem-papel") papel = {PapelDoFoco::Tipo::semPapel, ""};
      if (v == "nao-texto") papel = {PapelDoFoco::Tipo::naoTexto, ""};
      if (v == "erro") papel = {PapelDoFoco::Tipo::erro, ""};
      if (v == "sem-foco") papel = {PapelDoFoco::Tipo::semFoco, ""};
      definirPapelDoFoco(a.palavras()[1], papel);
      transcrever("acessibilidade", "foco de " + a.palavras()[1] + ": " + v);
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  });
}

const Registro rApp{{"app", "app abre|frente|cede|painel|menu|sem-dono|fecha|texto|lista ...",
                     "apps abertos, o da frente e o dono do teclado", appVerbo}};
const Registro rAcessibilidade{
    {"acessibilidade", "acessibilidade permite|nega|esquece-pedido|nao-responde|responde|papel ...",
     "a permissão de Acessibilidade e o que cada app responde", acessibilidadeVerbo}};

}  // namespace
}  // namespace mac_simulado
