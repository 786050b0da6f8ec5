# Debian 12 packages, sourced by the other scripts. One list per purpose.
# Building and running the program: Liberation Sans Narrow (fonts-liberation) is the face that
# stands in for the window's "MS Sans Serif" on Linux (and under Wine); qt6-translations-l10n has
# Qt's own texts in the user's language.
BUILD_PACKAGES=(g++ cmake make pkgconf qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation
    qt6-translations-l10n)
# DejaVu Sans Condensed is the widget layer's test font: its text height is the designed one;
# python3-pyatspi (with at-spi2-core) reads the real program as a screen reader does.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev fonts-dejavu-extra
    qt6-tools-dev libqt6opengl6-dev dbus-daemon qt6-wayland python3-pyatspi
    libx11-dev xvfb xauth openbox xdotool x11-utils xclip imagemagick locales
    clang libclang-rt-14-dev g++-aarch64-linux-gnu qemu-user)
# The Windows builds: MinGW-w64 cross compilers, GoogleTest's sources to build for them, and Wine
# (32- and 64-bit) with a window manager for the tests of the real program. Under Wine the bold
# heading is drawn in DejaVu Sans Condensed Bold at small sizes: Wine draws Liberation's bold
# faces there with the normal weight's strokes.
WINDOWS_PACKAGES=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 googletest wine wine32:i386 wine64
    fonts-dejavu-extra xvfb xauth openbox xdotool x11-utils xclip imagemagick)
# Building and checking the Debian package, then the smoke test of the installed program.
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream
    libx11-dev xvfb xauth openbox xdotool x11-utils xclip imagemagick locales)
# The page: emscripten (WebAssembly, and node for its tests), GoogleTest's sources to build for
# it, the two browsers the page is tested in, brotli for what the served folder weighs on the wire,
# terser to minify the downloads' scripts.
WEB_PACKAGES=(cmake make emscripten googletest chromium firefox-esr brotli fonts-liberation
    node-terser)
# Node and npm (for the browser tests' driver) from Debian only where there are none: a node
# installed otherwise serves as well, and Debian's package would conflict with it.
command -v node >/dev/null || WEB_PACKAGES+=(nodejs)
command -v npm >/dev/null || WEB_PACKAGES+=(npm)
# Packing the Windows downloads (makensis) and reading their headers; Wine and the X tools come
# with WINDOWS_PACKAGES.
WINDOWS_PACKAGE_PACKAGES=(nsis file binutils-mingw-w64-x86-64)

# Installs whatever of the given packages is missing. As root it runs apt-get itself; otherwise
# it prints the one line to run and fails. A package of another architecture (wine32:i386) has
# that architecture added first.
ensure_packages() {
    local missing=() foreign=() p arch
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" && continue
        missing+=("$p")
        if [[ "$p" == *:* ]]; then
            arch=${p##*:}
            dpkg --print-foreign-architectures | grep -qx "$arch" || foreign+=("$arch")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run as root:" >&2
        for arch in "${foreign[@]}"; do echo "  dpkg --add-architecture $arch" >&2; done
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    for arch in "${foreign[@]}"; do dpkg --add-architecture "$arch"; done
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# The Russian locale the tests start the program under.
ensure_russian_locale() {
    locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "The locale ru_RU.UTF-8 is missing. Run as root:" >&2
        echo "  sed -i 's/^# *ru_RU.UTF-8/ru_RU.UTF-8/' /etc/locale.gen && locale-gen" >&2
        exit 1
    fi
    sed -i 's/^# *\(ru_RU.UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen
}
