#!/bin/sh
# Creates the three databases of a new installation in FOLDER, each only when absent:
# the base layout of each, then every script of its folder under atualizacoes/ in
# order, and its version row at the last script's number. With --base only the base
# layouts are made: the databases of a shop the upgrade has not touched yet.
# Usage: cria_bancos.sh [--base] FOLDER
set -eu
so_base=
if [ "${1:-}" = "--base" ]; then so_base=1; shift; fi
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir"
cria() {
  file=$dir/$1; script=$here/$2; atualizacoes=$here/atualizacoes/$3
  # Existing files are never touched, whatever the case of their names.
  if ls "$dir" 2>/dev/null | grep -qix "$1"; then return 0; fi
  tmp=$(mktemp)
  {
    printf "CREATE DATABASE '%s' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n" "$file.novo"
    cat "$script"
    if [ -z "$so_base" ]; then
      ultima=0
      for s in "$atualizacoes"/[0-9][0-9][0-9][0-9]_*.sql; do
        [ -e "$s" ] || continue
        printf "\n"; cat "$s"; printf "\n"
        ultima=$(basename "$s" | cut -c1-4)
      done
      if [ "$ultima" != 0 ]; then
        printf "COMMIT;\nINSERT INTO ESQUEMA (VERSAO) VALUES (%d);\nCOMMIT;\n" "$(expr "$ultima" + 0)"
      fi
    fi
  } > "$tmp"
  rm -f "$file.novo"
  if ! isql-fb -q -u SYSDBA -i "$tmp" > "$tmp.log" 2>&1 || grep -q 'Statement failed\|SQLSTATE' "$tmp.log"; then
    cat "$tmp.log" >&2; rm -f "$tmp" "$tmp.log" "$file.novo"; exit 1
  fi
  rm -f "$tmp" "$tmp.log"
  mv "$file.novo" "$file"
}
cria KESAQUINTOR16.FDB principal.sql principal
cria QINTCHEQUES16.FDB cheques.sql cheques
cria KesaLocal16.FDB local.sql local
