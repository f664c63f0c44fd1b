"""What the benchmark runners say about the machine and the peers' versions."""

import os
import platform
import subprocess


def output_lines(command):
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=30).stdout.splitlines()
    except (OSError, subprocess.SubprocessError):
        return []


def package_version(package):
    return "".join(output_lines(["dpkg-query", "-W", "-f=${Version}", package])).split("-")[0]


def screen_size():
    """The X screen's size, as WIDTHxHEIGHT."""
    dimensions = [line for line in output_lines(["xdpyinfo"]) if "dimensions:" in line]
    return dimensions[0].split()[1] if dimensions else "1280x800"


def machine():
    cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo") if line.startswith("model name")), "?")
    memory_gib = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    system = next((line.split("=", 1)[1].strip().strip('"') for line in open("/etc/os-release")
                   if line.startswith("PRETTY_NAME=")), platform.system())
    graphics = "a graphics device" if os.path.isdir("/dev/dri") else "no graphics device"
    return (f"{platform.node()}: {cpu}, {os.cpu_count()} cores, {memory_gib:.0f} GiB, {graphics}, {system}, "
            f"Qt {package_version('libqt6webenginecore6')} WebEngine, X screen {screen_size()}")
