#!/usr/bin/env bash
# The console of a program, fed by a pipe, as a person or a script would feed it.
#   console.sh <teste> <programa> <pasta de trabalho>
# linhas-de-um-cano: three lines arrive together and run at once, while the pipe stays open; the
#   fourth comes after them.
# caminho-do-banner: the commands the banner gives as the shortest path to a first cut, typed as
#   they stand, really move the file: on a new Mac, and on one where the program ran before.
# num-terminal: the console in a terminal (a pseudo-terminal), its errors sent to a file: the
#   banner and the prompt still show, and a line typed while the Mac is busy (an "espera")
#   shows once, after the prompt, and runs.
set -euo pipefail
teste=$1
programa=$2
trabalho=$3
rm -rf "$trabalho"
mkdir -p "$trabalho"
trap 'rm -rf "$trabalho"' EXIT

falha() {
  echo "FALHOU: $*"
  exit 1
}

case "$teste" in
linhas-de-um-cano)
  # The lines come through a named pipe held open by this script: the fourth is written only
  # once the third has run, so a console that waited for more input (or for the pipe's end)
  # before running what it has would never show the third. However slow the start-up.
  mkfifo "$trabalho/cano"
  "$programa" --disco "$trabalho/disco" <"$trabalho/cano" >"$trabalho/saida" 2>"$trabalho/erros" &
  pid=$!
  exec 3>"$trabalho/cano"
  printf 'nota um\nnota dois\nnota tres\n' >&3
  for _ in $(seq 1 600); do
    grep -q '\] nota: tres$' "$trabalho/saida" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q '\] nota: tres$' "$trabalho/saida"; then
    exec 3>&-
    wait "$pid" || true
    cat "$trabalho/saida"
    falha "\"nota tres\" não rodou enquanto o cano seguia aberto"
  fi
  echo 'nota quatro' >&3
  exec 3>&-
  wait "$pid" || falha "o programa saiu com erro"
  cat "$trabalho/saida"
  for n in um dois tres quatro; do
    grep -q "\] nota: $n\$" "$trabalho/saida" || falha "a linha \"nota $n\" não rodou"
  done
  ;;
caminho-do-banner)
  # On a new Mac (the program's first start) and on one where it has run before: each banner's
  # path, run as it stands on a Mac like the one that printed it, moves the note.
  percorrer() {  # disco, nome
    "$programa" --disco "$1" </dev/null >/dev/null 2>"$trabalho/banner-$2"
    cat "$trabalho/banner-$2"
    grep '^  [a-z]' "$trabalho/banner-$2" >"$trabalho/caminho-$2" || falha "o banner não dá um caminho"
  }
  conferir() {  # disco, nome
    "$programa" --disco "$1" <"$trabalho/caminho-$2" >"$trabalho/saida-$2" 2>"$trabalho/erros-$2"
    cat "$trabalho/saida-$2" "$trabalho/erros-$2"
    if grep -q '^erro:' "$trabalho/erros-$2"; then falha "$2: uma linha do banner deu erro"; fi
    grep -q 'finder: movido /Users/ana/Desktop/nota.txt -> /Users/ana/Documents/nota.txt' \
      "$trabalho/saida-$2" || falha "$2: o caminho do banner não moveu a nota"
  }
  percorrer "$trabalho/mac-1" primeira-vez
  conferir "$trabalho/mac-2" primeira-vez
  percorrer "$trabalho/mac-1" de-novo
  conferir "$trabalho/mac-1" de-novo
  ;;
num-terminal)
  python3 - "$programa" "$trabalho" <<'FIM' || falha "o console no terminal"
import os, pty, select, sys, time
programa, trabalho = sys.argv[1], sys.argv[2]
pid, fd = pty.fork()
if pid == 0:
    erros = os.open(os.path.join(trabalho, "erros"), os.O_WRONLY | os.O_CREAT, 0o644)
    os.dup2(erros, 2)
    os.execv(programa, [programa, "--disco", os.path.join(trabalho, "disco")])
tela = b""
def ler(ate):
    global tela
    fim = time.time() + 60
    while ate not in tela and time.time() < fim:
        if select.select([fd], [], [], 0.1)[0]:
            try:
                tela += os.read(fd, 65536)
            except OSError:
                return
ler(b"mac> ")
os.write(fd, b"espera 1s\r")
ler(b"espera 1s")
time.sleep(0.3)  # the wait has begun: a person types while it runs
os.write(fd, b"nota digitada durante a espera\r")
ler(b"] nota: digitada durante a espera")
os.write(fd, b"sair\r")
ler(b"\x00")  # to the end
os.waitpid(pid, 0)
texto = tela.decode("utf-8", "replace")
print(texto)
assert "disco em" in texto, "o banner não apareceu"
assert "mac> " in texto, "o prompt não apareceu"
assert texto.count("nota digitada durante a espera") == 1, "a linha digitada não apareceu uma vez só"
assert "] nota: digitada durante a espera" in texto, "a linha não rodou"
FIM
  ;;
*)
  falha "teste desconhecido: $teste"
  ;;
esac
