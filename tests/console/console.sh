#!/usr/bin/env bash
# The console of a program, fed by a pipe, as a person or a script would feed it.
#   console.sh <teste> <programa> <pasta de trabalho>
# linhas-de-um-cano: three lines arrive together and run at once, while the pipe stays open; the
#   fourth comes after them.
# caminho-do-banner: the commands the banner gives as the shortest path to a first cut, typed as
#   they stand, really move the file and leave nothing open: on a new Mac, and again on the same
#   disk.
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
  # Twice on one disk: the program's first start there, then a later one. Each time the path is
  # read from the banner that start printed and typed into that same session, as a person reads
  # and types it; it must move the note it names, with no error and no clash with the note the
  # first path left, and leave nothing of its own open: no alert, no request of the system, no
  # dialog of the Finder (by the screen's own list, and the alerts' and the Finder's).
  percorrer() {  # nome
    local cano="$trabalho/cano-$1" saida="$trabalho/saida-$1" erros="$trabalho/erros-$1"
    mkfifo "$cano"
    "$programa" --disco "$trabalho/disco" <"$cano" >"$saida" 2>"$erros" &
    local pid=$!
    exec 3>"$cano"
    for _ in $(seq 1 600); do
      grep -q '^"ajuda" lista os verbos' "$erros" && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    grep '^  [a-z]' "$erros" >"$trabalho/caminho-$1" || {
      exec 3>&-
      cat "$erros"
      falha "$1: o banner não dá um caminho"
    }
    cat "$trabalho/caminho-$1" >&3
    printf 'tela lista\nalerta mostra\nfinder dialogo\n' >&3
    exec 3>&-
    wait "$pid" || falha "$1: o programa saiu com erro"
    cat "$erros" "$saida"
    if grep -q '^erro:' "$erros"; then falha "$1: uma linha do caminho deu erro"; fi
    local nota
    nota=$(sed -n 's|^  arquivo escreve /Users/ana/Desktop/\([^ ]*\) .*|\1|p' "$trabalho/caminho-$1")
    [ -n "$nota" ] || falha "$1: o caminho não escreve uma nota no Desktop"
    grep -qF "finder: movido /Users/ana/Desktop/$nota -> /Users/ana/Documents/$nota" "$saida" ||
      falha "$1: o caminho do banner não moveu $nota"
    # What the screen shows at the end (the notice, which goes by itself, aside).
    local tela
    tela=$(awk '/ tela: .* na tela, de trás para a frente$/ { n = 0 } / tela: / { l[n++] = $0 }
      END { for (i = 0; i < n; i++) print l[i] }' "$saida")
    [ -n "$tela" ] || falha "$1: a tela não foi listada"
    for aberto in 'pedido do sistema' 'Finder: diálogo'; do
      if grep -q "$aberto" <<<"$tela"; then falha "$1: ficou na tela: $aberto"; fi
    done
    grep -q '\] alerta: nenhum alerta aberto$' "$saida" || falha "$1: ficou um alerta aberto"
    grep -q '\] finder: nenhum diálogo$' "$saida" || falha "$1: ficou um diálogo do Finder"
    echo "$nota" >>"$trabalho/notas"
  }
  percorrer primeira-vez
  percorrer de-novo
  # The second path names a note of its own: the first one's is still in Documents.
  [ "$(sort -u "$trabalho/notas" | wc -l)" -eq 2 ] || falha "os dois caminhos moveram a mesma nota"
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
