#!/bin/bash
# Installs what is missing, builds, creates the data root and the databases of a new
# shop when absent, and starts the program on embedded Firebird as the invoking user.
# Run with root rights on Debian 12: sudo ./instala.sh [--usuario NOME --senha-arquivo ARQUIVO]
# The first master user's name and password are asked on the terminal when the main
# database has no user yet, unless given as options (ARQUIVO "-": standard input).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/pacotes.sh
instala_pacotes $PACOTES_BASE

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The program and its installer only; the tests and benchmarks are built by testa.sh.
cmake --build build --target mercavo mercavo-instala -- -j"$(nproc)" > build/compilacao.log 2>&1 ||
  { grep -v '^\[' build/compilacao.log | tail -80; exit 1; }

usuario_sistema=${SUDO_USER:-$(logname 2>/dev/null || echo root)}
raiz=${MERCAVO_RAIZ:-/var/lib/mercavo}
export MERCAVO_RAIZ=$raiz
# One root for every user of the station and for a Firebird server: group firebird, set-group-id.
raiz_nova=0
[ -d "$raiz" ] || raiz_nova=1
mkdir -p "$raiz"
chgrp firebird "$raiz" && chmod 2775 "$raiz"
# The installer checks the first master's name and password before it creates anything:
# refused, a root made just now for it goes again (rmdir takes only an empty one).
if ! build/app/mercavo-instala "$@"; then
  [ "$raiz_nova" = 1 ] && rmdir "$raiz" 2>/dev/null || true
  exit 1
fi
chgrp -R firebird "$raiz" && chmod -R g+rwX "$raiz"
if [ "$usuario_sistema" != root ] && ! id -nG "$usuario_sistema" | grep -qw firebird; then
  usermod -a -G firebird "$usuario_sistema"
fi

# The group just added is not in the user's login session yet: start through sg,
# passing on only the display settings that are set.
if [ "$usuario_sistema" = root ]; then
  exec build/app/mercavo
fi
tela=(MERCAVO_RAIZ="$raiz")
for v in DISPLAY WAYLAND_DISPLAY XAUTHORITY; do
  [ -n "${!v:-}" ] && tela+=("$v=${!v}")
done
[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && tela+=(DISPLAY=:0)
uid=$(id -u "$usuario_sistema")
[ -d "/run/user/$uid" ] && tela+=(XDG_RUNTIME_DIR="/run/user/$uid")
exec runuser -u "$usuario_sistema" -- env "${tela[@]}" sg firebird -c "$(printf %q "$PWD/build/app/mercavo")"
