#!/usr/bin/env bash
# The console of a program, fed by a pipe, as a person or a script would feed it.
#   console.sh <teste> <programa> <pasta de trabalho>
# linhas-de-um-cano: three lines arrive together and run at once, while the pipe stays open; the
#   fourth comes after them.
# caminho-do-banner: the commands the banner gives as the shortest path to a first cut, typed as
#   they stand, really move the file.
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
  "$programa" --disco "$trabalho/disco" </dev/null >/dev/null 2>"$trabalho/banner"
  cat "$trabalho/banner"
  grep '^  [a-z]' "$trabalho/banner" >"$trabalho/caminho" || falha "o banner não dá um caminho"
  "$programa" --disco "$trabalho/disco" <"$trabalho/caminho" >"$trabalho/saida" 2>"$trabalho/erros"
  cat "$trabalho/saida" "$trabalho/erros"
  if grep -q '^erro:' "$trabalho/erros"; then falha "uma linha do banner deu erro"; fi
  grep -q 'finder: movido /Users/ana/Desktop/nota.txt -> /Users/ana/Documents/nota.txt' \
    "$trabalho/saida" || falha "o caminho do banner não moveu a nota"
  ;;
*)
  falha "teste desconhecido: $teste"
  ;;
esac
