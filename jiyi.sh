#!/usr/bin/env bash
# One entry point for set-up, building, playing and testing.
#   ./jiyi.sh run [game options]   install what is missing, build, start the game
#   ./jiyi.sh test                 install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config git
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-wqy-microhei fontconfig xvfb xauth libgl1-mesa-dri)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 4)

configure() {  # configure DIR [cmake options...]
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

build() {  # build DIR [cmake options...]
    local dir=$1; shift
    configure "$dir" "$@"
    cmake --build "$dir" -j "$jobs"
}

cmd=${1:-run}
shift || true
case "$cmd" in
    run)
        install_missing
        # Only the game: a first play should not wait for the tests and benchmarks.
        configure build
        cmake --build build -j "$jobs" --target jiyi
        exec ./build/jiyi "$@"
        ;;
    test)
        install_missing
        werror=OFF
        [ "${CI:-}" = "true" ] && werror=ON
        build build -DJIYI_WERROR="$werror"
        (cd build && ctest --output-on-failure -j "$jobs")
        # The OpenGL window tests skip without a display: again on a virtual one.
        (cd build && xvfb-run -a -s "-screen 0 1280x720x24" \
            ctest --output-on-failure -j "$jobs" -R 'GlWindow|PartRedrawGl')
        # Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
        build build-asan -DJIYI_WERROR="$werror" -DJIYI_SANITIZE=ON -DJIYI_BUILD_BENCH=OFF \
            -DCMAKE_BUILD_TYPE=Debug
        (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")
        ;;
    *)
        echo "usage: $0 run [game options] | test" >&2
        exit 2
        ;;
esac
