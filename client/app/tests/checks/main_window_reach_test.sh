#!/usr/bin/env bash
# main_window_reach.sh tells a command that reaches the main window from the files allowed
# to (the windows, the start-up, the tests) and from a call of the model's generic main
# window.
set -u
check="$(dirname "$0")/main_window_reach.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0
# expect RC FILE TEXT: a tree holding only FILE with TEXT makes the check exit RC.
expect() {
    local rc="$1" file="$2" text="$3" got
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "$text" >"$tree/$file"
    bash "$check" "$tree" >/dev/null 2>&1
    got=$?
    if [ "$got" -ne "$rc" ]; then
        echo "FAIL: $file with '$text' exits $got, not $rc"
        failures=$((failures + 1))
    fi
}
expect 1 commands.cpp '#include "client/app/frm_main.h"'
expect 1 internal/command_support.cpp '#include "frm_main.h"'
expect 1 list_display.cpp '    frmMain& main = mainForm();'
expect 1 options_command.h 'void f() { kv::app::mainForm().show(); }'
expect 1 snipe_commands.cpp 'editor.show(kv::ui::ShowMode::Modal, &mainForm());'
expect 0 commands.cpp 'editor.show(kv::ui::ShowMode::Modal, kv::ui::app().mainForm());'
expect 0 commands.cpp '// the main window (mainForm() in startup.h) applies it'
expect 0 commands.cpp '#include "client/app/frm_history.h"'
expect 0 frm_main_view.cpp '#include "client/app/frm_main.h"'
expect 0 frm_snipe.cpp 'x.show(Modal, &mainForm());'
expect 0 startup.cpp 'frmMain& mainForm() { return x; }'
expect 0 program/program.cpp 'startedMain = &mainForm();'
expect 0 tests/commands_test.cpp 'mainForm().loadFavorites();'
# And the checkout's own client/app keeps to it.
bash "$check" || failures=$((failures + 1))
[ "$failures" -eq 0 ]
