#!/usr/bin/env bash
# Builds Flurantis and its Debian package (build/flurantis_<version>_<arch>.deb) and checks the package with
# Debian's own checker, lintian: any error or warning fails. Install the package with
#   sudo apt-get install ./build/flurantis_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
# A package of an earlier version would be checked too.
rm -f build/flurantis_*.deb
(cd build && cpack -G DEB)
lintian --fail-on error,warning build/flurantis_*.deb
ls build/*.deb
