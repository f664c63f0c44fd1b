#!/usr/bin/env bash
# Installs what is missing, builds, checks that the sources compile for Windows,
# and runs the whole test suite under Xvfb.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_project
bash "$project_root/scripts/check-windows-build.sh" "$build_dir"
allow_engine_as_root
cd "$project_root"
# -noreset: an X server resets when its last client leaves, and a program that connects
# meanwhile is refused; the tests start and end programs one after another.
xvfb-run -a -s "-screen 0 1280x800x24 -noreset" ctest --preset default "$@"
