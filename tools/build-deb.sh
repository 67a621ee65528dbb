#!/usr/bin/env bash
# Builds the Debian package logwer_<version>_<arch>.deb from these sources, with the compiler and
# linker flags Debian builds its own packages with (dpkg-buildflags, with every hardening it
# offers), and leaves it in the build folder.
#   tools/build-deb.sh [BUILD_DIR]     (default: build-deb)
# Needs dpkg-dev beside the build's own packages.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOGWER_BUILD_TESTS=OFF
cmake --build "$build"
(cd "$build" && cpack -G DEB)
