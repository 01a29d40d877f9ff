#!/bin/sh
# Installs the Debian packages the build and the tests need, only those missing.
set -eu
PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev pkg-config zlib1g-dev qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev xdg-utils poppler-utils xvfb xauth"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
fi
