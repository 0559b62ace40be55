#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the game.
# A window opens when a display is there; otherwise the game runs headless (add --frames N or --seconds S).
# Any option is passed to the game, for example: ./play.sh --seed 7 --data-dir /tmp/squad
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSTRANDED_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target stranded-squad
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless (pass --frames N or --seconds S to choose the length)."
  has_length=0
  for arg in "$@"; do
    case "$arg" in --frames|--seconds|--frames=*|--seconds=*) has_length=1 ;; esac
  done
  if [ $has_length -eq 0 ]; then
    set -- --seconds 10 "$@"
  fi
  exec build/release/app/stranded-squad --headless "$@"
fi
exec build/release/app/stranded-squad "$@"
