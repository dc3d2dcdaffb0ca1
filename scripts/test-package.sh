#!/usr/bin/env bash
# Installs the package in a clean Debian 12 (a debootstrap folder, kept in
# build-chroot/base for later runs) and uses it as a new user would: the three
# terminal tools, the program started by its menu entry under Xvfb with a
# window manager, then removes the package. Fails on the first thing that is
# not as it should be. With --screenshot FILE the program's window is saved.
# Needs root (debootstrap, chroot, mounts) and Debian's package mirror.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
shot=""
[ "${1:-}" = "--screenshot" ] && shot=$(realpath -m "$2")

deb=$(bash "$here/scripts/package.sh" | tail -1)
echo "package: $deb"
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
base="$here/build-chroot/base"
if [ ! -x "$base/usr/bin/apt-get" ]; then
  rm -rf "$base"
  mirror=$(sed -n 's/^URIs: *\(.*debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  debootstrap --variant=minbase bookworm "$base" "${mirror:-http://deb.debian.org/debian}" >/dev/null
fi
root="$here/build-chroot/run"
cleanup() {
  for m in dev/pts dev proc; do umount -l "$root/$m" 2>/dev/null || true; done
}
trap cleanup EXIT
cleanup
rm -rf "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp "$deb" "$root/tmp/"
cat > "$root/tmp/inside.sh" <<'INSIDE'
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
fail() { echo "FAILED: $*" >&2; exit 1; }
apt-get update -qq
apt-get install -y -qq xvfb xauth openbox xdotool imagemagick >/dev/null
# What the package brings in, and the state of /usr before any use.
apt-get install -y -qq /tmp/kovri_*.deb >/dev/null
files=$(dpkg -L kovri | while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ -n "$files" ] || fail "the package installed no file"
find /usr -xdev \( -type f -o -type d \) -printf '%p %s %T@\n' | sort >/tmp/usr-before

useradd -m anna
as_anna() { su anna -s /bin/bash -c "$1"; }
as_anna 'kovri-calendar --ics 2027 >/tmp/h.ics' || fail "kovri-calendar --ics"
grep -q BEGIN:VCALENDAR /tmp/h.ics || fail "no calendar written"
grep -q "^SUMMARY" /tmp/h.ics || fail "the calendar has no event"
as_anna 'kovri-aquarium --fish "Неон голубой:10"' >/tmp/plan.txt || fail "kovri-aquarium"
grep -q "Неон голубой" /tmp/plan.txt || fail "the plan does not name the fish"
as_anna 'kovri-db list' || fail "kovri-db list"
as_anna 'kovri-db backup kitchen' || fail "kovri-db backup"
[ -f /home/anna/.local/share/kovri/ktch.ini ] || fail "no user folder"
ls /home/anna/.local/share/kovri/db/copy/kitchen_1.* >/dev/null || fail "the copy is not in the user's folder"

# The program from its menu entry, on a screen with a window manager.
entry=$(dpkg -L kovri | grep '^/usr/share/applications/.*\.desktop$')
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -1 | sed 's/ *%[fFuU]//g')
as_anna "Xvfb :7 -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 & sleep 1
  DISPLAY=:7 openbox >/dev/null 2>&1 & sleep 1
  DISPLAY=:7 $exec_line >/tmp/kovri.log 2>&1 &
  for i in \$(seq 60); do DISPLAY=:7 xdotool search --name Zelvora >/dev/null 2>&1 && break; sleep 0.5; done
  sleep 8
  DISPLAY=:7 import -window root /tmp/kovri.png
  wid=\$(DISPLAY=:7 xdotool search --name Zelvora | head -1)
  [ -n \"\$wid\" ] || { cat /tmp/kovri.log; exit 1; }
  DISPLAY=:7 xdotool windowclose \"\$wid\" || true; sleep 2
  pkill -u anna kovri || true; pkill -u anna openbox || true; pkill -u anna Xvfb || true" ||
  fail "the program did not show its window"

find /usr -xdev \( -type f -o -type d \) -printf '%p %s %T@\n' | sort >/tmp/usr-after
diff /tmp/usr-before /tmp/usr-after >/tmp/usr-diff || { cat /tmp/usr-diff; fail "something under /usr changed"; }
[ -d /home/anna/.local/share/kovri/db ] || fail "no databases in the user's folder"

apt-get remove -y -qq kovri >/dev/null
left=$(for f in $files; do [ -e "$f" ] && echo "$f"; done; true)
[ -z "$left" ] || fail "left after removal: $left"
echo "package test: 1 passed, 0 failed"
INSIDE
chroot "$root" /bin/bash /tmp/inside.sh
if [ -n "$shot" ]; then
  convert "$root/tmp/kovri.png" -strip "$shot"
  echo "screenshot: $shot"
fi
