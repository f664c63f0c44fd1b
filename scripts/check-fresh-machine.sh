#!/usr/bin/env bash
# Runs the README's two commands in a minimal Debian 12 tree made for the purpose, from a
# clone of the committed project: a package our install list forgets shows up here, where
# this machine's own packages would hide it. Needs root and the Debian mirror; takes minutes.
# Usage: check-fresh-machine.sh [SUITE]   (default bookworm)
set -euo pipefail

suite=${1:-bookworm}
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    echo "check-fresh-machine.sh: needs root (it builds and enters a Debian tree)" >&2
    exit 1
fi
command -v mmdebstrap >/dev/null || {
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mmdebstrap
}

tree=$(mktemp -d)
mounts=(proc sys dev dev/pts dev/shm)
cleanup() {
    for ((index = ${#mounts[@]} - 1; index >= 0; index--)); do
        umount "$tree/${mounts[index]}" 2>/dev/null || umount -l "$tree/${mounts[index]}" 2>/dev/null || true
    done
    rm -rf --one-file-system "$tree"
}
trap cleanup EXIT

mmdebstrap --variant=minbase "$suite" "$tree" http://deb.debian.org/debian
cp /etc/resolv.conf /etc/hosts "$tree/etc/"
for mount in "${mounts[@]}"; do
    mount --bind "/$mount" "$tree/$mount"
done
git clone -q "$project_root" "$tree/root/courseware"

chroot "$tree" env -u DISPLAY bash -c 'cd /root/courseware && bash scripts/test.sh && bash scripts/run.sh'
test -s "$tree/root/courseware/build/screenshot.png"
echo "fresh $suite: both commands passed"
