#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Glossmere needs.
# Idempotent, and quiet when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    clang
    qt6-base-dev libgl-dev qt6-multimedia-dev
    libicu-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libzip-dev libpcre2-dev libmimalloc-dev
    iso-codes
    libxml2-utils
    desktop-file-utils shared-mime-info
    python3
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -q >/dev/null
    $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi
