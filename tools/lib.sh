# Shared by the tools/ scripts: the packages the program needs, and the build.
KVX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KVX_BUILD=${KVX_BUILD:-$KVX_ROOT/build}

KVX_PACKAGES=(build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  fonts-dejavu-core adwaita-icon-theme xvfb xauth
  libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-dev poppler-utils)

# Installs what is missing, as root directly or through sudo. Without either it names the
# packages and stops.
kvx_install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      {
        echo "These packages are missing: ${missing[*]}"
        echo "Installing them needs root, and sudo is not installed. Either run this command as root,"
        echo "or install sudo as root (apt-get install sudo) and run it again, or install them as root:"
        echo "  apt-get install ${missing[*]}"
      } >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

kvx_build() {
  cmake -S "$KVX_ROOT" -B "$KVX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$KVX_BUILD" --parallel "$(nproc)"
}

# The embedded engine's lock folder, by the program's own rule (db::embeddedLockFolder), so the
# scripts and everything they start use the folder the program uses.
kvx_firebird_lock() {
  FIREBIRD_LOCK=$("$KVX_BUILD/src/kvx_createdb" --lock-folder) && export FIREBIRD_LOCK
}
