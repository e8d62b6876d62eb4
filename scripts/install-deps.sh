#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Jukelet.
# Idempotent: when every package is present it only checks and returns.
#   scripts/install-deps.sh          everything (build, tests, browsers)
#   scripts/install-deps.sh --build  only what building, installing and the demo need
set -euo pipefail

build_pkgs=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev libfontconfig-dev
  fonts-liberation fonts-dejavu-core
  nodejs npm
  sox libsox-fmt-mp3 lame libjpeg-turbo-progs
  libtag1-dev python3 python3-mutagen ffmpeg
  xdg-utils locales
  dpkg-dev
)
test_pkgs=(
  chromium firefox-esr pulseaudio pulseaudio-utils
  xvfb xauth x11-utils
  poppler-utils pngquant optipng
  lintian
  # font sets the font-list tests run under: URW faces in OpenType and Type 1, a CJK fallback face
  fontconfig fonts-urw-base35 gsfonts fonts-droid-fallback
  clang-format-14
  rsync
  dbus at-spi2-core gir1.2-atspi-2.0 python3-gi
)

pkgs=("${build_pkgs[@]}")
[[ "${1:-}" == "--build" ]] || pkgs+=("${test_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
  # node and npm may come from elsewhere than Debian; a working binary is enough
  case "$p" in
    nodejs) command -v node >/dev/null 2>&1 && continue ;;
    npm) command -v npm >/dev/null 2>&1 && continue ;;
  esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locales for the tests that prove text ignores the process locale: German (a comma as decimal
# point, its own letters) and Turkish (its own "I" and "i").
missing_locales=()
for name in de_DE tr_TR; do
  locale -a 2>/dev/null | grep -qi "^${name}\.utf-\?8$" || missing_locales+=("$name")
done
if ((${#missing_locales[@]})); then
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  for name in "${missing_locales[@]}"; do
    $SUDO sed -i "s/^# *\(${name}.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${name}.UTF-8 UTF-8" /etc/locale.gen || echo "${name}.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen >/dev/null
fi

# npm packages of the build (minifier) and, unless --build, of the browser tests, locked
root=$(cd "$(dirname "$0")/.." && pwd)
npm_dirs=(player)
[[ "${1:-}" == "--build" ]] || npm_dirs+=(tests/browser)
for dir in "${npm_dirs[@]}"; do
  if [[ -f "$root/$dir/package-lock.json" ]]; then
    if [[ ! -d "$root/$dir/node_modules" || "$root/$dir/package-lock.json" -nt "$root/$dir/node_modules/.package-lock.json" ]]; then
      (cd "$root/$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
  fi
done
