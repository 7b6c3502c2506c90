#!/usr/bin/env bash
# Builds the release preset and prints the game's figures side by side: a headless winning run,
# drawing the busiest level frame at scales 1 to 3, and the window's start-up, memory and idle
# CPU (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

json=$(mktemp)
trap 'rm -f "$json"' EXIT
./build/release/bench/plosko_bench --benchmark_filter='WinningRun|BusiestFrame|FrameCopy' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$json" 2>/dev/null

median() {  # the median real time of a benchmark, in the unit given
  python3 - "$json" "$1" "$2" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}
for b in data["benchmarks"]:
    if b["name"] == sys.argv[2] + "_median":
        ms = b["real_time"] * scale[b["time_unit"]]
        print(f"{ms * (1000 if sys.argv[3] == 'us' else 1):.3f}")
PY
}

printf '%-36s %12s %10s\n' "figure" "measured" "target"
printf '%-36s %9s ms %7s ms\n' "headless winning run" "$(median WinningRun ms)" "2"
# Beside each drawing figure: its ratio to a bare copy of a frame buffer of the same size, both
# measured in this run (target: at most 2 times).
copy_ratio() {
  python3 -c 'import sys; d, c = map(float, sys.argv[1:]); print(f"{d / c:.1f} x a {c:.1f} us copy")' \
    "$(median "BusiestFrame/$1" us)" "$(median "FrameCopy/$1" us)"
}
printf '%-36s %9s ms %7s ms   %s\n' "busiest level frame, scale 1" "$(median BusiestFrame/1 ms)" "0.5" "$(copy_ratio 1)"
printf '%-36s %9s ms %7s ms   %s\n' "busiest level frame, scale 2" "$(median BusiestFrame/2 ms)" "1.0" "$(copy_ratio 2)"
printf '%-36s %9s ms %7s ms   %s\n' "busiest level frame, scale 3" "$(median BusiestFrame/3 ms)" "2.0" "$(copy_ratio 3)"
bash bench/measure_app.sh ./build/release/app/plosko | while IFS= read -r line; do
  case "$line" in
    exec*) printf '%-36s %9s ms %7s ms\n' "exec to first frame shown" "$(echo "$line" | awk '{print $6}')" "80" ;;
    idle*) printf '%-36s %10s %% %8s %%\n' "idle CPU on the menu (10 s)" "$(echo "$line" | awk '{print $6}')" "0.2" ;;
    peak*) printf '%-36s %9s MB %7s MB\n' "peak resident memory" "$(echo "$line" | awk '{print $4}')" "40" ;;
    tap*) printf '%-36s %9s us %s\n' "tap handled to frame shown" "$(echo "$line" | awk '{print $5}')" "  one refresh" ;;
  esac
done
