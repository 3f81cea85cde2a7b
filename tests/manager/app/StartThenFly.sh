#!/usr/bin/env bash
# A player's first start: the sample data laid out by the run script's own step, DRAV started
# headless to its menu and left in order, then VED3 flying in the same installation. VED3 reads
# what DRAV wrote into the host's files (ui.xml, simulation.xml) and refuses a bad value.
#   StartThenFly.sh <source folder> <build folder> <scratch folder>
set -euo pipefail
source_dir=$1
build=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
export DRAV_HOME="$scratch/home"
export DRAV_SETTINGS_DIR="$scratch/settings"
export QT_QPA_PLATFORM=offscreen
DRAV_BUILD_DIR="$build" "$source_dir/scripts/lay-out"
install="$DRAV_HOME/JDXWW1 Brellmoor"

# The menu's exit runs by itself once the menu is up. In a sanitized build the leak check stays
# off for this run: the sound and font libraries keep caches to the end of the process, and the
# start-up's own objects are leak-checked by the in-process start-up tests.
if ! ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" DRAV_EXIT_AFTER_MENU_MS=0 "$build/bin/DRAV"; then
  echo "DRAV did not start to its menu and exit in order" >&2
  cat "$DRAV_HOME/Logs/VRTLog.txt" >&2 || true
  exit 1
fi
grep -q "Initialization Complete." "$DRAV_HOME/Logs/VRTLog.txt"
grep -q -- "--DRAV: Exit normally" "$DRAV_HOME/Logs/VRTLog.txt"
# The start-up wrote its own player effects line.
grep -q '^    <PlayerEffects gTolerance="[0-9]*" .*isDirty="[yn]"/>' "$install/ui.xml"
[ -x "$install/global_layer/mkglob.exe" ]

cd "$install"
if ! "$build/bin/VED3" --frames 1 -window; then
  echo "VED3 refused the installation DRAV started on" >&2
  exit 1
fi
