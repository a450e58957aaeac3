"""The demo's page as a browser lays it out, at a laptop's width and at a phone's: the demo's
scenario is run, its page made, and headless Chromium renders it; no element may stick out of its
box or of the screen, no text may run into other text (a list marker included), and the page may
not scroll sideways. A screenshot of each width is kept for a person to look at.

    test_pagina_no_navegador.py TONDIX CENARIO PASTA_DE_SAIDA

Chromium is found on PATH (chromium, chromium-browser) or in TONDIX_CHROMIUM; scripts/dependencias
installs Debian's. It is driven through its DevTools protocol over a pipe, so nothing but the
standard library is needed.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# name, CSS width and height, device pixel ratio, a phone's touch screen
LARGURAS = [
    ("notebook", 1366, 768, 1, False),
    ("celular", 390, 844, 3, True),
]

# Runs in the page: every picture loaded, then each element's box against its parent's and the
# screen's, each element's content against its box, and every line of text against every other.
# Returns a list of faults, each in words.
VERIFICACAO = r"""
(async () => {
  for (const img of document.images) img.loading = 'eager';
  await Promise.all([...document.images].map(i => i.decode().catch(() => null)));
  const faltas = [];
  const nome = el => {
    const texto = (el.getAttribute('alt') || el.textContent || '').trim().replace(/\s+/g, ' ');
    return `<${el.tagName.toLowerCase()}${el.className ? '.' + el.className : ''}> «${texto.slice(0, 50)}»`;
  };
  const largura = document.documentElement.clientWidth;
  const raiz = document.documentElement;
  if (raiz.scrollWidth > largura) faltas.push(`a página rola de lado: ${raiz.scrollWidth} px numa tela de ${largura}`);
  const folga = 0.5;
  for (const el of document.body.querySelectorAll('*')) {
    const estilo = getComputedStyle(el);
    if (estilo.display === 'none') continue;
    const r = el.getBoundingClientRect();
    if (r.width === 0 && r.height === 0) continue;
    if (r.left < -folga || r.right > largura + folga)
      faltas.push(`${nome(el)} sai da tela: de ${r.left.toFixed(1)} a ${r.right.toFixed(1)} numa tela de ${largura}`);
    const pai = el.parentElement.getBoundingClientRect();
    if (el.parentElement !== document.body && (r.left < pai.left - folga || r.right > pai.right + folga))
      faltas.push(`${nome(el)} sai da caixa de ${nome(el.parentElement)}`);
    if (estilo.display !== 'inline' && el.scrollWidth > el.clientWidth + 1)
      faltas.push(`${nome(el)} transborda: ${el.scrollWidth} px de conteúdo numa caixa de ${el.clientWidth}` +
                  (estilo.overflowX === 'visible' ? '' : ` (rola: overflow-x ${estilo.overflowX})`));
  }
  // Every line of text as a box, and each outside list marker as the box it takes left of its item;
  // texts of blocks apart from each other keep a few pixels between them on a line.
  const bloco = el => {
    while (el.parentElement && getComputedStyle(el).display.startsWith('inline')) el = el.parentElement;
    return el;
  };
  const espaco = 4;
  const linhas = [];
  const percurso = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let no = percurso.nextNode(); no; no = percurso.nextNode()) {
    if (!no.textContent.trim()) continue;
    const faixa = document.createRange();
    faixa.selectNodeContents(no);
    for (const r of faixa.getClientRects())
      if (r.width > 0) linhas.push({r, de: bloco(no.parentElement), texto: no.textContent.trim().slice(0, 30)});
  }
  const medida = document.createElement('span');
  medida.style.cssText = 'position:absolute;visibility:hidden;white-space:pre';
  document.body.appendChild(medida);
  for (const li of document.querySelectorAll('li')) {
    const estilo = getComputedStyle(li);
    if (estilo.listStyleType === 'none' || estilo.listStylePosition !== 'outside') continue;
    const n = [...li.parentElement.children].indexOf(li) + 1;
    medida.style.font = estilo.font;
    medida.style.fontVariantNumeric = 'tabular-nums';  // as the browser draws markers
    medida.textContent = `${n}. `;
    const w = medida.getBoundingClientRect().width;
    const r = li.getBoundingClientRect();
    const alto = parseFloat(estilo.lineHeight) || r.height;
    linhas.push({r: new DOMRect(r.left - w, r.top, w, Math.min(alto, r.height)), de: li, texto: `marcador ${n}.`});
  }
  medida.remove();
  for (let i = 0; i < linhas.length; i++)
    for (let j = i + 1; j < linhas.length; j++) {
      const a = linhas[i], b = linhas[j];
      const juntos = a.de === b.de || a.de.contains(b.de) || b.de.contains(a.de);
      const x = Math.min(a.r.right, b.r.right) - Math.max(a.r.left, b.r.left) + (juntos ? 0 : espaco);
      const y = Math.min(a.r.bottom, b.r.bottom) - Math.max(a.r.top, b.r.top);
      if (x > 1 && y > 1)
        faltas.push(`textos colados ou um sobre o outro: «${a.texto}» e «${b.texto}»`);
    }
  return faltas;
})()
"""


class Navegador:
    """Headless Chromium, driven through the DevTools protocol on a pipe (file descriptors 3 and
    4, messages ended by a NUL byte)."""

    def __init__(self, executavel, perfil):
        para_ele, de_mim = os.pipe()
        de_ele, para_mim = os.pipe()
        argumentos = [
            executavel, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--hide-scrollbars", "--remote-debugging-pipe", f"--user-data-dir={perfil}",
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            argumentos.append("--no-sandbox")  # Chromium does not start as root without it
        argumentos.append("about:blank")

        def ligar():  # in the child: its ends of the pipes become 3 and 4, whatever they were
            leitura, escrita = os.dup(para_ele), os.dup(para_mim)
            os.dup2(leitura, 3)
            os.dup2(escrita, 4)

        # The parent's own descriptors are not inheritable, so only 0 to 4 reach Chromium.
        self.processo = subprocess.Popen(
            argumentos, close_fds=False, preexec_fn=ligar,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        )
        os.close(para_ele)
        os.close(para_mim)
        self.escrita = os.fdopen(de_mim, "wb")
        self.leitura = os.fdopen(de_ele, "rb")
        self.proximo = 0
        self.sessao = None
        self.resto = b""

    def _mensagem(self):
        while b"\0" not in self.resto:
            pedaco = self.leitura.read1(65536)
            if not pedaco:
                raise RuntimeError("o Chromium fechou a conexão")
            self.resto += pedaco
        mensagem, self.resto = self.resto.split(b"\0", 1)
        return json.loads(mensagem)

    def _enviar(self, metodo, parametros=None, sessao=None):
        self.proximo += 1
        pedido = {"id": self.proximo, "method": metodo, "params": parametros or {}}
        if sessao:
            pedido["sessionId"] = sessao
        self.escrita.write(json.dumps(pedido).encode() + b"\0")
        self.escrita.flush()
        return self.proximo

    def comando(self, metodo, parametros=None):
        """Sends a command to the page (or to the browser, before a page is attached) and
        returns its result."""
        numero = self._enviar(metodo, parametros, self.sessao)
        while True:
            resposta = self._mensagem()
            if resposta.get("id") == numero:
                if "error" in resposta:
                    raise RuntimeError(f"{metodo}: {resposta['error']}")
                return resposta["result"]

    def esperar(self, evento):
        while True:
            mensagem = self._mensagem()
            if mensagem.get("method") == evento:
                return mensagem["params"]

    def abrir(self, url, largura, altura, escala, celular):
        if self.sessao is None:
            alvos = self.comando("Target.getTargets")["targetInfos"]
            pagina = next(a for a in alvos if a["type"] == "page")
            self.sessao = self.comando(
                "Target.attachToTarget", {"targetId": pagina["targetId"], "flatten": True}
            )["sessionId"]
            self.comando("Page.enable")
        self.comando(
            "Emulation.setDeviceMetricsOverride",
            {"width": largura, "height": altura, "deviceScaleFactor": escala, "mobile": celular},
        )
        self.comando("Page.navigate", {"url": url})
        self.esperar("Page.loadEventFired")

    def avaliar(self, expressao):
        resultado = self.comando(
            "Runtime.evaluate", {"expression": expressao, "awaitPromise": True, "returnByValue": True}
        )
        if "exceptionDetails" in resultado:
            raise RuntimeError(f"a verificação falhou na página: {resultado['exceptionDetails']}")
        return resultado["result"]["value"]

    def foto(self, caminho):
        dados = self.comando(
            "Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True}
        )["data"]
        with open(caminho, "wb") as f:
            f.write(base64.b64decode(dados))

    def fechar(self):
        try:
            self._enviar("Browser.close")
        except OSError:
            pass
        try:
            self.processo.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.processo.kill()
            self.processo.wait()
        self.escrita.close()
        self.leitura.close()


def chromium():
    escolhido = os.environ.get("TONDIX_CHROMIUM")
    if escolhido:
        return escolhido if os.access(escolhido, os.X_OK) else None
    return shutil.which("chromium") or shutil.which("chromium-browser")


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    tondix, cenario, saida = (os.path.abspath(a) for a in argv)
    executavel = chromium()
    if not executavel:
        print(
            "pagina no navegador: Chromium não encontrado (nem chromium nem chromium-browser no PATH,"
            " nem TONDIX_CHROMIUM); scripts/dependencias instala o pacote chromium do Debian",
            file=sys.stderr,
        )
        return 1
    os.makedirs(saida, exist_ok=True)
    with tempfile.TemporaryDirectory() as pasta:
        fotos = os.path.join(pasta, "fotos")
        transcricao = os.path.join(pasta, "transcricao.txt")
        with open(transcricao, "w", encoding="utf-8") as f:
            rodada = subprocess.run(
                [tondix, "--disco", os.path.join(pasta, "disco"), "--fotos", fotos, cenario],
                cwd=RAIZ, stdout=f, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True,
            )
        if rodada.returncode != 0:
            print(f"pagina no navegador: {cenario} terminou com {rodada.returncode}:\n"
                  f"{rodada.stderr}", file=sys.stderr)
            return 1
        pagina = os.path.join(pasta, "index.html")
        feita = subprocess.run(
            [sys.executable, os.path.join(RAIZ, "scripts", "pagina-da-demo"), transcricao, fotos,
             pagina]
        )
        if feita.returncode != 0:
            return 1
        navegador = Navegador(executavel, os.path.join(pasta, "perfil"))
        falhou = False
        try:
            for nome, largura, altura, escala, celular in LARGURAS:
                navegador.abrir("file://" + pagina, largura, altura, escala, celular)
                faltas = navegador.avaliar(VERIFICACAO)
                foto = os.path.join(saida, f"pagina-{nome}.png")
                navegador.foto(foto)
                if faltas:
                    falhou = True
                    print(f"a {largura} px ({nome}), {len(faltas)} faltas; a página: {foto}")
                    for falta in faltas[:40]:
                        print(f"  {falta}")
                else:
                    print(f"a {largura} px ({nome}): nada transborda; a página: {foto}")
        finally:
            navegador.fechar()
    return 1 if falhou else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
