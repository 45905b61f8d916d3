#!/usr/bin/env bash
# Exec to the first frame in a window: the game is launched under Xvfb, and the time runs from
# the moment just before its exec (taken by the shell that then becomes the game) to the moment
# its log line "first frame shown ... at T ms of the Unix clock" names, so the dynamic loader
# and everything before main count too.
#  - cold: a fresh data folder each launch, so the art is drawn (it is kept in DIR/cache);
#  - warm: a second launch on that folder, which reads the kept art back.
# The two kinds take turns, RUNS times each; prints min, median and max of each and the goal.
# Usage: bench/startup.sh [BINARY] [RUNS]   (needs xvfb-run)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$root/build/release/merge-idle}"
runs="${2:-9}"
goal=100
command -v xvfb-run > /dev/null || { echo "xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 1; }
[ -x "$binary" ] || { echo "no game binary at $binary (build it first)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The exec-to-first-frame milliseconds of one launch on data folder $1 that runs ${2:-2}
# frames. No element table or time service is reached: the start-up takes the built-in table
# at once.
first_frame() {
    local out
    out="$(SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a bash -c 'date +%s%N; exec "$@"' _ \
        "$binary" --data-dir "$1" --frames "${2:-2}" --config-url http://127.0.0.1:9/Data.xml \
        --time-url http://127.0.0.1:9/api.php 2>&1)"
    local t0 t1
    t0="$(head -1 <<< "$out")"
    t1="$(sed -n 's/.*first frame shown .* at \([0-9]*\) ms of the Unix clock.*/\1/p' <<< "$out")"
    [ -n "$t1" ] || { echo "no first frame in the log:" >&2; tail -5 <<< "$out" >&2; exit 1; }
    echo $((t1 - t0 / 1000000))
}

cold=() warm=()
for ((i = 0; i < runs; i++)); do
    data="$work/run$i"
    cold+=("$(first_frame "$data")")
    # The first launch quits after two frames, before the art drawn beside its first frames
    # is kept: one more launch that stays long enough (10 s of frames) to keep it.
    first_frame "$data" 600 > /dev/null
    warm+=("$(first_frame "$data")")
done
report() {
    local name="$1"; shift
    local sorted=($(printf '%s\n' "$@" | sort -n)) n=$#
    local median="${sorted[$((n / 2))]}"
    local met="NOT met"; [ "$median" -le "$goal" ] && met="met"
    echo "exec to first frame, $name: min ${sorted[0]} ms, median $median ms, max ${sorted[$((n - 1))]} ms (goal $goal ms) $met"
}
echo "load: $(uptime | sed 's/.*load average: //')"
report "cold data folder (the art drawn)" "${cold[@]}"
report "warm (the art read back)" "${warm[@]}"
