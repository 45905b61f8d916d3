#!/usr/bin/env bash
# Times the big number and its text against break_infinity.js and swarm-numberformat on the
# same inputs in one run and prints both side by side: bench/run_numbers.sh [BUILD_DIR]
# The two sides take turns ROUNDS times (default 3); the fastest figure of each counts, so a
# burst of other work on the machine hurts neither side more than the other.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/bench-numbers}"

if [[ ! -d "$root/bench/peer/node_modules/break_infinity.js" || ! -d "$root/bench/peer/node_modules/swarm-numberformat" ]]; then
  (cd "$root/bench/peer" && npm install --no-audit --no-fund --silent)
fi
[[ -f "$build/build.ninja" ]] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMI_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_numbers >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/bench_numbers" inputs "$work/inputs.json"
ours=() peers=()
for ((i = 1; i <= ${ROUNDS:-3}; i++)); do
  "$build/bench/bench_numbers" measure "$work/inputs.json" > "$work/ours$i.json"
  node "$root/bench/peer/numbers_peer.js" "$work/inputs.json" > "$work/peer$i.json"
  ours+=("$work/ours$i.json") peers+=("$work/peer$i.json")
done
"$build/bench/bench_numbers" table "${ours[@]}" --peer "${peers[@]}"
