#!/usr/bin/env bash
# Builds Flurantis and its Debian package (build/flurantis_<version>_<arch>.deb). Install the package with
#   sudo apt-get install ./build/flurantis_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
(cd build && cpack -G DEB)
ls build/*.deb
