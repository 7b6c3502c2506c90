#!/usr/bin/env bash
# The switch that rewrites the committed pictures and call logs fails a run under continuous
# integration (CI set) and rewrites nothing; .ci/run refuses to start with it set.
set -uo pipefail
game_tests=$1
source=$2
committed() { cat "$source"/tests/golden/*.png "$source"/tests/fixtures/*_calls.txt | cksum; }
before=$(committed)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

out=$(CI=true PLOSKO_UPDATE_GOLDENS=1 "$game_tests" \
  --gtest_filter='Screens/ScreenImage.LooksAsCommitted/menu:BackButtonLabel.MakesItsCallsInOrder' 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "the tests passed with the switch set under CI"
[ "$(grep -c 'PLOSKO_UPDATE_GOLDENS is set under CI' <<<"$out")" -eq 2 ] ||
  fail "a test did not name the switch:"$'\n'"$(tail -20 <<<"$out")"
[ "$(committed)" = "$before" ] || fail "the committed pictures or call logs were rewritten"

out=$(CI=true PLOSKO_UPDATE_GOLDENS=1 bash "$source/.ci/run" 2>&1)
status=$?
[ "$status" -ne 0 ] && grep -q PLOSKO_UPDATE_GOLDENS <<<"$out" ||
  fail ".ci/run started with the switch set (exit $status): $(head -3 <<<"$out")"

[ "$failures" -eq 0 ]
