#!/usr/bin/env bash
# Resident memory of the game headless, as the driver and the balance simulator run it: a
# launch on a fresh data folder past the tutorial, a full board, ten simulated minutes of
# play, then VmRSS (and its parts) read from /proc while the game still runs.
#   bench/headless_memory.sh [BINARY] [MINUTES]
set -euo pipefail
binary="${1:-build/release/merge-idle}"
minutes="${2:-10}"
goal=16
[ -x "$binary" ] || { echo "no game binary at $binary (build it first)" >&2; exit 1; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
echo '{"isTutorial": false, "isNotFirstBossFight": true}' > "$data/save.json"
coproc GAME { exec "$binary" --headless --drive --data-dir "$data" --seed 7 2> "$data/stderr"; }
pid=$GAME_PID
send() { echo "$1" >&"${GAME[1]}"; read -r reply <&"${GAME[0]}"; }
send '{"cmd":"advance","seconds":3}'
for pos in $(seq 0 19); do send "{\"cmd\":\"debug\",\"place\":{\"pos\":$pos,\"rank\":$((pos % 12))}}"; done
send "{\"cmd\":\"advance\",\"seconds\":$((minutes * 60))}"
status=$(awk '/^(VmRSS|RssAnon|RssFile|RssShmem):/ {printf "%s %.1f MB  ", $1, $2 / 1024}' "/proc/$pid/status")
rss=$(awk '/^VmRSS:/ {print $2 / 1024}' "/proc/$pid/status")
send '{"cmd":"quit"}'
wait "$pid" || true
echo "after $minutes min of play: $status"
# The floor: the game's own shared libraries (its dynamic section's list) loaded into a
# program that does nothing else. readelf comes with the compiler's binutils.
floor="$(dirname "$binary")/bench/bench_library_floor"
if [ -x "$floor" ] && command -v readelf > /dev/null; then
    # shellcheck disable=SC2046  # one library name per word
    "$floor" $(readelf -d "$binary" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p') || true
fi
awk -v v="$rss" -v g="$goal" -v m="$minutes" 'BEGIN {
    printf "resident memory, headless, after %d min: %.1f MB (goal %d MB) %s\n", m, v, g, v <= g ? "met" : "NOT met" }'
