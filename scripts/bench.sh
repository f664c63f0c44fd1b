#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks under Xvfb: first every
# contender measured from outside (the program, the engine's floor, the bare view,
# Chromium --app, a WebKitGTK viewer), then the program's start-up, click to page and
# memory against a bare web view from inside, and the content-pane filter, then lecture
# playback (the program, the engine's floor, Chromium --app, ffmpeg decoding alone).
# Arguments: [ROUNDS] [SOAK_LOADS], or `playback [ROUNDS]` for lecture playback alone
# (3 rounds unless told); figures also go to build/benchmarks-outside.json,
# build/benchmarks.json and build/benchmarks-playback.json.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The peers, what their viewer builds against, and what makes and decodes the playback
# benchmark's clips: for the benchmark only, never for building, running or testing the program.
peer_packages=(chromium libwebkit2gtk-4.1-dev gcc pkg-config dbus-daemon ffmpeg)

install_missing_packages
install_missing_packages "${peer_packages[@]}"
build_project
allow_engine_as_root
screen=(-s "-screen 0 1280x800x24")

# A session bus of its own, as on a desktop: without one, D-Bus autolaunch starts
# bus daemons that outlive the run. Its settings in memory, as a session that never ran
# a screen reader: Orca leaves accessibility switched on in the user's settings, and the
# program then builds its pages' accessible trees (what that costs is measured apart).
session() {
    GSETTINGS_BACKEND=memory dbus-run-session -- "$@"
}
playback() {
    session xvfb-run -a "${screen[@]}" \
        python3 "$project_root/benchmarks/run_playback.py" "$build_dir/probe" "$build_dir/playback" \
        "$build_dir/benchmarks-playback.json" "${1:-3}"
}

if [ "${1:-}" = playback ]; then
    playback "${2:-3}"
    exit
fi
gcc -O2 -Wall -Wextra -o "$build_dir/probe/probe_webkit" "$project_root/benchmarks/probe_webkit.c" \
    $(pkg-config --cflags --libs webkit2gtk-4.1)
session xvfb-run -a "${screen[@]}" \
    python3 "$project_root/benchmarks/run_outside.py" "$build_dir/probe" "$build_dir/benchmarks-outside.json" "${1:-8}"
xvfb-run -a "${screen[@]}" \
    python3 "$project_root/benchmarks/run_benchmarks.py" "$build_dir/bin" "$build_dir/benchmarks.json" "$@"
playback 3
