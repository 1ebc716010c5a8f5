#!/bin/sh
# Creates the three databases of a new installation in FOLDER, each only when absent.
# Usage: cria_bancos.sh FOLDER
set -eu
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir"
cria() {
  file=$dir/$1; script=$here/$2
  # Existing files are never touched, whatever the case of their names.
  if ls "$dir" 2>/dev/null | grep -qix "$1"; then return 0; fi
  tmp=$(mktemp)
  { printf "CREATE DATABASE '%s' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n" "$file.novo"; cat "$script"; } > "$tmp"
  rm -f "$file.novo"
  if ! isql-fb -q -u SYSDBA -i "$tmp" > "$tmp.log" 2>&1 || grep -q 'Statement failed\|SQLSTATE' "$tmp.log"; then
    cat "$tmp.log" >&2; rm -f "$tmp" "$tmp.log" "$file.novo"; exit 1
  fi
  rm -f "$tmp" "$tmp.log"
  mv "$file.novo" "$file"
}
cria KESAQUINTOR16.FDB principal.sql
cria QINTCHEQUES16.FDB cheques.sql
cria KesaLocal16.FDB local.sql
