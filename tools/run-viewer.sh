#!/bin/sh
# Installs what is missing, builds the viewer and the sample writer (tests and
# benchmarks are left to tools/test-all.sh), writes a sample test file and
# opens it.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target quarn quarn_writer quarn_samples
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/quarn and the sample build/samples/ecg.mzf, but there is no display to show them on."
  echo "Without one, run the viewer under a virtual X server:"
  echo "  xvfb-run -a build/quarn /f=build/samples/ecg.mzf"
  exit 1
fi
exec build/quarn /f=build/samples/ecg.mzf
