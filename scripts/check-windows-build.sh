#!/usr/bin/env bash
# Compiles every source a Windows build compiles, for a Windows target, without
# linking: Debian's MinGW-w64 compiler with -fsyntax-only, each source's include
# folders and definitions taken from the build's compile_commands.json, against the
# same Qt headers. A POSIX-only call that slipped into a portable source fails here.
# Targets that CMake keeps out of a Windows build are listed in posix-only-targets.txt.
# Qt's Linux headers from 6.8 on lack one Windows-only header; where they do, our stand-in
# in windows-stand-ins/ is put on the include path (Qt 6.4's own copy is used where present).
# Usage: check-windows-build.sh BUILD_DIR
set -euo pipefail

build_dir=${1:?usage: check-windows-build.sh BUILD_DIR}
stand_ins=$(cd "$(dirname "${BASH_SOURCE[0]}")/windows-stand-ins" && pwd)
python3 - "$build_dir" "$stand_ins" <<'PY'
import concurrent.futures, json, os, pathlib, re, shlex, subprocess, sys

build = pathlib.Path(sys.argv[1]).resolve()
stand_ins = sys.argv[2]
compiler = "x86_64-w64-mingw32-g++-posix"
posix_only = set((build / "posix-only-targets.txt").read_text().split(";")) - {""}

def target_of(arguments):
    output = arguments[arguments.index("-o") + 1]
    found = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    return found.group(1) if found else None

def qt_version(build):
    found = re.search(r"^Qt6Core_DIR:PATH=(.*)$", (build / "CMakeCache.txt").read_text(), re.M)
    for version_file in sorted(pathlib.Path(found.group(1)).glob("Qt6CoreConfigVersion*.cmake")) if found else []:
        version = re.search(r'set\(PACKAGE_VERSION "([^"$]+)"\)', version_file.read_text())
        if version:
            return version.group(1)
    return "(version unknown)"

def lacks_windows_header(arguments):
    folders = [arguments[i + 1] for i, argument in enumerate(arguments[:-1]) if argument in ("-I", "-isystem")]
    folders += [argument[2:] for argument in arguments if argument.startswith("-I") and len(argument) > 2]
    qt_gui = [folder for folder in folders if folder.rstrip("/").endswith("/QtGui")]
    return any(not os.path.exists(os.path.join(folder, "qwindowdefs_win.h")) for folder in qt_gui)

def windows_command(arguments):
    command = [compiler, "-fsyntax-only"]
    if lacks_windows_header(arguments):
        command += ["-isystem", stand_ins]
    skip = False
    for argument in arguments[1:]:
        if skip:
            skip = False
        elif argument == "-o":
            skip = True
        elif argument not in ("-c", "-fPIC"):
            command.append(argument.replace("/mkspecs/linux-g++", "/mkspecs/win32-g++"))
    return command

checks, with_stand_in = [], 0
for entry in json.loads((build / "compile_commands.json").read_text()):
    arguments = shlex.split(entry["command"])
    if target_of(arguments) not in posix_only:
        checks.append((entry["file"], entry["directory"], windows_command(arguments)))
        with_stand_in += lacks_windows_header(arguments)

def compile_one(check):
    source, directory, command = check
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    return source, result.returncode, result.stderr

failed = 0
with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
    for source, code, errors in pool.map(compile_one, checks):
        if code != 0:
            failed += 1
            print(f"FAILED for Windows: {source}\n{errors}", file=sys.stderr)
print(f"Windows compile check: {len(checks) - failed} of {len(checks)} sources pass "
      f"({len(posix_only)} POSIX-only targets left out: {', '.join(sorted(posix_only))}; "
      f"Qt {qt_version(build)} headers{', with our stand-in for qwindowdefs_win.h' if with_stand_in else ''})")
sys.exit(1 if failed else 0)
PY
