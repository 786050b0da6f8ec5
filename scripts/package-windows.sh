#!/usr/bin/env bash
# Builds the Windows downloads from the win32-release preset (built as the Linux release is):
#   build/win32-release/breakeven-<version>-win32.zip         unzip and run
#   build/win32-release/breakeven-<version>-win32-setup.exe   the installer (/S installs silently)
# With --check it then tries them as a user would, under Wine (tests/installer/install_test.sh),
# with the test tools of the win32 preset.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
case "${1:-}" in
    --check) check=true ;;
    "") ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WINDOWS_PACKAGE_PACKAGES[@]}"

jobs=${JOBS:-$(nproc)}
cmake --preset win32-release
cmake --build --preset win32-release -j"$jobs"
build=build/win32-release
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip=$build/breakeven-$version-win32.zip
setup=$build/breakeven-$version-win32-setup.exe
rm -f "$zip" "$setup"
(cd "$build" && cpack)
ls -l "$zip" "$setup"

if $check; then
    cmake --preset win32
    cmake --build --preset win32 -j"$jobs" --target probe startup_error
    bash tests/installer/install_test.sh "$zip" "$setup" "$version" cmake/wine-run.sh \
        build/win32/tests/win32/probe.exe build/win32/tests/win32/startup_error.exe
fi
