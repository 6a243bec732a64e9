#!/usr/bin/env bash
# Installs the Debian packages that are missing, and does nothing when all are there: what the
# game needs to build and run ("game": ./play.sh), or that and the tools its tests use besides
# ("all", the default: ./test.sh). "--print <game|test|all>" prints a list.
set -euo pipefail

# What building and playing the game takes.
game=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-image-formats-plugins
  # SVG pictures: Debian 12 ships Qt's SVG image plugin in the library package.
  libqt6svg6
  libjpeg62-turbo-dev libasound2-dev zlib1g-dev
  # The labels' glyphs are drawn from the game's fonts when it is built.
  fonts-dejavu-core fonts-liberation2
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # Native on Wayland.
  qt6-wayland
)
# What the tests, the benchmarks and the package's checks take besides.
test=(
  dpkg-dev file lintian
  libgtest-dev libgmock-dev libbenchmark-dev
  tesseract-ocr tesseract-ocr-eng tesseract-ocr-pol
  xvfb xdotool x11-utils imagemagick clang clang-format openbox locales
  desktop-file-utils appstream python3
  # A screen reader's view: a session bus, the accessibility bus, a client of it, and Orca
  # with its speech.
  dbus-bin dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher
  # The Wayland test: a headless compositor, its screenshots and input.
  sway grim wayvnc
)
list=${1:-all}
[ "$list" = "--print" ] && list=${2:-all}
case "$list" in
  game) packages=("${game[@]}") ;;
  test) packages=("${test[@]}") ;;
  all) packages=("${game[@]}" "${test[@]}") ;;
  *) echo "usage: $0 [game|all] | $0 --print [game|test|all]" >&2; exit 2 ;;
esac
[ "${1:-}" = "--print" ] && { printf '%s\n' "${packages[@]}"; exit 0; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
