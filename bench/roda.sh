#!/bin/bash
# Builds the benchmarks, makes the full-size shop once (kept in build/loja_completa;
# remove that folder to make it again) and runs every benchmark on a fresh copy of it
# (build/loja_medida), so each run starts from the same shop whatever the last one wrote.
#   bench/roda.sh [--repeticoes N]
# PROGRAMAS="bench_x bench_y" runs only those; LOJA=DIR measures a copy of the shop kept
# in DIR (made by build/bench/mercavo-gera-loja, at any size) instead of the full-size one.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
programas=${PROGRAMAS:-$(ls bench/bench_*.cpp | xargs -n1 basename | sed 's/\.cpp$//' | grep -v '^bench_tabela$')}
ninja -C build mercavo-gera-loja mercavo-bench-tabela $programas >/dev/null

loja=${LOJA:-$PWD/build/loja_completa}
export QT_QPA_PLATFORM=offscreen
export FIREBIRD_LOCK=$PWD/build/travas-firebird/loja_completa
mkdir -p "$FIREBIRD_LOCK"
if [ -z "${LOJA:-}" ] && [ ! -f "$loja/pronta" ]; then
    rm -rf "$loja"
    build/bench/mercavo-gera-loja --destino "$loja" --modelos build/modelos
    touch "$loja/pronta"
fi

medida=$PWD/build/loja_medida
rm -rf "$medida"
cp -a "$loja" "$medida"
loja=$medida
# The generator starts from the test templates, which skip the sync at each commit; a
# shop's databases sync, so the measured copy does too.
for f in "$loja"/*.FDB; do
    gfix -write sync "$f" -user SYSDBA
done
echo "== carga: $(cut -d' ' -f1-3 /proc/loadavg) em $(nproc) nucleos"

if [ -z "${PROGRAMAS:-}" ]; then
    echo "== mercavo-bench-tabela"
    build/bench/mercavo-bench-tabela --pasta "$loja" "$@"
fi
for p in $programas; do
    echo "== $p (carga $(cut -d" " -f1 /proc/loadavg))"
    if [ "$p" = bench_relatorio ]; then
        build/bench/$p          # works on rows of its own, not on the shop
    else
        build/bench/$p --pasta "$loja" "$@"
    fi
done
