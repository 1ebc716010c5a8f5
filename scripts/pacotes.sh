# Installs the Debian packages given, only those not installed yet; quiet otherwise.
instala_pacotes() {
  faltam=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam="$faltam $p"
  done
  [ -z "$faltam" ] && return 0
  echo "Instalando:$faltam"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null </dev/null
  apt-get install -y -qq --no-install-recommends $faltam >/dev/null </dev/null
}

PACOTES_BASE="cmake g++ qt6-base-dev libqt6sql6-ibase qt6-serialport-dev firebird3.0-server-core firebird3.0-utils
  firebird-dev libzint-dev libcups2-dev cups-client ninja-build ccache mold fonts-dejavu-core libgl-dev qt6-qpa-plugins
  qt6-translations-l10n"
PACOTES_TESTE="firebird3.0-server cups socat poppler-utils xvfb openbox zbar-tools"

