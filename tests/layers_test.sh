#!/usr/bin/env bash
# The layers' arrows point one way: the runtime includes nothing of the game or the app, the
# game names no library but the runtime, and only the app touches SDL.
set -uo pipefail
cd "$1"
failures=0
passed=0
check() {  # check WHAT FOLDERS PATTERN: no line of those folders' sources matches
  local what=$1 folders=$2 pattern=$3 hits
  hits=$(grep -rn -E "$pattern" $folders --include='*.h' --include='*.cpp' || true)
  if [ -n "$hits" ]; then
    echo "FAIL $what:"
    echo "$hits" | head -5
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}
check "the runtime includes the game or the app" runtime '#include "(setup|flow|app)/'
check "the game includes the app" "setup flow" '#include "app/'
check "the game names a library" "setup flow" '#include <(SDL|cairo|pango|fontconfig|pugixml|nlohmann)'
check "SDL outside the app" "runtime setup flow" '#include <SDL'
echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
