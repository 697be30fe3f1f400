#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Quillarbor needs.
# Safe to run again: packages already present are left alone and the package index is
# refreshed at most once per run.
set -euo pipefail

packages=(
  # build
  cmake ninja-build ccache g++ pkg-config make clang-format
  # a linker many times faster than the default at linking the test programs
  mold
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # a private session bus for the notification tests (dbus-run-session)
  dbus-daemon
  # base library
  libssl-dev libsqlite3-dev libicu-dev nlohmann-json3-dev libsimdjson-dev libspdlog-dev libfmt-dev libsystemd-dev
  # the Codex configuration quillarborctl checks
  libtomlplusplus-dev
  # image analysis (libheif1 brings the x265 encoder the HEIC tests save with); zlib for the
  # screenshot PNG writer
  libvips-dev libheif-dev libwebp-dev zlib1g-dev
  # the WebP export helper (quillarbor-webp): libwebp to encode, libpng to read its input
  libpng-dev
  # the interface's translations: lupdate extracts the texts, lrelease compiles the catalogues;
  # Qt's own texts (its file dialog, standard buttons) in the same languages
  qt6-l10n-tools qt6-translations-l10n
  # desktop backends (Qt on X11) and their display tests (a private X server, xclip as the other
  # client, setxkbmap for another keyboard layout)
  qt6-base-dev libxcb1-dev libxcb-xfixes0-dev libxcb-xtest0-dev libxcb-keysyms1-dev
  xvfb xclip xdotool x11-xkb-utils
  # a Tk window that scrolls a long page under a fixed header, for the scrolling capture tests
  python3-tk
  # desktop interface: SVG icons, capture sounds, screens and windows (RandR, Composite, SHM),
  # clicks outside our panels (XInput 2), a window manager for placement and focus tests
  qt6-svg-dev qt6-multimedia-dev libxcb-randr0-dev libxcb-composite0-dev libxcb-shm0-dev
  libxcb-xinput-dev openbox libxcb-damage0-dev libxcb-shape0-dev xcompmgr \
  libxcb-screensaver0-dev libxcb-dpms0-dev
  # screenshot rendering and text recognition: the renderer's interface font, tesseract
  fonts-inter libtesseract-dev tesseract-ocr-eng
  # barcodes read beside the text
  libzxing-dev
  # secrets in the desktop's keyring (Secret Service), and a keyring daemon for its tests
  libsecret-1-dev gnome-keyring
  # the history payload decoder
  libsimdjson-dev
  # long history texts kept compressed in memory
  libzstd-dev
  # the update archive's reader
  libarchive-dev
  # the interface in Japanese, Korean and Chinese: Debian's default fonts have no CJK glyphs
  fonts-noto-cjk
  # the rendered-document preview: the web engine and the page's scripts
  qt6-webengine-dev qt6-webchannel-dev qt6-pdf-dev libjs-marked node-dompurify libjs-highlight.js
  # image hosting: the reference signer that makes the S3 signature vectors and checks the
  # stand-in store's requests, and the metadata edits of uploads
  python3-botocore libexiv2-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#packages[@]} packages are present"
  exit 0
fi

run() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another apt run (an unattended upgrade, a second checkout) may hold the lock for a while.
run apt-get -o DPkg::Lock::Timeout=900 update -q
run apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
