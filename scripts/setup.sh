#!/usr/bin/env bash
# Installs the Debian 12 packages that Brevora builds, runs and tests with.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang
  qt6-base-dev qt6-webengine-dev libqt6opengl6-dev
  libgraphicsmagick++1-dev libjpeg62-turbo-dev libpng-dev libgif-dev
  libcurl4-openssl-dev libsecret-1-dev libfontconfig-dev libgumbo-dev libgit2-dev
  libhunspell-dev hunspell-en-us fonts-liberation2 xdg-utils
  googletest libgtest-dev libbenchmark-dev graphicsmagick libjpeg-turbo-progs
  python3 python3-pyftpdlib python3-openssl openssl openssh-server openssh-client git
  dbus-daemon dbus-bin gnome-keyring xvfb xauth
  xdotool imagemagick at-spi2-core python3-pyatspi
  poppler-utils
  chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
