#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-serialport-dev qt6-webengine-dev libgl-dev
    libsdl2-mixer-dev libespeak-ng-dev espeak-ng sox
    fp-utils libchm-dev
    libcups2-dev cups cups-client poppler-utils
    fonts-liberation2
    xvfb xauth socat xdotool xclip x11-apps x11-xkb-utils xkb-data imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Installing needs root: a user who is not goes through sudo, which asks for a password when it must.
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo > /dev/null; then
            echo "Installing needs root: run this as root, or install sudo." >&2
            exit 1
        fi
        as_root=(sudo --preserve-env=DEBIAN_FRONTEND)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
