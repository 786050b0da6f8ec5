#!/usr/bin/env bash
# Builds the release, checks the desktop entry and the AppStream metainfo, packs the Debian
# package, runs lintian on it (errors fail), checks that a plain configure's package installs into
# /usr as well, installs the release package and runs the smoke test against the installed
# /usr/bin/breakeven.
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

echo "== Debian package from a plain configure (install prefix /usr/local)"
plain=build/package-plain
rm -rf "$plain"
cmake -B "$plain" -DBREAKEVEN_TESTS=OFF
cmake --build "$plain" -j"$(nproc)"
(cd "$plain" && cpack -G DEB)
plain_deb=$(ls "$plain"/breakeven_*.deb)
dpkg-deb --contents "$plain_deb" | awk '{print $6}' >"$plain/contents"
misplaced=$(grep -v -x './' "$plain/contents" | grep -v '^\./usr/' || true)
misplaced+=$(grep '^\./usr/local/' "$plain/contents" || true)
[ -z "$misplaced" ] ||
    { echo "the plain configure's package installs outside /usr:" >&2; echo "$misplaced" >&2; exit 1; }
grep -qx './usr/bin/breakeven' "$plain/contents" ||
    { echo "the plain configure's package has no /usr/bin/breakeven" >&2; exit 1; }
lintian --fail-on error --display-level ">=warning" "$plain_deb"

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
