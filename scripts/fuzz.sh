#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan+UBSan) and runs every fuzz target side by side
# for N seconds (default 30), from its seed corpus and the inputs that once failed. New inputs
# go to build/fuzz/work/<target>; an input that fails is written to build/fuzz/artifacts/<target>/
# and fails the script. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

build=build/fuzz
targets=()
for binary in "$build"/fuzz/fuzz_*; do
  [ -x "$binary" ] && targets+=("${binary##*/fuzz_}")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz target was built under $build/fuzz" >&2
  exit 1
fi
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/work/$target" "$build/artifacts/$target"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" \
    "$build/work/$target" "fuzz/corpus/$target" "fuzz/regressions/$target" \
    >"$build/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz_${targets[$i]}: $(grep -m1 '^stat::number_of_executed_units' "$build/${targets[$i]}.log" | awk '{print $2}') inputs, no failure"
  else
    status=1
    echo "fuzz_${targets[$i]} failed; its log: $build/${targets[$i]}.log" >&2
    grep -E 'ERROR|runtime error|what\(\)|Test unit written' "$build/${targets[$i]}.log" | head -n 20 >&2 || true
  fi
done
exit $status
