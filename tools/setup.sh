# Shared by ./play and ./check; both run it from the project's root.

say() { printf '\033[1m%s\033[0m\n' "$*" | if [ -t 1 ]; then cat; else sed 's/\x1b\[[0-9]*m//g'; fi; }

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# The packages in the given sections of tools/packages.txt.
packages_of() {
    awk -v wanted=" $* " '/^#/ { next } /^\[/ { on = index(wanted, " " substr($1, 2, length($1) - 2) " "); next } on' \
        tools/packages.txt | xargs
}

install_packages() {
    local wanted missing=() package
    wanted=$(packages_of "$@")
    if ! grep -qsx 'VERSION_CODENAME=bookworm' /etc/os-release; then
        say "This is not Debian 12, so nothing is installed for you. The build needs your system's versions of:"
        fold -s <<<"$wanted"
        command -v clang++-19 >/dev/null || fail "clang++-19 was not found"
        return
    fi
    for package in $wanted; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    say "Installing: ${missing[*]}"
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    if [ "$(id -u)" != 0 ]; then
        command -v sudo >/dev/null || fail "sudo was not found; install these as root: ${missing[*]}"
        as_root=(sudo "${as_root[@]}")
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    say "Building ($preset)"
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    if [ -t 1 ]; then
        ninja -C "build/$preset" "$@"
    else
        ninja -C "build/$preset" --quiet "$@"
    fi
}
