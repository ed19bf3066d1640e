#!/usr/bin/env bash
# Commands return data and the main window applies it: outside the windows' own files
# (frm_*), the start-up (startup.*, program/, the demo program's demo/) and the tests, no
# file of client/app includes frm_main.h or calls mainForm(). Prints each offending line
# and exits 1 when there is one.
# Usage: main_window_reach.sh [APP_FOLDER] (default: client/app of this checkout)
set -u
app="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
found=0
while IFS= read -r -d '' file; do
    rel="${file#"$app"/}"
    case "$rel" in
    frm_* | */frm_* | startup.* | program/* | demo/* | tests/*) continue ;;
    esac
    # Comments may name them; code may not. A call of another object's mainForm
    # (kv::ui::app().mainForm(), the model's generic main window) is not the global.
    hits="$(sed -e 's://.*$::' "$file" |
        grep -nE '#[[:space:]]*include[[:space:]]*["<]([^">]*/)?frm_main\.h[">]|(^|[^.>[:alnum:]_])mainForm[[:space:]]*\(')"
    if [ -n "$hits" ]; then
        while IFS= read -r hit; do echo "$rel:$hit"; done <<<"$hits"
        found=1
    fi
done < <(find "$app" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "$found" -ne 0 ]; then
    echo "These files reach the main window; return the data instead and let frmMain apply it." >&2
    exit 1
fi
exit 0
