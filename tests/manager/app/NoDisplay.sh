#!/usr/bin/env bash
# Without a display DRAV says that it needs one and ends with status 1, with no abort of the
# toolkit, both when nothing names a window system and when the named one cannot be reached.
#   NoDisplay.sh <DRAV program> <scratch folder>
set -uo pipefail
drav=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
export DRAV_HOME="$scratch/home" DRAV_SETTINGS_DIR="$scratch/settings"
for platform in "" xcb; do
  if [ -n "$platform" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" "$drav" 2>"$scratch/err"
  else
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$drav" 2>"$scratch/err"
  fi
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q "DRAV needs a display" "$scratch/err" ||
    grep -q "Reinstalling" "$scratch/err"; then
    echo "platform '${platform}': status $status" >&2
    cat "$scratch/err" >&2
    exit 1
  fi
done
# Nothing was laid out or written before the refusal.
[ ! -e "$scratch/home/Logs" ]
