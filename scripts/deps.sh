#!/usr/bin/env bash
# The one list of Debian packages the game, its tests, its fuzzers (clang) and CI need. Installs
# only what is missing, so a second run costs a dpkg query and nothing else.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libstb-dev libfreetype-dev libcli11-dev
  fonts-dejavu-core xvfb xauth mesa-utils libgl1-mesa-dri libgtest-dev libgmock-dev libbenchmark-dev
  openssl
  clang libclang-rt-14-dev lld
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "deps: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
