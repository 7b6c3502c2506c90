#!/usr/bin/env bash
# The program's command line and its error paths: each bad input gives one clear line and the
# right exit code, never a crash.
set -uo pipefail
app=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# expect NAME CODE PATTERN -- COMMAND...: the command exits with CODE and its standard error
# (or output, for code 0) matches PATTERN.
expect() {
  local name=$1 code=$2 pattern=$3
  shift 4
  local out status
  out=$("$@" 2>&1)
  status=$?
  if [ "$status" -ne "$code" ] || ! grep -q -E -- "$pattern" <<<"$out"; then
    echo "FAIL $name: exit $status (expected $code), output:"
    echo "$out" | head -5
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}

printf 'tap Free_Mode\nstate\n' >"$work/ok.txt"
printf 'wait 100\njump 5\n' >"$work/bad.txt"
printf 'until 700\n' >"$work/far.txt"
printf '{"version": 1' >"$work/broken.json"

expect help 0 'usage: plosko' -- "$app" --help
expect unknown-argument 2 'unknown argument "--fast"' -- "$app" --fast
expect missing-value 2 '--input needs a file' -- "$app" --headless --input
expect bad-scale 2 '--scale needs a whole number from 1 to 8' -- "$app" --headless --input "$work/ok.txt" --scale 0
expect headless-without-input 2 '--headless needs --input FILE' -- "$app" --headless
expect empty-document 2 '--document needs a file' -- "$app" --headless --input "$work/ok.txt" --document ""
expect missing-document 2 'nowhere.json: cannot open' -- "$app" --headless --input "$work/ok.txt" --document "$work/nowhere.json"
expect broken-document 2 'broken.json: .*(JSON|json)' -- "$app" --headless --input "$work/ok.txt" --document "$work/broken.json"
expect missing-script 2 'missing.txt: cannot open' -- "$app" --headless --input "$work/missing.txt"
expect script-is-a-folder 2 'cannot open the input script: not a file' -- "$app" --headless --input "$work"
expect bad-script-line 2 'bad.txt:2: unknown command "jump"' -- "$app" --headless --input "$work/bad.txt"
expect frame-beyond-the-timeline 2 'far.txt:1: .*700' -- "$app" --headless --input "$work/far.txt"
expect headless-run 0 '"frame":13' -- "$app" --headless --input "$work/ok.txt"
expect no-display 1 'no display.*--headless' -- env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$app"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
