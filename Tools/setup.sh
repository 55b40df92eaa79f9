# Shared by ./play and ./check: installing what is missing, and building. Sourced in the root of the checkout.

fail() {
    echo "$*" >&2
    exit 1
}

# Prints the common packages, and those of the [groups] that are named.
wanted_packages() {
    awk -v groups=" $* " '
        /^\[/ { skip = !index(groups, " " substr($0, 2, length($0) - 2) " "); next }
        !skip && NF && !/^#/ { print $1 }' Tools/packages.txt
}

install_packages() {
    command -v dpkg-query >/dev/null || fail "This needs Debian 12. Tools/packages.txt lists what to install elsewhere."
    local installed missing sudo=()
    installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    mapfile -t missing < <(wanted_packages "$@" | grep -vxFf <(echo "$installed"))
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" ||
        fail "The packages could not be installed."
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    if [[ ! -f build/$preset/build.ninja ]]; then
        echo "Configuring build/$preset"
        cmake --preset "$preset" --log-level=WARNING >/dev/null || fail "The build could not be configured."
    fi
    ninja -C "build/$preset" "$@" || fail "The build failed."
}
