#!/usr/bin/env bash
# The console of a program, fed by a pipe, as a person or a script would feed it.
#   console.sh <teste> <programa> <pasta de trabalho>
# linhas-de-um-cano: three lines arrive together, the fourth 3 s later (the start-up itself may
#   take a good part of a second); the first three run at
#   once (their clock stamps come well before the fourth's).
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
  (printf 'nota um\nnota dois\nnota tres\n'; sleep 3; echo 'nota quatro') |
    "$programa" --disco "$trabalho/disco" >"$trabalho/saida" 2>"$trabalho/erros"
  cat "$trabalho/saida"
  instante() { sed -n "s/^\[ *\([0-9.]*\)\] nota: $1\$/\1/p" "$trabalho/saida"; }
  for n in um dois tres quatro; do
    [ -n "$(instante $n)" ] || falha "a linha \"nota $n\" não rodou"
  done
  # "tres" ran at least 1.5 s before "quatro" arrived: it did not wait for it.
  awk -v t="$(instante tres)" -v q="$(instante quatro)" 'BEGIN { exit !(q - t >= 1.5) }' ||
    falha "\"nota tres\" só rodou quando \"nota quatro\" chegou"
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
