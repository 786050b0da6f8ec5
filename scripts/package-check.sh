#!/usr/bin/env bash
# Builds the release, checks the desktop entry and the AppStream metainfo, packs the Debian
# package, runs lintian on it (errors fail), installs it and runs the smoke test against the
# installed /usr/bin/breakeven.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
ensure_russian_locale

echo "== release build"
cmake --preset release
cmake --build --preset release -j"$(nproc)"

echo "== desktop entry and metainfo"
desktop-file-validate packaging/breakeven.desktop
appstreamcli validate --no-net packaging/breakeven.metainfo.xml

echo "== Debian package"
rm -f build/release/breakeven_*.deb
(cd build/release && cpack -G DEB)
deb=$(ls build/release/breakeven_*.deb)
dpkg-deb --info "$deb"
# Errors fail; warnings and notes are shown.
lintian --fail-on error --display-level ">=warning" "$deb"

echo "== install"
if [ "$(id -u)" -ne 0 ]; then
    echo "Installing needs root: apt-get install -y ./$deb" >&2
    exit 1
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall "./$deb"
desktop-file-validate /usr/share/applications/breakeven.desktop
appstreamcli validate --no-net /usr/share/metainfo/io.github.breakeven.metainfo.xml
[ -x /usr/bin/breakeven ] || { echo "/usr/bin/breakeven is missing after the install" >&2; exit 1; }

echo "== smoke test of /usr/bin/breakeven"
mkdir -p build/package-check
c++ -O2 tests/smoke/close_window.cpp -o build/package-check/close_window -lX11
bash tests/smoke/smoke.sh /usr/bin/breakeven build/package-check/close_window \
    build/package-check/smoke.png
