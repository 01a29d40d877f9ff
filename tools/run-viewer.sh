#!/bin/sh
# Installs what is missing, builds, writes a sample test file and opens it.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ ! -x build/quarn ]; then
  echo "Built everything; the viewer program is not part of this build yet."
  exit 0
fi
exec build/quarn /f=build/samples/ecg.mzf
