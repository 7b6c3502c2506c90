#!/usr/bin/env bash
# The committed timeline document is what its generator writes today, byte for byte; the
# generator's own checks of the table run on the way.
# Usage: document_current_test.sh PYTHON CONTENT_DIR OUTPUT_DIR
set -uo pipefail
python=$1 content=$2 out=$3
mkdir -p "$out"
fresh="$out/plosko.json"
if ! "$python" "$content/make_document.py" >"$fresh"; then
  echo "FAIL: $content/make_document.py stopped (see above)"
  exit 1
fi
if ! cmp -s "$fresh" "$content/plosko.json"; then
  echo "FAIL: $content/plosko.json is not what $content/make_document.py writes:"
  diff -u "$content/plosko.json" "$fresh" | head -40
  echo "Regenerate it from the source tree with:"
  echo "  python3 content/make_document.py > content/plosko.json"
  exit 1
fi
echo "content/plosko.json is current"
