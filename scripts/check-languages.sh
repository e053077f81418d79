#!/usr/bin/env bash
# Checks the tree's other languages as check-format.sh checks its C++: the
# page's JavaScript with ESLint, Python with flake8, shell with shellcheck,
# each by its settings at the top of the tree (eslint.config.mjs, .flake8).
# Every checker runs even when another fails; it names the files each rejects,
# why, and at the end the checkers that failed. Needs no git, so it checks an
# unpacked source tree too (build/, .git and node_modules/ left out).
# Usage: check-languages.sh [--fix]   (--fix lets ESLint mend what it can)
set -euo pipefail
cd "$(dirname "$0")/.."
me=check-languages.sh
fix=()
case "${1:-}" in
  "") ;;
  --fix) fix=(--fix) ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

javascript=() python=() shell=()
while IFS= read -r -d '' file; do
  case $file in
    *.js | *.mjs | *.cjs | *.js.in) javascript+=("$file") ;;
    *.py) python+=("$file") ;;
    *.sh) shell+=("$file") ;;
    *)
      # A script without an extension (.ci/run) is known by its first line.
      [[ ${file##*/} != *.* ]] || continue
      first=""
      IFS= read -r first <"$file" || true
      case $first in
        '#!'*python*) python+=("$file") ;;
        '#!'*/sh | '#!'*/bash | '#!'*' sh' | '#!'*' bash') shell+=("$file") ;;
      esac
      ;;
  esac
done < <(find . \( -path ./build -o -path ./.git -o -path ./node_modules \) -prune -o -type f -print0 | sort -z)

# Shows a checker's report, then names the files it rejected (read from its
# "file:line:col: ..." lines) and how to ask it about one of them again.
name_rejected() {
  local checker=$1 how=$2 report=$3 rejected
  mapfile -t rejected < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*/\1/p' "$report" | sort -u)
  cat "$report" >&2
  if [ ${#rejected[@]} -gt 0 ]; then
    echo "$me: $checker rejects ${#rejected[@]} file(s), for the reasons above:" >&2
    printf '  %s\n' "${rejected[@]}" >&2
  fi
  echo "$me: '$how FILE' checks one file again" >&2
}

report=$(mktemp)
trap 'rm -f "$report"' EXIT

# ESLint comes from the npm registry at the versions package-lock.json pins
# (Debian's is too old for the page's syntax); install-deps.sh installs it
# into node_modules/ and leaves a copy of the lock file there as its mark.
check_javascript() {
  local eslint=node_modules/.bin/eslint
  if [ ! -x "$eslint" ] || ! cmp -s package-lock.json node_modules/.installed-package-lock.json; then
    echo "$me: ESLint is not installed as package-lock.json pins it (scripts/install-deps.sh test installs it)" >&2
    return 1
  fi
  # A warning fails too (an eslint-disable that disables nothing, say).
  "$eslint" --max-warnings 0 --format ./scripts/eslint-line-format.cjs "${fix[@]}" -- "${javascript[@]}" \
    >"$report" 2>&1 && return 0
  name_rejected ESLint "$eslint" "$report"
  echo "$me: '$0 --fix' lets ESLint mend what it can" >&2
  return 1
}

check_python() {
  command -v flake8 >/dev/null || {
    echo "$me: flake8 is not installed (scripts/install-deps.sh test installs it)" >&2
    return 1
  }
  flake8 -- "${python[@]}" >"$report" 2>&1 && return 0
  name_rejected flake8 flake8 "$report"
  return 1
}

check_shell() {
  command -v shellcheck >/dev/null || {
    echo "$me: shellcheck is not installed (scripts/install-deps.sh test installs it)" >&2
    return 1
  }
  shellcheck --format gcc -- "${shell[@]}" >"$report" 2>&1 && return 0
  name_rejected shellcheck shellcheck "$report"
  return 1
}

declare -A checker=([javascript]=ESLint [python]=flake8 [shell]=shellcheck)
failed=()
for language in javascript python shell; do
  declare -n files=$language
  if [ ${#files[@]} -eq 0 ]; then
    echo "$me: found no $language files below $PWD" >&2
    failed+=("${checker[$language]}")
  elif "check_$language"; then
    echo "$me: ${checker[$language]} passes ${#files[@]} $language files"
  else
    failed+=("${checker[$language]}")
  fi
  unset -n files
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "$me: failed: ${failed[*]}" >&2
  exit 1
fi
