"""The demo's page: steps split at notes, pictures in their step, every transcript text escaped,
a missing picture refused."""

import html.parser
import importlib.machinery
import importlib.util
import os
import struct
import sys
import zlib
import tempfile
import unittest

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_carregador = importlib.machinery.SourceFileLoader(
    "pagina_da_demo", os.path.join(RAIZ, "scripts", "pagina-da-demo")
)
_spec = importlib.util.spec_from_loader("pagina_da_demo", _carregador)
pagina = importlib.util.module_from_spec(_spec)
_carregador.exec_module(pagina)

TRANSCRICAO = """\
[   0.000] app: aberto: com.quenvo.tondix
[   0.000] nota: O alerta
[   0.000] alerta: aparece "Para recortar arquivos"
[   0.000] tela: captura do alerta salva em fotos/alerta.png
[   1.500] nota: Um corte <b>&</b> "aspas"
[   1.500] finder: seleção: <script>alert(1)</script>.txt, a&b.pdf
[   1.600] tela: captura salva em fotos/aviso.png
[   1.600] tela: captura salva em fotos/tela.png
[   1.700] nota: Sem foto
-- saída 0
"""


def png(largura, altura):
    """A small grey PNG of that size."""

    def pedaco(tipo, dados):
        corpo = tipo + dados
        return struct.pack(">I", len(dados)) + corpo + struct.pack(">I", zlib.crc32(corpo))

    linhas = b"".join(b"\x00" + b"\x80" * largura for _ in range(altura))
    return (
        b"\x89PNG\r\n\x1a\n"
        + pedaco(b"IHDR", struct.pack(">IIBBBBB", largura, altura, 8, 0, 0, 0, 0))
        + pedaco(b"IDAT", zlib.compress(linhas))
        + pedaco(b"IEND", b"")
    )


class Leitor(html.parser.HTMLParser):
    """Collects the page's images, section headings and the text of each transcript block."""

    def __init__(self):
        super().__init__()
        self.imagens, self.titulos, self.blocos, self.tags = [], [], [], []
        self._em = None

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        if tag == "img":
            self.imagens.append(dict(attrs)["src"])
        elif tag in ("h2", "pre"):
            self._em = tag
            (self.titulos if tag == "h2" else self.blocos).append("")

    def handle_endtag(self, tag):
        if tag == self._em:
            self._em = None

    def handle_data(self, data):
        if self._em == "h2":
            self.titulos[-1] += data
        elif self._em == "pre":
            self.blocos[-1] += data


class PaginaDaDemo(unittest.TestCase):
    def setUp(self):
        self._pasta = tempfile.TemporaryDirectory()
        self.pasta = self._pasta.name
        self.fotos = os.path.join(self.pasta, "fotos")
        os.mkdir(self.fotos)
        self.transcricao = os.path.join(self.pasta, "transcricao.txt")
        with open(self.transcricao, "w", encoding="utf-8") as f:
            f.write(TRANSCRICAO)
        self.pagina = os.path.join(self.pasta, "index.html")

    def tearDown(self):
        self._pasta.cleanup()

    def fotos_existem(self, *nomes, largura=4, altura=3):
        for nome in nomes:
            with open(os.path.join(self.fotos, nome), "wb") as f:
                f.write(png(largura, altura))

    def test_passos_separados_nas_notas_com_suas_fotos(self):
        with open(self.transcricao, encoding="utf-8") as f:
            passos = pagina.passos_da_transcricao(f)
        self.assertEqual(
            [(p.titulo, p.tempo, p.fotos, len(p.linhas)) for p in passos],
            [
                ("O alerta", "0.000", ["alerta.png"], 3),
                ('Um corte <b>&</b> "aspas"', "1.500", ["aviso.png", "tela.png"], 3),
                ("Sem foto", "1.700", [], 1),
            ],
        )

    def test_sem_nota_tudo_e_um_passo_so(self):
        passos = pagina.passos_da_transcricao(["[   0.000] app: aberto\n", "\n", "-- saída 0\n"])
        self.assertEqual([(p.titulo, len(p.linhas)) for p in passos], [("Transcrição", 2)])
        self.assertEqual(pagina.passos_da_transcricao([])[0].linhas, [])

    def test_a_pagina_escapa_todo_texto_e_aponta_as_fotos_da_pasta(self):
        self.fotos_existem("alerta.png", "aviso.png", "tela.png")
        self.assertEqual(pagina.main([self.transcricao, self.fotos, self.pagina]), 0)
        with open(self.pagina, encoding="utf-8") as f:
            texto = f.read()
        leitor = Leitor()
        leitor.feed(texto)
        # Nothing from the transcript became markup: the only tags are the page's own.
        self.assertNotIn("script", leitor.tags)
        self.assertNotIn("b", leitor.tags)
        self.assertEqual(leitor.imagens, ["fotos/alerta.png", "fotos/aviso.png", "fotos/tela.png"])
        for src in leitor.imagens:
            self.assertTrue(os.path.isfile(os.path.join(self.pasta, src)), src)
        self.assertEqual(
            [t.split(" s")[0] for t in leitor.titulos],
            ["1. O alerta0.000", '2. Um corte <b>&</b> "aspas"1.500', "3. Sem foto1.700"],
        )
        self.assertIn("app: aberto", leitor.blocos[0])
        self.assertIn("<script>alert(1)</script>.txt, a&b.pdf", leitor.blocos[1])
        self.assertIn("-- saída 0", leitor.blocos[2])

    def test_fotos_em_outra_pasta_sao_apontadas_relativas_a_pagina(self):
        self.fotos_existem("alerta.png", "aviso.png", "tela.png")
        outra = os.path.join(self.pasta, "pagina", "index.html")
        self.assertEqual(pagina.main([self.transcricao, self.fotos, outra]), 0)
        leitor = Leitor()
        with open(outra, encoding="utf-8") as f:
            leitor.feed(f.read())
        self.assertEqual(leitor.imagens[0], "../fotos/alerta.png")

    def test_a_faixa_da_barra_mostra_sua_ponta_direita_e_o_resto_cabe_na_pagina(self):
        self.fotos_existem("alerta.png", "aviso.png")
        self.fotos_existem("tela.png", largura=2880, altura=48)
        self.assertEqual(pagina.main([self.transcricao, self.fotos, self.pagina]), 0)
        with open(self.pagina, encoding="utf-8") as f:
            texto = f.read()
        self.assertIn('<img src="fotos/tela.png" alt="tela.png" class="faixa" width="2880"', texto)
        self.assertEqual(texto.count('class="faixa"'), 1)
        # Every picture carries its size, so the page is laid out before the pictures arrive.
        self.assertIn('<img src="fotos/aviso.png" alt="aviso.png" width="4" height="3"', texto)
        self.assertEqual(pagina.tamanho_do_png(os.path.join(self.fotos, "tela.png")), (2880, 48))
        self.assertIsNone(pagina.tamanho_do_png(self.transcricao))

    def test_foto_que_falta_e_erro_e_nenhuma_pagina_sai(self):
        self.fotos_existem("alerta.png", "tela.png")
        self.assertEqual(pagina.main([self.transcricao, self.fotos, self.pagina]), 1)
        self.assertFalse(os.path.exists(self.pagina))

    def test_transcricao_ilegivel_e_erro(self):
        with open(self.transcricao, "wb") as f:
            f.write(b"[   0.000] nota: \xff\xfe\n")
        self.assertEqual(pagina.main([self.transcricao, self.fotos, self.pagina]), 1)
        self.assertEqual(
            pagina.main([os.path.join(self.pasta, "nada.txt"), self.fotos, self.pagina]), 1
        )
        self.assertFalse(os.path.exists(self.pagina))


if __name__ == "__main__":
    sys.exit(unittest.main())
