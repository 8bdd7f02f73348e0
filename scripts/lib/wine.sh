# What scripts/run and scripts/wine-session share about Wine: a quiet
# environment, the loader, and a private prefix prepared for the game.
#
# ZARNITH_WINE_VERBOSE=1 shows everything Wine says: its default debug
# channels, what it prints while it makes a prefix, and the sound drivers'
# complaints. A WINEDEBUG of your own is always kept as you set it.

# wine_environment PREFIX: exports the variables every Wine command here runs
# with, for that prefix.
wine_environment() {
    export WINEPREFIX="$1"
    if [ "${ZARNITH_WINE_VERBOSE:-0}" = 1 ]; then
        [ -n "${WINEDEBUG:-}" ] || unset WINEDEBUG
    else
        export WINEDEBUG="${WINEDEBUG:--all}"
    fi
    # Wine offers to download .NET and HTML engines on a first start; the
    # game needs neither.
    local overrides="mscoree,mshtml="
    # Without a sound device the ALSA and PulseAudio drivers print a dozen
    # lines of errors at every sound; with them off, a sound fails at once
    # and silently, as it does on Windows without a device.
    if [ "${ZARNITH_WINE_VERBOSE:-0}" != 1 ] && ! have_sound_device; then
        overrides="$overrides;winealsa.drv,winepulse.drv=d"
    fi
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-$overrides}"
}

# have_sound_device: a sound card, or a sound server to play through.
have_sound_device() {
    grep -q '^ *[0-9]' /proc/asound/cards 2>/dev/null && return 0
    local runtime="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}"
    [ -S "$runtime/pulse/native" ] || [ -S "$runtime/pipewire-0" ]
}

# wine_loader: the 64-bit loader, used directly (the 32-bit one is not
# installed).
wine_loader() {
    if [ -x /usr/lib/wine/wine64 ]; then
        echo /usr/lib/wine/wine64
    else
        echo wine
    fi
}

# The font Wine's registry names for "MS Sans Serif": Wine's own bitmap
# copy, with the widths of the Windows font (13 pixels high, 5 wide on
# average at 96 dpi). Debian's Wine does not put it into new prefixes, and
# the fallback is a wider font, in which dialog labels wrap and are cut off.
WINE_DIALOG_FONTS=(/usr/share/wine/fonts/sserife.fon)

# prepare_wine_prefix [SETUP...]: makes the prefix of wine_environment if it
# does not exist yet, quietly (what Wine prints goes to
# $WINEPREFIX/setup.log), running SETUP with the new prefix before Wine's
# processes stop; then makes sure it has the dialog font. The prefix is kept
# and reused by later runs.
prepare_wine_prefix() {
    local log="$WINEPREFIX/setup.log"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        echo "Making a Wine prefix in $WINEPREFIX (first run only)..." >&2
        local status=0
        if [ "${ZARNITH_WINE_VERBOSE:-0}" = 1 ]; then
            wineboot -i </dev/null || status=$?
        else
            wineboot -i </dev/null >"$log" 2>&1 || status=$?
        fi
        [ "$status" -eq 0 ] && [ $# -gt 0 ] && { "$@" || status=$?; }
        wineserver -w
        if [ "$status" -ne 0 ]; then
            echo "making the Wine prefix failed (status $status); see $log" >&2
            return "$status"
        fi
    fi
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    local font
    mkdir -p "$fonts"
    for font in "${WINE_DIALOG_FONTS[@]}"; do
        if [ ! -f "$font" ]; then
            echo "missing $font: install the fonts-wine package" >&2
            return 1
        fi
        [ -f "$fonts/$(basename "$font")" ] || cp "$font" "$fonts/"
    done
}
