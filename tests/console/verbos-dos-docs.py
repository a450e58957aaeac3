#!/usr/bin/env python3
"""The verb tables of the scenario docs list exactly the verbs that exist.

Usage: verbos-dos-docs.py <pasta de trabalho> <arquivo.md>... -- <programa>=<caminho>...

Each program runs the one line "ajuda", which lists its verbs by their usage ("mac idiomas|usuario
..."); a verb's actions are the words of its usage's second place ("idiomas", "usuario", ...), when
that place holds words and not an argument (<nome>). The docs' verb tables are those whose first
column is headed "Verb"; in a row's first cell each `code` span is one or more usages joined by
"\\|" ("bundle identificador\\|info <chave>"): the first names the verb and maybe an action, the
others an action each. Every verb and action of some program must be in a table, and every verb
and action of a table must exist in some program.
"""

import os
import re
import subprocess
import sys


def e_palavra(texto):
    """A verb or action word: lower-case letters, digits and dashes (not <x>, [x], 14.5, ...)."""
    return re.fullmatch(r"[a-z][a-z0-9-]*", texto) is not None


def acoes_da_palavra(palavra):
    """The actions a usage's action word offers: "a|b|c" or "[modo]" or "lista"."""
    palavra = palavra.strip("[]")
    return {a for a in palavra.split("|") if e_palavra(a)}


def verbo_e_acoes(pedacos, acoes_nos_outros):
    """The verb and actions of a usage split into alternatives: the first names the verb and an
    action; each other one starts with an action when `acoes_nos_outros`."""
    palavras = pedacos[0].split()
    acoes = acoes_da_palavra(palavras[1]) if len(palavras) > 1 else set()
    if acoes_nos_outros:
        for outro in pedacos[1:]:
            if outro.split():
                acoes |= acoes_da_palavra(outro.split()[0])
    return palavras[0], acoes


def verbos_do_programa(caminho, trabalho):
    """{verb: actions} of one program, from its "ajuda"."""
    cenario = os.path.join(trabalho, "ajuda.cenario")
    with open(cenario, "w", encoding="utf-8") as arquivo:
        arquivo.write("ajuda\n")
    disco = os.path.join(trabalho, "disco-" + os.path.basename(caminho))
    feito = subprocess.run([caminho, "--disco", disco, cenario], capture_output=True, text=True,
                           timeout=60, check=False)
    if feito.returncode != 0:
        raise SystemExit(f"{caminho} ajuda: estado {feito.returncode}\n{feito.stderr}")
    verbos = {}
    for linha in (feito.stdout + feito.stderr).splitlines():
        # "  <usage>" then "      <help>": a usage line is indented by exactly two spaces.
        if not linha.startswith("  ") or linha.startswith("   "):
            continue
        palavras = linha.split()
        if not palavras or not e_palavra(palavras[0]):
            continue
        # "verbo a <x> | b <y> | c": the alternatives spaced around "|" each start with an action.
        verbo, acoes = verbo_e_acoes(linha.strip().split(" | "), True)
        verbos.setdefault(verbo, set()).update(acoes)
    return verbos


def verbos_dos_docs(documentos):
    """{verb: {action: where}} of the docs' verb tables, and where each verb is."""
    verbos = {}
    onde = {}
    for documento in documentos:
        with open(documento, encoding="utf-8") as arquivo:
            linhas = arquivo.read().splitlines()
        na_tabela = False
        for numero, linha in enumerate(linhas, 1):
            if not linha.startswith("|"):
                na_tabela = False
                continue
            celulas = [c.strip() for c in re.split(r"(?<!\\)\|", linha)[1:-1]]
            if not celulas:
                continue
            if celulas[0].lower() == "verb":
                na_tabela = True
                continue
            if not na_tabela or set(celulas[0]) <= set("-: "):
                continue
            for trecho in re.findall(r"`([^`]+)`", celulas[0]):
                # "bundle identificador\|info <chave>": alternatives of the action when the
                # first names only the verb and an action; "mac rosetta sim\|nao": of an
                # argument otherwise.
                pedacos = trecho.split("\\|")
                if not pedacos[0].split():
                    continue
                verbo, acoes = verbo_e_acoes(pedacos, len(pedacos[0].split()) <= 2)
                verbos.setdefault(verbo, set()).update(acoes)
                onde.setdefault(verbo, f"{documento}:{numero}")
    return verbos, onde


def main():
    argumentos = sys.argv[1:]
    if len(argumentos) < 3 or "--" not in argumentos:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    trabalho = argumentos[0]
    separador = argumentos.index("--")
    documentos = argumentos[1:separador]
    programas = dict(p.split("=", 1) for p in argumentos[separador + 1:])
    os.makedirs(trabalho, exist_ok=True)

    existem = {}
    quem = {}
    for nome, caminho in programas.items():
        for verbo, acoes in verbos_do_programa(caminho, trabalho).items():
            existem.setdefault(verbo, set()).update(acoes)
            quem.setdefault(verbo, nome)
    documentados, onde = verbos_dos_docs(documentos)

    erros = []
    for verbo in sorted(existem):
        if verbo not in documentados:
            erros.append(f"o verbo '{verbo}' ({quem[verbo]}) não está em nenhuma tabela dos docs")
            continue
        for acao in sorted(existem[verbo] - documentados[verbo]):
            erros.append(f"'{verbo} {acao}' ({quem[verbo]}) não está na tabela ({onde[verbo]})")
    for verbo in sorted(documentados):
        if verbo not in existem:
            erros.append(f"{onde[verbo]}: o verbo '{verbo}' não existe em nenhum programa")
            continue
        for acao in sorted(documentados[verbo] - existem[verbo]):
            erros.append(f"{onde[verbo]}: '{verbo} {acao}' não existe ('{verbo}' de "
                         f"{quem[verbo]})")
    for erro in erros:
        print(erro)
    print(f"{len(existem)} verbos em {len(programas)} programas; {len(erros)} diferença(s)")
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
