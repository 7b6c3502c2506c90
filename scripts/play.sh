#!/usr/bin/env bash
# Builds the program (release preset) and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target plosko
exec ./build/release/app/plosko "$@"
