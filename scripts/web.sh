#!/usr/bin/env bash
# Installs what is missing, builds Kestrune for the browser and serves the
# site on this machine (127.0.0.1, a free port) until Ctrl+C; open the address
# it prints. build/web/site/ is the whole site, for any static host too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web --target web_site
# Debian's Python (the first python3 on the PATH may be another). It sends
# the build's compressed copies of the files to a browser that takes them.
exec /usr/bin/python3 web/tools/serve_site.py build/web/site
