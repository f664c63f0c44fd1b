#!/usr/bin/env python3
"""Lecture playback, every contender measured the same way from outside: processor
seconds per second of video for the whole process tree, per process and per busy thread
(from /proc/PID/task/*/stat), dropped frames and memory (PSS).

Each scene is a folder of its own (the Qt contenders find their pages beside them, and
start at the start page): a 1280×720 30 fps clip the runner makes with ffmpeg, VP9/Opus
WebM and H.264/AAC MP4, shown 896×504; and the sample lecture's lesson, as shipped and
with its video scaled to the column as it was before it was shown at its encoded size.
A script added to each page's copy (not to the program) reports through image requests
to a loopback server: once the video has played START_S seconds, and once it has played
SPAN_S more (the sample, shorter, loops); between the two the runner reads the tree.
The VP9 clip is also shown at its own size, not scaled, in the engine's floor and in Chromium.
The decode floor is ffmpeg decoding the same file alone, as fast as it can. Full screen
(the program only): the video covers the page, and once it has played a second the runner
double-clicks it with xdotool, as a reader does; the measured span starts full screen.
Contenders take turns round by round.

Usage: run_playback.py PROBE_DIR WORK_DIR OUTPUT.json [ROUNDS]
PLAYBACK_SCENES=sample,sample-fullscreen (say) runs those scenes only, PLAYBACK_CONTENDERS=program,chromium
those contenders only. PLAYBACK_VARIANTS='loop:QSG_RENDER_LOOP=basic;vsync:QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu-vsync'
adds, for every scene the program plays in, the program run with those variables as well
(one variant per `;`, NAME:VAR=VALUE, a variable per line break or `|`), to try switches one at a time.
Needs an X display, a session bus, ffmpeg, xdotool and (for that contender) chromium."""

import ctypes
import http.server
import json
import os
import pathlib
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from machine import machine, package_version, screen_size

probe_dir = pathlib.Path(sys.argv[1]).resolve()
work_dir = pathlib.Path(sys.argv[2]).resolve()
output = sys.argv[3]
rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
clip_seconds, start_s, span_s = 20, 2.0, 15.0
shown_width, shown_height = 896, 504
run_timeout_s = 90
busy_thread = 0.01  # processor seconds per second of video

# Every process the contenders start stays below the runner, daemonised or not.
PR_SET_CHILD_SUBREAPER = 36
ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def machine_and_ffmpeg():
    return f"{machine()}, ffmpeg {package_version('ffmpeg')}"


# The reports of the page and the counter's one request, on one loopback server.
reports = []
reported = threading.Condition()


class Reports(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        address = urllib.parse.urlsplit(self.path)
        if address.path.startswith("/report/"):
            figures = {key: float(value[0]) for key, value in urllib.parse.parse_qs(address.query).items()
                       if key != "nocache"}
            with reported:
                reports.append((address.path.removeprefix("/report/"), time.monotonic(), figures))
                reported.notify_all()
        self.send_response(204)
        self.end_headers()

    def log_message(self, *arguments):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Reports)
threading.Thread(target=server.serve_forever, daemon=True).start()
port = server.server_address[1]

# The page's side: counts the media time played (across loops) and reports with the
# frames the engine counted, as image requests, which a local page may make.
reporter = f"""<script>
(function () {{
  const video = document.querySelector('video');
  // A full-screen scene first waits for the runner's double click on the picture.
  let played = 0, last = null, phase = video.hasAttribute('data-fullscreen') ? 'ready' : 'start';
  function report(what) {{
    const quality = video.getVideoPlaybackQuality();
    const box = video.getBoundingClientRect();
    new Image().src = 'http://127.0.0.1:{port}/report/' + what + '?played=' + played
      + '&dropped=' + quality.droppedVideoFrames + '&frames=' + quality.totalVideoFrames
      + '&width=' + box.width + '&height=' + box.height + '&videoWidth=' + video.videoWidth
      + '&nocache=' + Math.random();
  }}
  video.addEventListener('timeupdate', function () {{
    if (last !== null && video.currentTime > last) played += video.currentTime - last;
    last = video.currentTime;
    if (phase === 'ready' && played >= 1) {{ report('ready'); phase = 'waiting'; }}
    else if (phase === 'waiting' && document.fullscreenElement) {{ phase = 'start'; played = 0; }}
    else if (phase === 'start' && played >= {start_s}) {{ report('start'); phase = 'end'; played = 0; }}
    else if (phase === 'end' && played >= {span_s}) {{ report('end'); phase = 'done'; }}
  }});
  video.addEventListener('seeked', function () {{ last = video.currentTime; }});
  video.addEventListener('error', function () {{ report('error'); }});
}})();
</script>"""


def make_clip(path, codec):
    if path.exists():
        return
    video = (["-c:v", "libvpx-vp9", "-b:v", "1500k", "-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1",
              "-c:a", "libopus", "-b:a", "96k"] if codec == "webm" else
             ["-c:v", "libx264", "-preset", "veryfast", "-b:v", "1500k", "-pix_fmt", "yuv420p",
              "-c:a", "aac", "-b:a", "96k", "-movflags", "+faststart"])
    # Moving pictures, a clock and a tone: every frame differs, as in a lecture with a speaker.
    subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y",
                    "-f", "lavfi", "-i", f"testsrc2=size=1280x720:rate=30:duration={clip_seconds}",
                    "-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=48000:duration={clip_seconds}"]
                   + video + [str(path) + ".part." + codec], check=True)
    os.replace(str(path) + ".part." + codec, path)


def scene_folder(name, start_page):
    """A folder with the Qt contenders and a copy of the pages whose start page is the scene."""
    folder = work_dir / name
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(probe_dir / "data", folder / "data")
    for program in ("probe_program", "probe_view"):
        try:
            os.link(probe_dir / program, folder / program)  # the program finds its pages beside its own path
        except OSError:
            shutil.copy2(probe_dir / program, folder / program)
    (folder / "data" / "课程资料.htm").write_text(start_page, encoding="utf-8")
    return folder


# A video over the whole view, with the player's controls, so that a double click anywhere in
# the view takes it full screen, as a reader does.
fullscreen_video = ('data-fullscreen controls style="position: fixed; left: 0; top: 0; width: 100vw; '
                    'height: 100vh; margin: 0; z-index: 9"')


def clip_scene(codec, fullscreen=False, native=False):
    """The clip shown scaled in the page; or full screen; or native: at its own size, not scaled."""
    clip = work_dir / f"clip.{codec}"
    make_clip(clip, codec)
    width, height, margin = (1280, 720, 0) if native else (shown_width, shown_height, 8)
    page = (f'<!DOCTYPE html><html><head><meta charset="utf-8"><title>playback</title>'
            f'<style>body {{ margin: 0; background: #fff }} video {{ display: block; margin: {margin}px }}</style>'
            f'</head><body><video src="{clip.name}" width="{width}" height="{height}" autoplay'
            f'{" " + fullscreen_video if fullscreen else ""}></video>{reporter}</body></html>')
    folder = scene_folder(codec + ("-fullscreen" if fullscreen else "-native" if native else ""), page)
    os.link(clip, folder / "data" / clip.name)  # inside the data folder: the pane reaches no file outside
    return folder, clip


def sample_scene(name, extra_style="", fullscreen=False):
    """The sample lesson as the start page: its own page, with the reporter, from the data folder's root."""
    lesson = (probe_dir / "data" / "课程" / "[模块一] 第2章—儿童观.htm").read_text(encoding="utf-8")
    page = lesson.replace("<head>", '<head>\n<base href="课程/">', 1)
    page = page.replace("</head>", extra_style + "</head>", 1).replace("</body>", reporter + "</body>", 1)
    # 8 s: looped to play the measured span.
    page = page.replace("<video ", "<video loop " + (fullscreen_video + " " if fullscreen else ""), 1)
    return scene_folder(name, page)


def ticks(path):
    """utime + stime of /proc/…/stat, and the command name."""
    try:
        text = pathlib.Path(path).read_text()
    except OSError:
        return None, 0
    name = text[text.index("(") + 1:text.rindex(")")]
    fields = text[text.rindex(")") + 2:].split()
    return name, int(fields[11]) + int(fields[12])


def descendants():
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                text = pathlib.Path(f"/proc/{entry}/stat").read_text()
            except OSError:
                continue
            fields = text[text.rindex(")") + 2:].split()
            if fields[0] != "Z":
                parents[int(entry)] = int(fields[1])
    tree, grown = {os.getpid()}, True
    while grown:
        grown = False
        for pid, parent in parents.items():
            if parent in tree and pid not in tree:
                tree.add(pid)
                grown = True
    tree.discard(os.getpid())
    return sorted(tree)


def process_label(pid):
    try:
        # The engines rewrite their command lines into one string: split on spaces too.
        arguments = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().decode(errors="replace").replace("\0", " ").split()
    except OSError:
        return "gone"
    kind = next((argument.split("=", 1)[1] for argument in arguments if argument.startswith("--type=")), "browser")
    if kind == "utility":
        kind = next((argument.split("=", 1)[1].split(".")[-1] for argument in arguments
                     if argument.startswith("--utility-sub-type=")), kind)
    return kind


def snapshot():
    """Ticks per process and per thread of the whole tree, by label: threads of one name summed."""
    processes, threads = {}, {}
    for pid in descendants():
        label = process_label(pid)
        _, own = ticks(f"/proc/{pid}/stat")
        processes[f"{label}:{pid}"] = (label, own)
        try:
            tasks = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        for tid in tasks:
            name, used = ticks(f"/proc/{pid}/task/{tid}/stat")
            if name is not None:
                threads[f"{pid}:{tid}"] = (label, name, used)
    return processes, threads


def pss_mib():
    total = 0
    for pid in descendants():
        try:
            for line in open(f"/proc/{pid}/smaps_rollup"):
                if line.startswith("Pss:"):
                    total += int(line.split()[1])
                    break
        except OSError:
            pass
    return total / 1024


def end_tree():
    for sig, grace in ((signal.SIGTERM, 3), (signal.SIGKILL, 3)):
        for pid in descendants():
            try:
                os.kill(pid, sig)
            except OSError:
                pass
        deadline = time.monotonic() + grace
        while time.monotonic() < deadline:
            try:
                while os.waitpid(-1, os.WNOHANG)[0] > 0:
                    pass
            except ChildProcessError:
                pass
            if not descendants():
                return
            time.sleep(0.05)


def wait_report(count, deadline):
    with reported:
        while len(reports) < count and time.monotonic() < deadline:
            reported.wait(max(0.0, deadline - time.monotonic()))
        return reports[count - 1] if len(reports) >= count else None


def double_click_in_view():
    """A reader's double click on the picture; the mouse then leaves every view."""
    width, height = map(int, screen_size().split("x"))
    # The pointer first, and a moment for the player to see it arrive: a double click at once
    # is taken for two single ones, which pause and play.
    subprocess.run(["xdotool", "mousemove", str(width * 7 // 10), str(height * 6 // 10)], timeout=10)
    time.sleep(0.5)
    subprocess.run(["xdotool", "click", "--repeat", "2", "--delay", "60", "1"], timeout=10)


def park_mouse():
    subprocess.run(["xdotool", "mousemove", "0", "0"], timeout=10)


def play(command, fullscreen=False, variables=None):
    """Starts a contender, reads its tree when the page reports start and end; ends it. Full screen:
    once the page has played a second, double-clicks the picture and measures from there."""
    with reported:
        reports.clear()
    environment = dict(os.environ, **(variables or {}))
    if os.geteuid() == 0:
        environment["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # the engine's sandbox cannot run as root
    subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment,
                     start_new_session=True)
    deadline = time.monotonic() + run_timeout_s
    try:
        if fullscreen:
            ready = wait_report(1, deadline)
            if not ready or ready[0] != "ready":
                return {"error": f"no ready report ({ready[0] if ready else 'time-out'})"}
            double_click_in_view()
        first = wait_report(1 + fullscreen, deadline)
        if not first or first[0] != "start":
            return {"error": f"no start report ({first[0] if first else 'time-out'}; had {[r[0] for r in reports]})"}
        before = snapshot()
        second = wait_report(2 + fullscreen, deadline)
        after = snapshot()
        if not second or second[0] != "end":
            return {"error": f"no end report ({second[0] if second else 'time-out'})"}
        memory = pss_mib()
    finally:
        end_tree()
        if fullscreen:
            park_mouse()
    video_s = second[2]["played"]
    hz = os.sysconf("SC_CLK_TCK")
    per_process, per_thread = {}, {}
    for key, (label, used) in after[0].items():
        spent = (used - before[0].get(key, (label, 0))[1]) / hz / video_s
        per_process[label] = per_process.get(label, 0) + spent
    for key, (label, name, used) in after[1].items():
        spent = (used - before[1].get(key, (label, name, 0))[2]) / hz / video_s
        per_thread[f"{label} / {name}"] = per_thread.get(f"{label} / {name}", 0) + spent
    return {"cpuPerVideoSecond": sum(per_process.values()), "videoSeconds": video_s,
            "wallSeconds": second[1] - first[1],
            "droppedFrames": second[2]["dropped"] - first[2]["dropped"],
            "frames": second[2]["frames"] - first[2]["frames"],
            "shown": f"{second[2]['width']:.0f}×{second[2]['height']:.0f}",
            "pssMiB": memory, "processes": per_process, "threads": per_thread}


def decode_alone(clip):
    """ffmpeg decoding the whole clip, as fast as it can, its output thrown away."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    finished = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", str(clip), "-f", "null", "-"],
                              capture_output=True, timeout=run_timeout_s)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if finished.returncode != 0:
        return {"error": finished.stderr.decode(errors="replace").strip()[:200]}
    used = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    return {"cpuPerVideoSecond": used / clip_seconds, "videoSeconds": clip_seconds, "processes": {"ffmpeg": used / clip_seconds},
            "threads": {}}


work_dir.mkdir(parents=True, exist_ok=True)
chromium = shutil.which("chromium")
chromium_profile = tempfile.mkdtemp(prefix="bench-chromium-")
lifetime_ms = str((run_timeout_s + 10) * 1000)


def qt_contenders(folder):
    return [("program", [str(folder / "probe_program"), str(port), lifetime_ms]),
            ("floor", [str(folder / "probe_view"), "floor-lectures", lifetime_ms])]


def chromium_contender(folder):
    if not chromium:
        return []
    return [("chromium", [chromium, f"--user-data-dir={chromium_profile}", "--no-first-run",
                          "--no-default-browser-check", "--password-store=basic", "--window-position=0,0",
                          "--window-size=1280,800", "--autoplay-policy=no-user-gesture-required",
                          f"--app={(folder / 'data' / '课程资料.htm').as_uri()}"]
             + (["--no-sandbox"] if os.geteuid() == 0 else []))]


# Scene, contender, how to run it.
runs = []
for codec in ("webm", "mp4"):
    folder, clip = clip_scene(codec)
    for contender, command in qt_contenders(folder) + chromium_contender(folder):
        runs.append((codec, contender, lambda command=command: play(command)))
    runs.append((codec, "decode", lambda clip=clip: decode_alone(clip)))
scaled_style = ("<style>.lecture video { width: 100% !important; height: auto; aspect-ratio: 16 / 9; "
                "border: 1px solid #d5dcd3; outline: none }</style>\n")
for scene, style in (("sample", ""), ("sample-scaled", scaled_style)):
    folder = sample_scene(scene, style)
    runs.append((scene, "program", lambda command=qt_contenders(folder)[0][1]: play(command)))
# Not scaled: the clip at its size in the engine's floor and in Chromium, whose windows have the
# width for it (the program's pane has not), to tell the compositors' scaling from the rest of their work.
folder, _ = clip_scene("webm", native=True)
for contender, command in qt_contenders(folder)[1:] + chromium_contender(folder):
    runs.append(("webm-native", contender, lambda command=command: play(command)))
# Full screen, the one case where a lecture must be scaled (unless it is the screen's size).
folder = sample_scene("sample-fullscreen", fullscreen=True)
runs.append(("sample-fullscreen", "program", lambda command=qt_contenders(folder)[0][1]: play(command, True)))
# Chromium is left out: without a window manager its window does not grow to the screen.
folder, _ = clip_scene("webm", fullscreen=True)
runs.append(("webm-fullscreen", "program", lambda command=qt_contenders(folder)[0][1]: play(command, True)))
# For trying one part: PLAYBACK_SCENES=sample,sample-fullscreen runs those scenes only.
if os.environ.get("PLAYBACK_SCENES"):
    runs = [run for run in runs if run[0] in os.environ["PLAYBACK_SCENES"].split(",")]


def parse_variants(text):
    """NAME:VAR=VALUE|VAR=VALUE;NAME:… into {name: {variable: value}}."""
    variants = {}
    for entry in filter(None, (part.strip() for part in text.split(";"))):
        name, _, assignments = entry.partition(":")
        variants[name.strip()] = dict(assignment.strip().split("=", 1)
                                      for assignment in assignments.replace("|", "\n").splitlines() if assignment.strip())
    return variants


# Switches tried one at a time: the program again with each variant's variables, in the same rounds.
variants = parse_variants(os.environ.get("PLAYBACK_VARIANTS", ""))
program_scenes = {}
for scene, contender, run in runs:
    if contender == "program":
        program_scenes[scene] = next(folder for folder in work_dir.iterdir() if folder.name == scene)
for name, variables in variants.items():
    for scene, folder in program_scenes.items():
        runs.append((scene, f"program+{name}",
                     lambda command=qt_contenders(folder)[0][1], variables=variables, full=scene.endswith("-fullscreen"):
                     play(command, full, variables)))
if os.environ.get("PLAYBACK_CONTENDERS"):
    wanted = os.environ["PLAYBACK_CONTENDERS"].split(",")
    runs = [run for run in runs if run[1].split("+")[0] in wanted]

labels = {"program": "the program", "floor": "the engine's floor (bare view, the program's drawing choice)",
          "chromium": f"Chromium {package_version('chromium').split('.')[0]} `--app`",
          "decode": "ffmpeg decoding alone (the decode floor)"}
samples, failures, load_averages = {}, {}, []
print(f"Playback: {rounds} interleaved rounds of {len(runs)} runs; {machine_and_ffmpeg()}", flush=True)
for round_number in range(rounds):
    load_averages.append(os.getloadavg()[0])
    shift = round_number % len(runs)
    for scene, contender, run in runs[shift:] + runs[:shift]:  # who goes first moves round by round
        figures = run()
        key = f"{scene}/{contender}"
        if "error" in figures:
            failures.setdefault(key, []).append(figures["error"])
            print(f"  round {round_number + 1}, {key}: {figures['error']}", file=sys.stderr, flush=True)
        else:
            samples.setdefault(key, []).append(dict(figures, round=round_number))
    print(f"  round {round_number + 1} done", flush=True)
shutil.rmtree(chromium_profile, ignore_errors=True)
server.shutdown()
# Every sample kept before the tables are printed.
with open(output, "w", encoding="utf-8") as file:
    json.dump({"machine": machine_and_ffmpeg(), "rounds": rounds, "loadAverages": load_averages, "clipSeconds": clip_seconds,
               "measuredSeconds": span_s, "shown": f"{shown_width}x{shown_height}", "variants": variants, "samples": samples,
               "failures": failures}, file, ensure_ascii=False, indent=2)


def values(key, metric):
    return [sample[metric] for sample in samples.get(key, []) if metric in sample]


def median(key, metric):
    found = values(key, metric)
    return statistics.median(found) if found else float("nan")


def spread(key, metric, digits=2):
    found = values(key, metric)
    return f"{min(found):.{digits}f}–{max(found):.{digits}f}" if found else "–"


def pairwise(key, against):
    """The median of the ratios to the other contender's figure in the same round."""
    others = {sample["round"]: sample["cpuPerVideoSecond"] for sample in samples.get(against, [])}
    ratios = [sample["cpuPerVideoSecond"] / others[sample["round"]] for sample in samples.get(key, [])
              if sample["round"] in others]
    return f"{statistics.median(ratios):.2f}" if ratios else "–"


def compositor_median(key):
    """The engine's compositor thread (the program's, or Chromium's in its GPU process), s/s."""
    return statistics.median([sum(spent for name, spent in sample["threads"].items() if "VizCompositor" in name)
                              for sample in samples[key]])


def part_median(key, part, name):
    found = [sample[part].get(name, 0.0) for sample in samples.get(key, [])]
    return statistics.median(found) if found else 0.0


print(f"\nLecture playback, {rounds} interleaved rounds; {machine_and_ffmpeg()}; load average at each round's start "
      f"{min(load_averages):.1f}–{max(load_averages):.1f}. A {clip_seconds} s 1280×720 30 fps clip shown "
      f"{shown_width}×{shown_height}; {span_s:.0f} s of video measured after the first {start_s:.0f} s.\n")
print("Processor seconds of the whole process tree per second of video, medians (min–max):\n")
print("| contender | VP9/Opus WebM | H.264/AAC MP4 | vs Chromium, pair by pair (VP9 / H.264) "
      "| dropped of frames shown (VP9 / H.264) | memory, PSS MiB (VP9 / H.264) |")
print("|---|---|---|---|---|---|")
for contender in ("program", "floor", "chromium", "decode"):
    cells = [f"{median(f'{codec}/{contender}', 'cpuPerVideoSecond'):.2f} ({spread(f'{codec}/{contender}', 'cpuPerVideoSecond')})"
             for codec in ("webm", "mp4")]
    versus = " / ".join(pairwise(f"{codec}/{contender}", f"{codec}/chromium") for codec in ("webm", "mp4"))
    dropped = " / ".join(f"{median(f'{codec}/{contender}', 'droppedFrames'):.0f} of "
                         f"{median(f'{codec}/{contender}', 'frames'):.0f}" if values(f"{codec}/{contender}", "frames")
                         else "–" for codec in ("webm", "mp4"))
    memory = " / ".join(f"{spread(f'{codec}/{contender}', 'pssMiB', 0)}" for codec in ("webm", "mp4"))
    print(f"| {labels[contender]} | {cells[0]} | {cells[1]} | {versus} | {dropped} | {memory} |")

for codec in ("webm", "mp4"):
    print(f"\nPer process ({codec}), processor seconds per second of video, medians:\n")
    print("| contender | process | s/s |")
    print("|---|---|---|")
    for contender in ("program", "floor", "chromium"):
        key = f"{codec}/{contender}"
        names = sorted({name for sample in samples.get(key, []) for name in sample["processes"]})
        for name in sorted(names, key=lambda name: -part_median(key, "processes", name)):
            print(f"| {contender} | {name} | {part_median(key, 'processes', name):.3f} |")
    print(f"\nBusy threads ({codec}, at least {busy_thread} s/s), medians:\n")
    print("| contender | process / thread | s/s |")
    print("|---|---|---|")
    for contender in ("program", "floor", "chromium"):
        key = f"{codec}/{contender}"
        names = {name for sample in samples.get(key, []) for name in sample["threads"]}
        for name in sorted(names, key=lambda name: -part_median(key, "threads", name)):
            if part_median(key, "threads", name) >= busy_thread:
                print(f"| {contender} | {name} | {part_median(key, 'threads', name):.3f} |")

print("\nThe sample lecture (640×360, 15 fps, VP9) in the program, looped:\n")
print("| page | shown at | s/s | vs scaled, pair by pair | compositor thread s/s | dropped of frames shown |")
print("|---|---|---|---|---|---|")
for scene, label in (("sample-scaled", "scaled to the column (as before)"), ("sample", "at its encoded size")):
    key = f"{scene}/program"
    shown = samples[key][0]["shown"] if samples.get(key) else "–"
    compositor = compositor_median(key) if samples.get(key) else float("nan")
    print(f"| {label} | {shown} | {median(key, 'cpuPerVideoSecond'):.3f} ({spread(key, 'cpuPerVideoSecond', 3)}) "
          f"| {pairwise(key, 'sample-scaled/program')} | {compositor:.3f} "
          f"| {median(key, 'droppedFrames'):.0f} of {median(key, 'frames'):.0f} |")
def print_scenes(title, rows):
    """One line per scene and contender that has samples: s/s, the compositor's share, dropped frames."""
    print(f"\n{title}, medians (min–max):\n")
    print("| lecture | contender | shown at | s/s | the compositor's thread s/s | dropped of frames shown |")
    print("|---|---|---|---|---|---|")
    for scene, contender, label in rows:
        key = f"{scene}/{contender}"
        if samples.get(key):
            print(f"| {label} | {labels[contender]} | {samples[key][0]['shown']} "
                  f"| {median(key, 'cpuPerVideoSecond'):.3f} ({spread(key, 'cpuPerVideoSecond', 3)}) "
                  f"| {compositor_median(key):.3f} | {median(key, 'droppedFrames'):.0f} of {median(key, 'frames'):.0f} |")


print_scenes("Not scaled: the clip at its size (1280×720), VP9",
             [("webm-native", contender, "the clip, 1280×720 30 fps") for contender in ("floor", "chromium")])
print_scenes("Full screen (1280×800), the program, VP9",
             [("sample-fullscreen", "program", "the sample, 640×360 15 fps"),
              ("webm-fullscreen", "program", "the clip, 1280×720 30 fps")])
if variants:
    print("\nThe program with switches tried one at a time, medians (min–max):\n")
    print("| scene | variant | s/s | vs the program, pair by pair | browser process s/s | the compositor's thread s/s "
          "| dropped of frames shown |")
    print("|---|---|---|---|---|---|---|")
    for scene in program_scenes:
        for contender in ["program"] + [f"program+{name}" for name in variants]:
            key = f"{scene}/{contender}"
            if not samples.get(key):
                continue
            browser = statistics.median([sample["processes"].get("browser", 0.0) for sample in samples[key]])
            compositor = compositor_median(key)
            print(f"| {scene} | {contender.partition('+')[2] or 'as it is'} "
                  f"| {median(key, 'cpuPerVideoSecond'):.3f} ({spread(key, 'cpuPerVideoSecond', 3)}) "
                  f"| {pairwise(key, f'{scene}/program')} | {browser:.3f} | {compositor:.3f} "
                  f"| {median(key, 'droppedFrames'):.0f} of {median(key, 'frames'):.0f} |")
for key, errors in failures.items():
    print(f"\n{key}: {len(errors)} failed runs ({errors[0]})")

print(f"\nfigures written to {output}")
