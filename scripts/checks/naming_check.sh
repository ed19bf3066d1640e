#!/usr/bin/env bash
# The naming rule of docs/architecture.md, checked by clang-tidy (readability-identifier-naming,
# configured in .clang-tidy) over every translation unit of a build, several at a time.
# Usage: naming_check.sh BUILD_DIR   (a build configured with compile_commands.json)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:?usage: naming_check.sh BUILD_DIR}"
tidy="$(command -v clang-tidy || true)"
if [ -z "$tidy" ]; then
    echo "naming_check: clang-tidy is missing (scripts/deps.sh installs it)" >&2
    exit 1
fi
out="$(mktemp)"
sources="$(mktemp)"
trap 'rm -f "$out" "$sources"' EXIT
# The project's own sources only; headers are checked through them, the build's are not.
python3 -c '
import json, sys
files = {e["file"] for e in json.load(open(sys.argv[1] + "/compile_commands.json"))}
own = sorted(f for f in files if f.startswith(sys.argv[2] + "/") and not f.startswith(sys.argv[2] + "/build/"))
if not own:
    sys.exit("naming_check: no sources in " + sys.argv[1] + "/compile_commands.json")
print("\n".join(own))
' "$build" "$root" >"$sources"
xargs -a "$sources" -P "$(nproc)" -n 8 "$tidy" -p "$build" --quiet \
        --header-filter="^$root/(client|platform|installer|tools|tests|fuzz)/" >"$out" 2>/dev/null ||
    true
if grep -q 'readability-identifier-naming' "$out"; then
    grep -A2 'readability-identifier-naming' "$out" | head -n 200
    echo "naming_check: $(grep -c 'readability-identifier-naming' "$out") names break the rule"
    exit 1
fi
if grep -q 'error:' "$out"; then
    grep 'error:' "$out" | head -n 50
    exit 1
fi
echo "naming_check: every name follows the rule"
