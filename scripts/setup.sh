#!/usr/bin/env bash
# Installs what Quenta Pro needs from Debian's packages, builds it, and then
#   run:  starts the planner
#   test: runs the whole test suite
#   package: builds the Debian package (build/quenta-pro_VERSION_ARCH.deb)
set -euo pipefail

mode=${1:-test}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUENTA_BUILD_DIR:-$here/build}

packages=(
    build-essential cmake ninja-build pkg-config clang-format
    qt6-base-dev qt6-charts-dev qt6-svg-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev libzip-dev nlohmann-json3-dev gnumeric
    fonts-liberation fontconfig locales poppler-utils xvfb xauth python3
    desktop-file-utils appstream shared-mime-info lintian dpkg-dev fakeroot
    python3-pyatspi at-spi2-core dbus xdotool
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    if [[ $(id -u) -ne 0 ]]; then
        echo "These Debian packages are missing. Install them as root, then run this again:" >&2
        echo "apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y "${missing[@]}"
fi

# The number-text tests run once under a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    if [[ $(id -u) -eq 0 ]]; then
        localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
    fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"

case "$mode" in
run)
    if [[ -x "$build/planner/tavixplan" ]]; then
        exec "$build/planner/tavixplan"
    fi
    exec "$build/cli/tavixcli" --help
    ;;
test)
    cd "$build"
    exec ctest --output-on-failure -j "$jobs"
    ;;
package)
    cd "$build"
    rm -f "$build"/*.deb # one package: the one just built
    # Reproducible: the files' times in the package are the commit's.
    if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
        SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null || date +%s)
        export SOURCE_DATE_EPOCH
    fi
    cpack -G DEB
    ls -1 "$build"/*.deb
    ;;
*)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
