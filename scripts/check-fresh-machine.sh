#!/usr/bin/env bash
# Runs the README's two commands in a minimal Debian tree made for the purpose, from a
# clone of the committed project: a package our install list forgets shows up here, where
# this machine's own packages would hide it, and so does what another Debian's Qt does
# differently (.ci/run checks Debian 13 this way). Needs root and the Debian mirror; takes
# minutes. Usage: check-fresh-machine.sh [SUITE]   (default bookworm; trixie is Debian 13)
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

# A clean environment, as a fresh machine's login gives: nothing of the caller's (DISPLAY,
# TMPDIR, proxies, Qt's switches) leaks in.
chroot "$tree" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 TERM=dumb bash -c 'cd /root/courseware && bash scripts/test.sh && bash scripts/run.sh'
test -s "$tree/root/courseware/build/screenshot.png"
echo "fresh $suite: both commands passed"
