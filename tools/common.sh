# What ./run, ./check and ./bench share. They set $root to the checkout before reading this file.

say() { echo "== $*" >&2; }

fail() {
    echo "$*" >&2
    exit 1
}

# install_packages program|all|clang: installs what is missing of the first paragraph of packages.txt, of that whole
# list, or of clang-packages.txt.
install_packages() {
    local list=packages.txt last_line='$' missing sudo=()
    [ "$1" = program ] && last_line='/^$/'
    [ "$1" = clang ] && list=clang-packages.txt
    command -v dpkg-query >/dev/null || fail "This is no Debian system: install the equivalents of tools/$list."
    mapfile -t missing < <(sed -n "1,$last_line{/^[a-z]/p}" "$root/tools/$list" |
        grep -vxFf <(dpkg-query -W -f '${db:Status-Status} ${Package}\n${db:Status-Status} ${binary:Package}\n' | sed -n 's/^installed //p'))
    [ ${#missing[@]} -gt 0 ] || return 0

    say "Installing missing packages: ${missing[*]}"
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    # The 32-bit Wine comes from the i386 half of the archive.
    if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${sudo[@]}" dpkg --add-architecture i386
    fi
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure PRESET: makes or refreshes build/PRESET, quietly unless that fails. A changed preset is applied afresh.
configure() {
    local output
    if [ -f "$root/build/$1/build.ninja" ] && [ "$root/build/$1/build.ninja" -nt "$root/CMakePresets.json" ]; then
        output=$(ninja -C "$root/build/$1" build.ninja 2>&1) || fail "$output"
    else
        output=$(cmake -S "$root" --preset "$1" 2>&1) || fail "$output"
    fi
}

# build PRESET [TARGET...]
build() {
    say "Building $*"
    configure "$1"
    cmake --build "$root/build/$1" --parallel "${JOBS:-$(nproc)}" -- --quiet "${@:2}"
}
