#!/usr/bin/env bash
# Installs the Debian packages that building and testing Ulvet need, when any is missing.
# A machine that has them all needs nothing (and no root). Otherwise: as root apt-get is used directly,
# else sudo when it is available, else the script names the packages to install and fails.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config clang-format
    rapidjson-dev libcurl4-openssl-dev libqrencode-dev libcpp-httplib-dev libpugixml-dev libpng-dev
    libfreetype-dev libsodium-dev libssl-dev libgtest-dev libbenchmark-dev libzbar-dev
    fonts-droid-fallback
    fonts-dejavu-core
)

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "deps.sh: this is not a Debian-based system; install the equivalents of: ${PACKAGES[*]}" >&2
    exit 1
fi

missing=()
for package in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "installed" ]]; then
        missing+=("$package")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

echo "deps.sh: installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    as_root() { "$@"; }
elif command -v sudo >/dev/null 2>&1; then
    as_root() { sudo "$@"; }
else
    echo "deps.sh: root rights are needed to install them; please run as root:" >&2
    echo "    apt-get update && apt-get install ${missing[*]}" >&2
    exit 1
fi

# Non-interactive: CI has no standard input, and none of these packages needs an answer.
as_root env DEBIAN_FRONTEND=noninteractive apt-get update
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
