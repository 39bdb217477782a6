# shellcheck shell=bash disable=SC2034
# The Debian packages that the project uses, and a way to get them. Sourced by the commands.

play_packages=(g++ make cmake pkg-config liballegro4-dev abcmidi sox freepats)
check_packages=("${play_packages[@]}" libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
    xvfb xdotool)

# Installs those of the named packages that are missing.
need_packages() {
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        echo "This isn't Debian or Ubuntu, so please see to your system's equivalents of: $*" >&2
        return
    fi

    local package missing=() as_root=()
    for package in "$@"; do
        if [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) != *"ok installed"* ]]; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return
    fi

    echo "Installing: ${missing[*]}"
    if ((EUID != 0)); then
        as_root=(sudo)
    fi
    # One unreachable source fails the update, though the others may have all that is needed.
    "${as_root[@]}" apt-get update -qq || true
    # --no-remove: better to stop than to take away something that the user has installed.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
}
