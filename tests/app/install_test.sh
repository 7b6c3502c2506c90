#!/usr/bin/env bash
# The installed program plays with the source tree out of sight: `cmake --install` into a fresh
# prefix, then a headless run from a temporary folder, inside a mount namespace where an empty
# folder covers the sources. Its state line and picture must match those of the build's program
# reading the document from the sources.
set -euo pipefail
cmake=$1
build=$2
built=$3
source=$(cd "$4" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case "$(cd "$work" && pwd -P)/" in "$source"/*)
  echo "FAIL: the temporary folder $work lies inside the source tree"
  exit 1
  ;;
esac

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
installed=$work/prefix/bin/plosko
[ -x "$installed" ] || { echo "FAIL: the install holds no bin/plosko"; exit 1; }

printf 'tap Free_Mode\ntap p1\nstate\nshot stage.png\n' >"$work/script.txt"
mkdir "$work/reference" "$work/installed" "$work/empty"
(cd "$work/reference" && "$built" --headless --input ../script.txt \
  --document "$source/content/plosko.json") >"$work/reference.txt"

if ! unshare --user --map-root-user --mount true 2>/dev/null; then
  echo "SKIP: this system gives no private mount namespace to hide the sources in"
  exit 77
fi
# hidden COMMAND...: runs the command in $work/installed with the source tree covered.
hidden() {
  unshare --user --map-root-user --mount sh -c \
    'mount --bind "$1" "$2" && [ -z "$(ls -A "$2")" ] && shift 2 && cd "$1" && shift && exec "$@"' \
    sh "$work/empty" "$source" "$work/installed" "$@"
}

# Proof that the sources are out of sight: the document there cannot be opened.
if out=$(hidden "$installed" --headless --input ../script.txt \
  --document "$source/content/plosko.json" 2>&1) ||
  ! grep -q "plosko.json: cannot open" <<<"$out"; then
  echo "FAIL: the source tree was still in sight: $out"
  exit 1
fi

if ! hidden "$installed" --headless --input ../script.txt >"$work/installed.txt" 2>"$work/errors.txt"; then
  echo "FAIL: the installed program stopped with the sources out of sight:"
  cat "$work/errors.txt"
  exit 1
fi
grep -q '"frame":13' "$work/reference.txt" || {
  echo "FAIL: the reference run did not reach free mode:"
  cat "$work/reference.txt"
  exit 1
}
if ! cmp -s "$work/reference.txt" "$work/installed.txt"; then
  echo "FAIL: the installed program printed"
  cat "$work/installed.txt"
  echo "where the build's program printed"
  cat "$work/reference.txt"
  exit 1
fi
cmp "$work/reference/stage.png" "$work/installed/stage.png" || {
  echo "FAIL: the installed program's picture differs"
  exit 1
}
echo "the installed program played with the sources out of sight: $(cat "$work/installed.txt")"
