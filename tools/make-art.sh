#!/usr/bin/env bash
# Regenerates the default game's art and fonts under content/: meter, table and item icons (Game
# Icons), card portraits (Twemoji), our own ui shapes, and the Lato font with its licence. A
# developer tool: CI never runs it; its output is committed. Re-runnable. Usage: tools/make-art.sh
# Needs node 18+ and npm (packages go into a temporary folder) and Debian's fonts-lato, which it
# installs with apt-get when missing (root or sudo).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
content="$(cd "$here/.." && pwd)/content"

# Exact versions: the PNGs and CREDITS.md are only reproducible against these.
packages='{
  "private": true,
  "dependencies": {
    "@iconify-json/game-icons": "1.2.4",
    "@iconify-json/twemoji": "1.2.5",
    "@resvg/resvg-js": "2.6.2"
  }
}'

lato_dir=/usr/share/fonts/truetype/lato
lato_copyright=/usr/share/doc/fonts-lato/copyright

require_tools() {
  local tool
  for tool in node npm; do
    command -v "$tool" >/dev/null 2>&1 || { echo "make-art: $tool is required" >&2; exit 1; }
  done
}

install_lato() {
  [ -f "$lato_dir/Lato-Regular.ttf" ] && [ -f "$lato_copyright" ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    fonts-lato
}

install_packages() {
  printf '%s\n' "$packages" >"$1/package.json"
  # No install scripts run: resvg's native binary arrives as a plain optional dependency.
  npm install --prefix "$1" --no-audit --no-fund --ignore-scripts --loglevel=error
}

copy_fonts() {
  mkdir -p "$content/fonts"
  cp "$lato_dir/Lato-Regular.ttf" "$lato_dir/Lato-Bold.ttf" "$content/fonts/"
}

main() {
  require_tools
  install_lato
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  install_packages "$work"
  copy_fonts
  node "$here/make-art.mjs" "$work" "$content" "$lato_copyright"
  echo "make-art: wrote $content/art and $content/fonts"
}

main "$@"
