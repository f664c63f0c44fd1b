#!/usr/bin/env bash
# Compiles every source a Windows build compiles, for a Windows target, without
# linking: Debian's MinGW-w64 compiler with -fsyntax-only, each source's include
# folders and definitions taken from the build's compile_commands.json, against the
# same Qt headers. A POSIX-only call that slipped into a portable source fails here.
# Targets that CMake keeps out of a Windows build are listed in posix-only-targets.txt.
# Usage: check-windows-build.sh BUILD_DIR
set -euo pipefail

build_dir=${1:?usage: check-windows-build.sh BUILD_DIR}
python3 - "$build_dir" <<'PY'
import concurrent.futures, json, os, pathlib, re, shlex, subprocess, sys

build = pathlib.Path(sys.argv[1]).resolve()
compiler = "x86_64-w64-mingw32-g++-posix"
posix_only = set((build / "posix-only-targets.txt").read_text().split(";")) - {""}

def target_of(arguments):
    output = arguments[arguments.index("-o") + 1]
    found = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    return found.group(1) if found else None

def windows_command(arguments):
    command = [compiler, "-fsyntax-only"]
    skip = False
    for argument in arguments[1:]:
        if skip:
            skip = False
        elif argument == "-o":
            skip = True
        elif argument not in ("-c", "-fPIC"):
            command.append(argument.replace("/mkspecs/linux-g++", "/mkspecs/win32-g++"))
    return command

checks = []
for entry in json.loads((build / "compile_commands.json").read_text()):
    arguments = shlex.split(entry["command"])
    if target_of(arguments) not in posix_only:
        checks.append((entry["file"], entry["directory"], windows_command(arguments)))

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
      f"({len(posix_only)} POSIX-only targets left out: {', '.join(sorted(posix_only))})")
sys.exit(1 if failed else 0)
PY
