#!/usr/bin/env bash
# Resident memory of the game in a 720 x 1280 window under Xvfb: VmRSS (and its anonymous,
# file and shared parts) of the process a few seconds after start and again after MINUTES of
# play (default 1; the goal's figure is 10), on a board past the tutorial. The data folder is
# launched once before, so the art is read back as at a player's every later launch.
# Usage: bench/memory.sh [BINARY] [MINUTES]   (needs xvfb-run and xdotool)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$root/build/release/merge-idle}"
minutes="${2:-1}"
goal=40
for tool in xvfb-run xdotool; do
    command -v "$tool" > /dev/null || { echo "$tool is missing (apt-get install xvfb xauth xdotool)" >&2; exit 1; }
done
[ -x "$binary" ] || { echo "no game binary at $binary (build it first)" >&2; exit 1; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
echo '{"isTutorial": false}' > "$data/save.json"
args=(--data-dir "$data" --config-url http://127.0.0.1:9/Data.xml --time-url http://127.0.0.1:9/api.php)
# No sound card on a build machine: SDL's dummy audio still mixes.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# The first launch draws the art and keeps it.
xvfb-run -a "$binary" "${args[@]}" --frames 600 > /dev/null 2>&1

SECONDS_PLAYED=$((minutes * 60)) xvfb-run -a -s "-screen 0 1400x1400x24" bash -c '
    "$0" "${@}" > /dev/null 2>&1 & pid=$!
    window="$(xdotool search --sync --pid "$pid" | head -1)"
    xdotool windowsize "$window" 720 1280
    rss() { awk '\''/^(VmRSS|RssAnon|RssFile|RssShmem):/ {printf "%s %.1f MB  ", $1, $2 / 1024}'\'' "/proc/$pid/status"; }
    sleep 5
    echo "after start:      $(rss)"
    sleep "$((SECONDS_PLAYED > 5 ? SECONDS_PLAYED - 5 : 0))"
    echo "after ${SECONDS_PLAYED} s of play: $(rss)"
    kill -TERM "$pid"; wait "$pid" || true' "$binary" "${args[@]}" | tee "$data/out"
echo "load: $(uptime | sed 's/.*load average: //')"
last="$(tail -1 "$data/out" | sed 's/.*VmRSS: \([0-9.]*\) MB.*/\1/')"
awk -v v="$last" -v g="$goal" -v m="$minutes" 'BEGIN {
    printf "resident memory, window 720x1280, after %d min: %.1f MB (goal %d MB) %s\n", m, v, g, v <= g ? "met" : "NOT met" }'
