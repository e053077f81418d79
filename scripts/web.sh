#!/usr/bin/env bash
# Installs what is missing, builds Kestrune for the browser and serves the
# site on this machine (127.0.0.1, a free port) until Ctrl+C; open the address
# it prints. build/web/site/ is the whole site, for any static host too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web --target web_site
cd build/web/site
# Debian's Python: its http.server knows the wasm and WOFF2 types.
exec /usr/bin/python3 -c '
import functools, http.server, sys
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(http.server.SimpleHTTPRequestHandler, directory="."))
print(f"Kestrune is at http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops the server)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
'
