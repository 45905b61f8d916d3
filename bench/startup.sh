#!/usr/bin/env bash
# Time to the first frame in a window: launches the game under Xvfb RUNS times on one data
# folder and reads its own log line "first frame shown N ms after start" (the time from the
# start of the process to the first picture presented). The first launch draws the art and
# keeps it in the data folder; the ones after read it back, as a player's every later
# launch does. Usage: bench/startup.sh [BINARY] [RUNS]   (needs xvfb-run)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$root/build/release/merge-idle}"
runs="${2:-15}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# No element table or time service is reached: the start-up takes the built-in table at once.
args=(--data-dir "$data" --frames 2 --config-url http://127.0.0.1:9/Data.xml --time-url http://127.0.0.1:9/api.php)
first_frame() { xvfb-run -a "$binary" "${args[@]}" 2>&1 | sed -n 's/.*first frame shown \([0-9]*\) ms.*/\1/p'; }
cold="$(first_frame)"
warm=()
for ((i = 0; i < runs; i++)); do warm+=("$(first_frame)"); done
sorted=($(printf '%s\n' "${warm[@]}" | sort -n))
echo "first launch (draws the art and keeps it): ${cold} ms"
echo "later launches (${runs}): min ${sorted[0]} ms, median ${sorted[$((runs / 2))]} ms, max ${sorted[$((runs - 1))]} ms"
