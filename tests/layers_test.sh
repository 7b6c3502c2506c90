#!/usr/bin/env bash
# The layers' arrows point one way: the runtime includes nothing of the game or the app, the
# game names no library but the runtime, and only the app touches SDL. The runtime is one
# library per folder, added bottom first in runtime/CMakeLists.txt: a folder includes only its
# own headers and those of folders below it, its library lists exactly its folder's files and
# links exactly the folders it includes, and the third-party libraries it includes privately.
# Each library and program outside the runtime links exactly the runtime folders it includes.
set -uo pipefail
cd "$1"
failures=0
passed=0
fail() {  # fail WHAT [DETAILS]
  echo "FAIL $1"
  if [ -n "${2-}" ]; then echo "$2" | head -5; fi
  failures=$((failures + 1))
}
check() {  # check WHAT FOLDERS PATTERN: no line of those folders' sources matches
  local what=$1 folders=$2 pattern=$3 hits
  hits=$(grep -rn -E "$pattern" $folders --include='*.h' --include='*.cpp' || true)
  if [ -n "$hits" ]; then fail "$what:" "$hits"; else passed=$((passed + 1)); fi
}
same() {  # same WHAT EXPECTED ACTUAL: two lists of words hold the same words
  local expected actual
  expected=$(echo $2 | tr ' ' '\n' | sort -u)
  actual=$(echo $3 | tr ' ' '\n' | sort -u)
  if [ "$expected" = "$actual" ]; then
    passed=$((passed + 1))
  else
    fail "$1: missing [$(comm -23 <(echo "$expected") <(echo "$actual") | xargs)], unexpected [$(
      comm -13 <(echo "$expected") <(echo "$actual") | xargs)]"
  fi
}
link_call() {  # link_call TARGET CMAKEFILE: the words of the call that links TARGET
  awk -v t="$1" '
    !on && $0 ~ ("^(target_link_libraries|plosko_fuzz_target)\\(" t "[ )]") { on = 1 }
    on { print; if (index($0, ")")) exit }' "$2" |
    tr '()' '  ' | tr -s ' \n' '\n' | tail -n +3
}
runtime_links() { link_call "$1" "$2" | grep -E '^runtime_[a-z_]+$' | sed 's/^runtime_//'; }
private_links() {  # the words after PRIVATE up to the next keyword
  link_call "$1" "$2" | awk '/^(PUBLIC|INTERFACE)$/ { on = 0 } on { print } /^PRIVATE$/ { on = 1 }' |
    grep -v '^runtime_'
}
public_libraries() {
  link_call "$1" "$2" | awk '/^PRIVATE$/ { on = 0 } on { print } /^(PUBLIC|INTERFACE)$/ { on = 1 }' |
    grep -v '^runtime_'
}
included_folders() {  # the runtime folders that the given files include
  [ $# -eq 0 ] && return
  grep -hoE '#include "runtime/[a-z_]+/' "$@" | sed -E 's|#include "runtime/([a-z_]+)/|\1|' |
    sort -u
}
included_libraries() {  # the third-party libraries that the given files include
  grep -qE '#include <nlohmann/' "$@" && echo nlohmann_json::nlohmann_json
  grep -qE '#include <pugixml' "$@" && echo pugixml::pugixml
  grep -qE '#include <(cairo|pango/|fontconfig/)' "$@" && echo PkgConfig::DRAWING
  true
}
closure() {  # the files given and the tests' and fuzzers' header-only helpers they include
  local todo=("$@") seen=" " f
  while [ ${#todo[@]} -gt 0 ]; do
    f=${todo[0]}
    todo=("${todo[@]:1}")
    case "$seen" in *" $f "*) continue ;; esac
    seen+="$f "
    echo "$f"
    todo+=($(grep -hoE '#include "(tests|fuzz)/[^"]+"' "$f" | sed -E 's/#include "(.*)"/\1/'))
  done
}

check "the runtime includes the game or the app" runtime '#include "(setup|flow|app)/'
check "the game includes the app" "setup flow" '#include "app/'
check "the game names a library" "setup flow" '#include <(SDL|cairo|pango|fontconfig|pugixml|nlohmann)'
check "SDL outside the app" "runtime setup flow" '#include <SDL'

stray=$(find runtime -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \))
if [ -n "$stray" ]; then fail "sources in no layer of runtime/:" "$stray"; else passed=$((passed + 1)); fi

layers=($(sed -nE 's/^add_subdirectory\(([a-z_]+)\)$/\1/p' runtime/CMakeLists.txt))
below=""
for layer in "${layers[@]}"; do
  cmake=runtime/$layer/CMakeLists.txt
  files=$(cd "runtime/$layer" && find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||')
  same "runtime_$layer lists the files of its folder" "$files" "$(grep -oE '[A-Za-z0-9_/]+\.(h|cpp)\b' "$cmake")"
  paths=$(echo "$files" | sed "s|^|runtime/$layer/|")
  used=$(included_folders $paths | grep -vx "$layer")
  higher=$(echo "$used" | grep -vxF -f <(echo "$below" | tr ' ' '\n' | grep .) | grep . || true)
  if [ -n "$higher" ]; then
    fail "runtime/$layer includes a layer that is not below it:" \
      "$(grep -nE "#include \"runtime/($(echo $higher | tr ' ' '|'))/" $paths)"
  else
    passed=$((passed + 1))
  fi
  same "runtime_$layer links the layers it includes" "$used" "$(runtime_links "runtime_$layer" "$cmake")"
  same "runtime_$layer links privately the libraries it includes" \
    "$(included_libraries $paths)" "$(private_links "runtime_$layer" "$cmake")"
  same "runtime_$layer links no library publicly" "" "$(public_libraries "runtime_$layer" "$cmake")"
  below+=" $layer"
done

consumer() {  # consumer TARGET CMAKEFILE FILES...: links exactly the runtime folders it includes
  local target=$1 cmake=$2
  shift 2
  same "$target links the runtime layers it includes" "$(included_folders $(closure "$@"))" \
    "$(runtime_links "$target" "$cmake")"
}
consumer game setup/CMakeLists.txt setup/*.h setup/*.cpp setup/generated/* flow/*.cpp flow/generated/*
consumer plosko app/CMakeLists.txt app/*.h app/*.cpp
consumer runtime_tests tests/CMakeLists.txt tests/runtime/*.cpp
consumer game_tests tests/CMakeLists.txt tests/game/*.cpp
consumer app_tests tests/CMakeLists.txt tests/app/*.cpp
consumer plosko_bench bench/CMakeLists.txt bench/*.cpp
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  consumer "$name" fuzz/CMakeLists.txt "$source"
done

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
