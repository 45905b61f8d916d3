#!/usr/bin/env bash
# CPU share of one core while the game idles in a window at 60 frames a second, under a
# virtual X server: utime + stime of the process from /proc/<pid>/stat over a window of
# SECONDS (default 10), after a settling time (default 3 s) for start-up.
#   bench/idle_cpu.sh [path/to/merge-idle] [seconds]
# Needs xvfb-run (package xvfb). The game runs on a fresh data folder, so it is the start
# of the first game: the board, the HUD, the spawn bar filling, the music playing.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/release/merge-idle}"
seconds="${2:-10}"
settle="${SETTLE:-3}"
[ -x "$binary" ] || { echo "no game binary at $binary (build it first)" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 1; }

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
pidfile="$data/pid"

# The game runs inside xvfb-run; its own pid is written from there so we measure the
# game, not the wrapper. No sound card on a build machine: SDL's dummy audio still mixes.
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c 'echo $$ > "$0"; exec "$1" --data-dir "$2"' "$pidfile" "$binary" "$data/game" \
    > "$data/stdout" 2> "$data/stderr" &
runner=$!

for _ in $(seq 50); do [ -s "$pidfile" ] && break; sleep 0.1; done
pid="$(cat "$pidfile")"
sleep "$settle"
kill -0 "$pid" 2> /dev/null || { echo "the game ended early:" >&2; tail -5 "$data/stderr" >&2; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz="$(getconf CLK_TCK)"
t0="$(ticks "$pid")"; s0="$(date +%s.%N)"
sleep "$seconds"
t1="$(ticks "$pid")"; s1="$(date +%s.%N)"

kill -TERM "$pid"
wait "$runner" || true
renderer="$(grep -m1 -E 'drawing in software|renderer:' "$data/stderr" || true)"

awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$hz" -v r="$renderer" 'BEGIN {
    cpu = (t1 - t0) / hz; wall = s1 - s0;
    printf "CPU %.2f s over %.2f s of wall time: %.1f %% of one core (%s)\n", cpu, wall, 100 * cpu / wall, r
}'
