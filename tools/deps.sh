# Sourced by ./play and ./test (bash): installs the Debian packages the build needs,
# asking apt only for what dpkg says is missing. Run as a command, it only says so.
lumia_deps_usage='usage: source tools/deps.sh; lumia_need "${LUMIA_BUILD_PACKAGES[@]}" ...
Sourced by ./play and ./test (bash): lumia_need PACKAGE... installs the Debian packages
named that dpkg does not list as installed; LUMIA_BUILD_PACKAGES are those the build
needs, LUMIA_TEST_PACKAGES those the tests and benchmarks add.'
# Run rather than sourced (sh tools/deps.sh, bash tools/deps.sh): the usage for -h or
# --help, else the usage on stderr and status 2. Read before anything sh cannot parse.
if [ -z "${BASH_VERSION-}" ] || [ "${BASH_SOURCE[0]}" = "$0" ]; then
    case "${1-}" in
        -h | --help) printf '%s\n' "$lumia_deps_usage"; exit 0 ;;
        *) printf '%s\n' "$lumia_deps_usage" >&2; exit 2 ;;
    esac
fi
lumia_need() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

LUMIA_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libsndfile1-dev libx11-dev libfreetype-dev libpng-dev zlib1g-dev
    libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
    fonts-arphic-uming fonts-arphic-ukai)
# xvfb, openbox and xdotool: the test that drags the program's window on a real X server.
LUMIA_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang lld clang-format libclang-rt-14-dev
    xvfb openbox xdotool)
