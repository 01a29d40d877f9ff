#!/bin/sh
# Installs what is missing, builds the viewer and the sample writer (tests and
# benchmarks are left to tools/test-all.sh), writes a sample test file and
# opens it. An optional argument names the writer's sample to open (see
# build/tools/quarn_writer --list), e.g. bc-man; without it, the ECG sample.
set -eu
cd "$(dirname "$0")/.."
sample=${1:-}
case "$sample" in
  *[!a-z0-9-]* | -*)
    echo "Not a sample name: $sample (see build/tools/quarn_writer --list)" >&2
    exit 2
    ;;
esac
sh tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_UNITY=ON -DQUARN_PCH=ON
cmake --build build -j "$(nproc)" --target quarn quarn_writer quarn_samples
file=build/samples/ecg.mzf
if [ -n "$sample" ]; then
  file=build/samples/$sample.mzf
  build/tools/quarn_writer "$sample" "$file"
  if [ ! -f "$file" ]; then
    echo "The writer made no file for $sample." >&2
    exit 1
  fi
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/quarn and the sample $file, but there is no display to show them on."
  echo "Without one, run the viewer under a virtual X server:"
  echo "  xvfb-run -a build/quarn /f=$file"
  exit 1
fi
exec build/quarn "/f=$file"
