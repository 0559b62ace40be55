#!/usr/bin/env bash
# Installs what is missing, builds the test tree with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings as errors) and runs every test with CTest. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# The CI build: warnings are errors here (Release and play builds keep them as warnings).
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSTRANDED_SANITIZE=ON -DSTRANDED_TESTS=ON -DSTRANDED_WERROR=ON >/dev/null
cmake --build build/test -j"${STRANDED_JOBS:-$(nproc)}"
cd build/test
ctest --output-on-failure -j"$(nproc)" "$@"
