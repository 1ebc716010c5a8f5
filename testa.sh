#!/bin/bash
# Builds and runs every test. Run with root rights on Debian 12.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/pacotes.sh
instala_pacotes $PACOTES_BASE $PACOTES_TESTE

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -- -j"$(nproc)" > build/compilacao.log 2>&1 || { grep -v '^\[' build/compilacao.log | tail -80; exit 1; }
cd build
# Most tests spend their time waiting on other processes, the display or the spooler:
# twice as many at once as there are cores. Each test declares its own limits
# (tests/CMakeLists.txt, bench/CMakeLists.txt); --timeout only bounds one that would not.
ctest --output-on-failure -j"$(( $(nproc) * 2 ))" --timeout 300
