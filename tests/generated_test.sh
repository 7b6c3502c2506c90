#!/usr/bin/env bash
# The committed files made from content/game_facts.py are what the generator makes of it now.
set -uo pipefail
src=$1 out=$2
rm -rf "$out" && mkdir -p "$out" || exit 1
python3 "$src/content/generate.py" "$out" || exit 1
stale=0
for path in content/plosko.json setup/generated flow/generated; do
  diff -ru "$src/$path" "$out/$path" || stale=1
done
if [ "$stale" -ne 0 ]; then
  echo "FAIL the generated files are stale; regenerate them with: python3 content/generate.py"
  exit 1
fi
echo "the generated files are up to date"
