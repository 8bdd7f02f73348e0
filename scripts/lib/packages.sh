# ensure_packages NAME...: installs with apt-get whichever of the Debian
# packages is missing (as root directly, otherwise through sudo).
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# What the native builds need (the soak's too).
NATIVE_PACKAGES=(cmake ninja-build g++ googletest libgtest-dev)
# What building and testing both builds needs (wixl and msitools make and
# read the Windows installer).
BUILD_PACKAGES=("${NATIVE_PACKAGES[@]}" python3
    g++-mingw-w64-x86-64-posix
    wixl msitools python3-yaml)
# What the fuzzer needs: clang with libFuzzer and the sanitizers' runtimes.
FUZZ_PACKAGES=("${NATIVE_PACKAGES[@]}" clang-14 libclang-rt-14-dev)
# What running the Windows programs on Linux needs.
WINE_PACKAGES=(wine wine64 fonts-wine xvfb xdotool imagemagick)
# What printing the rules document needs (tools/make-rules-pdf); the test
# that the committed PDF matches its source needs the same.
DOCS_PACKAGES=(chromium fonts-open-sans fonts-dejavu-core)
# What building the browser edition needs, and what its tests need: a real
# headless browser driven through ChromeDriver.
WEB_PACKAGES=(emscripten)
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium)
