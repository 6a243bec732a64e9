#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  dpkg-dev file lintian
  qt6-base-dev qt6-qpa-plugins qt6-image-formats-plugins
  # SVG pictures: Debian 12 ships Qt's SVG image plugin in the library package.
  libqt6svg6
  libjpeg62-turbo-dev libasound2-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  tesseract-ocr tesseract-ocr-eng tesseract-ocr-pol
  xvfb xdotool x11-utils imagemagick clang openbox locales
  desktop-file-utils appstream python3
  # A screen reader's view: a session bus, the accessibility bus and a client of it.
  dbus-bin dbus-daemon at-spi2-core python3-pyatspi
  # A real screen reader, whose speech the tests capture through speech-dispatcher's generic
  # module (its audio plugins: it opens a null ALSA device).
  orca speech-dispatcher speech-dispatcher-audio-plugins
  # The Wayland test: a headless compositor, its screenshots and input, Qt's Wayland plugin.
  sway grim wayvnc qt6-wayland
)
if [ "${1:-}" = "--print" ]; then printf '%s\n' "${packages[@]}"; exit 0; fi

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
