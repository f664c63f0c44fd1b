#!/usr/bin/env python3
"""Every contender measured the same way from outside: the probe starts it, watches the
screen for the marker its start page paints, and reads its whole process tree 2 s later
(distinct physical pages, PSS, processor time, processes, threads), then ends the tree.
Contenders take turns round by round, after one warm-up round that is not counted. Prints
the comparison table and where the program's gap to the engine's floor goes, and writes
every sample to a JSON file.

Usage: run_outside.py PROBE_DIR OUTPUT.json [ROUNDS]
Needs an X display and a session bus (scripts/bench.sh runs it under xvfb-run and
dbus-run-session), and root for the distinct-page count."""

import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile

from counter_server import start_counter
from machine import machine, package_version, screen_size

probe_dir = pathlib.Path(sys.argv[1]).resolve()
output = sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
timeout_ms, rest_ms = 30000, 2000
# The Qt contenders and the WebKitGTK viewer end themselves after this; the probe ends
# every tree once it has measured it, and whatever is still running then.
lifetime_ms = str(timeout_ms + rest_ms + 10000)
colour = (probe_dir / "marker-colour").read_text().strip()
start_page = (probe_dir / "data" / "课程资料.htm").as_uri()


server, port = start_counter()
chromium_profile = tempfile.mkdtemp(prefix="bench-chromium-")
width, height = screen_size().split("x")
chromium = shutil.which("chromium")
webkit = probe_dir / "probe_webkit"

# Key, label, command. The program first: the table's ratios are against it.
contenders = [
    ("program", "the program", [str(probe_dir / "probe_program"), port, lifetime_ms]),
    ("floor", "bare `QWebEngineView`, the program's drawing choice, no counter (**the engine's floor**)",
     [str(probe_dir / "probe_view"), "floor", lifetime_ms]),
    ("plain", "bare `QWebEngineView` as a developer writes it", [str(probe_dir / "probe_view"), "plain", lifetime_ms]),
]
if chromium:
    contenders.append(("chromium", f"Chromium {package_version('chromium').split('.')[0]} `--app` "
                                   "(what an Electron-style shell costs)",
                       [chromium, f"--user-data-dir={chromium_profile}", "--no-first-run", "--no-default-browser-check",
                        "--password-store=basic", "--window-position=0,0", f"--window-size={width},{height}",
                        f"--app={start_page}"] + (["--no-sandbox"] if os.geteuid() == 0 else [])))
if webkit.exists():
    contenders.append(("webkit", f"WebKitGTK {package_version('libwebkit2gtk-4.1-0')} viewer "
                                 "(what a Tauri-style shell costs on Linux)",
                       [str(webkit), start_page, lifetime_ms]))
# Where the program's gap to the floor goes.
gap_contenders = [
    ("floorWithCounter", "the floor with the program's counter request",
     [str(probe_dir / "probe_view"), "floor-with-counter", lifetime_ms, port]),
    ("programWithoutTexts", "the program with its window's texts blanked",
     [str(probe_dir / "probe_program"), port, lifetime_ms, "without-texts"]),
]
everyone = contenders + gap_contenders

environment = dict(os.environ)
if os.geteuid() == 0:
    environment["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # the engine's sandbox cannot run as root


def measure(command):
    finished = subprocess.run([str(probe_dir / "screen_probe"), colour, str(timeout_ms), str(rest_ms)] + command,
                              capture_output=True, text=True, env=environment,
                              timeout=(timeout_ms + rest_ms) / 1000 + 60)
    lines = finished.stdout.strip().splitlines()
    return json.loads(lines[-1]) if lines else {"error": f"the probe printed nothing ({finished.stderr.strip()})"}


samples = {key: [] for key, _, _ in everyone}
failures = {key: [] for key, _, _ in everyone}
load_averages = []
print(f"{rounds} rounds after one warm-up round; {machine()}", flush=True)
for round_number in range(-1, rounds):  # -1: the warm-up, not counted
    load_averages.append(os.getloadavg()[0])
    shift = max(round_number, 0) % len(everyone)
    for key, _, command in everyone[shift:] + everyone[:shift]:  # who goes first moves round by round
        figures = measure(command)
        if figures.get("strays"):
            print(f"  {key}: {figures['strays']} processes outlived the round", file=sys.stderr)
        if round_number < 0:
            continue
        if "error" in figures:
            failures[key].append(figures["error"])
            print(f"  round {round_number + 1}, {key}: {figures['error']}", file=sys.stderr)
        else:
            samples[key].append(dict(figures, round=round_number))
    print(f"  round {round_number + 1 if round_number >= 0 else 'warm-up'} done", flush=True)
shutil.rmtree(chromium_profile, ignore_errors=True)
server.shutdown()


def median(key, metric):
    values = [sample[metric] for sample in samples[key]]
    return statistics.median(values) if values else float("nan")


def pairwise(key, metric):
    """The median of the ratios to the program's figure in the same round."""
    programs = {sample["round"]: sample[metric] for sample in samples["program"]}
    ratios = [sample[metric] / programs[sample["round"]] for sample in samples[key] if sample["round"] in programs]
    return statistics.median(ratios) if ratios else float("nan")


def spread(key, metric):
    values = [sample[metric] for sample in samples[key]]
    return f"{min(values):.0f}–{max(values):.0f}" if values else "–"


print(f"\nMeasured from outside, {rounds} interleaved rounds; {machine()}; "
      f"load average at each round's start {min(load_averages):.1f}–{max(load_averages):.1f}.\n")
print("| contender | first paint (median) | vs the program | memory | vs the program |")
print("|---|---|---|---|---|")
for key, label, _ in contenders:
    paint, memory = median(key, "firstPaintMs"), median(key, "distinctMiB")
    print(f"| {label} | {paint:.0f} ms | {paint / median('program', 'firstPaintMs'):.2f} | {memory:.0f} MiB | "
          f"{memory / median('program', 'distinctMiB'):.2f} |")

print("\nFirst paint: process start until the start page's marker is on the X screen. Memory: distinct physical "
      "pages of the whole process tree 2 s later, each page once. Medians, and min–max; the pairs are "
      "this contender's first paint over the program's in the same round:\n")
print("| contender | first paint | vs the program, pair by pair | distinct pages MiB | of them file or shared | PSS MiB "
      "| processor ms to first paint | processor ms 2 s later | processes | threads | failed runs |")
print("|---|---|---|---|---|---|---|---|---|---|---|")
for key, label, _ in everyone:
    print(f"| {key} | {median(key, 'firstPaintMs'):.0f} ({spread(key, 'firstPaintMs')}) "
          f"| {pairwise(key, 'firstPaintMs'):.2f} "
          f"| {median(key, 'distinctMiB'):.1f} ({spread(key, 'distinctMiB')}) | {median(key, 'fileOrSharedMiB'):.1f} "
          f"| {median(key, 'pssMiB'):.1f} ({spread(key, 'pssMiB')}) "
          f"| {median(key, 'cpuToPaintMs'):.0f} ({spread(key, 'cpuToPaintMs')}) | {median(key, 'cpuAtRestMs'):.0f} "
          f"| {median(key, 'processes'):.0f} | {median(key, 'threads'):.0f} | {len(failures[key])} |")

print("\nWhere the program's gap to the floor goes (ratios of medians against the floor):\n")
print("| contender | first paint | memory | processor time to first paint |")
print("|---|---|---|---|")
for key in ("floor", "floorWithCounter", "programWithoutTexts", "program"):
    label = next(label for k, label, _ in everyone if k == key)
    print(f"| {label} | {median(key, 'firstPaintMs') / median('floor', 'firstPaintMs'):.3f} "
          f"| {median(key, 'distinctMiB') / median('floor', 'distinctMiB'):.3f} "
          f"| {median(key, 'cpuToPaintMs') / median('floor', 'cpuToPaintMs'):.3f} |")

with open(output, "w", encoding="utf-8") as file:
    json.dump({"machine": machine(), "rounds": rounds, "loadAverages": load_averages,
               "contenders": {key: label for key, label, _ in everyone},
               "samples": samples, "failures": failures}, file, ensure_ascii=False, indent=2)
print(f"\nfigures written to {output}")
