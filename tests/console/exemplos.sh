#!/usr/bin/env bash
# Runs every worked example of the docs in the program it names, on a new Mac, and checks what it
# shows. An example is a fenced block whose first line is "```cenario <programa>" (run as a
# scenario file) or "```console <programa>" (piped into the program's console, where no line may
# answer "erro:"). Its lines "# → <texto>" say what the example comes to: each text must appear in
# what the run wrote, and an example without one fails.
#   exemplos.sh <pasta de trabalho> <arquivo.md>... -- <programa>=<caminho>...
set -uo pipefail
trabalho=$1
shift
documentos=()
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  documentos+=("$1")
  shift
done
shift
declare -A programas
for par in "$@"; do programas[${par%%=*}]=${par#*=}; done

rm -rf "$trabalho"
mkdir -p "$trabalho"
trap 'rm -rf "$trabalho"' EXIT

rodar() {  # modo, programa, exemplo, pasta, saída
  if [ "$1" = console ]; then
    "$2" --disco "$4/disco" <"$3" >"$5" 2>&1 && ! grep -q '^erro:' "$5"
  else
    "$2" --disco "$4/disco" "$3" >"$5" 2>&1
  fi
}

falhas=0
n=0
for documento in "${documentos[@]}"; do
  while IFS=' ' read -r linha modo programa; do
    n=$((n + 1))
    exemplo="$trabalho/$n.cenario"
    awk -v inicio="$linha" 'NR > inicio { if ($0 ~ /^```/) exit; print }' "$documento" >"$exemplo"
    onde="${documento}:${linha} (${modo} ${programa})"
    caminho=${programas[$programa]:-}
    if [ -z "$caminho" ]; then
      echo "FALHOU: $onde: programa desconhecido"
      falhas=$((falhas + 1))
    elif ! rodar "$modo" "$caminho" "$exemplo" "$trabalho/$n" "$trabalho/$n.saida"; then
      echo "FALHOU: $onde"
      sed 's/^/  /' "$trabalho/$n.saida"
      falhas=$((falhas + 1))
    elif ! grep -q '^# → ' "$exemplo"; then
      echo "FALHOU: $onde: o exemplo não diz a que chega (uma linha \"# → <texto>\")"
      falhas=$((falhas + 1))
    else
      faltou=""
      while IFS= read -r esperado; do
        grep -qF -- "$esperado" "$trabalho/$n.saida" || faltou+="  faltou: $esperado"$'\n'
      done < <(sed -n 's/^# → //p' "$exemplo")
      if [ -n "$faltou" ]; then
        echo "FALHOU: $onde"
        printf '%s' "$faltou"
        sed 's/^/  /' "$trabalho/$n.saida"
        falhas=$((falhas + 1))
      else
        echo "ok: $onde"
      fi
    fi
  done < <(awk '/^```(cenario|console) / { print NR, substr($1, 4), $2 }' "$documento")
done
echo "$n exemplo(s), $falhas com erro"
[ "$n" -gt 0 ] && [ "$falhas" -eq 0 ]
