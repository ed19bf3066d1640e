#!/usr/bin/env bash
# The installer's benchmark: a silent setup of a tree of N files (about 11 KB each, 30 to a
# folder) and the uninstall of it (its batch included), beside cp -r, tar -x and
# dpkg -i / dpkg -r of a .deb of the same tree (dpkg-deb -Znone, installed with --root in a
# scratch folder); then uninstall scripts of many REMOVE_FILE lines. Prints for each run the
# wall time, the ratio to the peers, the time per file, the bytes written to the device
# ("File system outputs" of /usr/bin/time, 512-byte blocks) and the peak memory.
#
#   scripts/install_bench.sh BUILD_DIR [FILES...]      (default 300 3000 10000)
# KV_BENCH_SCRIPT_LINES lists the uninstall-script sizes (default "10000 100000"; "" for none).
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(300 3000 10000)
lines_list=${KV_BENCH_SCRIPT_LINES-10000 100000}
setup_bin=$build/installer/setup/setup
uninstall_bin=$build/installer/uninstall/uninstall
kvmachine=$build/tools/kvmachine/kvmachine
for p in "$setup_bin" "$uninstall_bin" "$kvmachine"; do
    [ -x "$p" ] || { echo "missing $p" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-install-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export KV_UI=headless
unset KV_UI_SCRIPT DISPLAY WAYLAND_DISPLAY

# Runs a command under /usr/bin/time; sets t_wall (s), t_out (blocks), t_peak (KB).
measure() {
    /usr/bin/time -f "%e %O %M" -o "$work/time.txt" "$@" >"$work/out.txt" 2>&1 ||
        { echo "failed: $*" >&2; cat "$work/out.txt" >&2; return 1; }
    read -r t_wall t_out t_peak <"$work/time.txt"
}
# Drops what the page cache holds dirty so one run's writes are not charged to the next.
settle() { sync; }
ratio() { python3 -c "import sys; a,b=map(float,sys.argv[1:]); print(f'{a/b:.2f}' if b>0 else '-')" "$1" "$2"; }
per_file_ms() { python3 -c "import sys; print(f'{float(sys.argv[1])*1000/int(sys.argv[2]):.3f}')" "$1" "$2"; }
row() { printf '%-34s %9s s %9s ms/file %10s blocks %8s KB peak %s\n' "$@"; }

for n in "${sizes[@]}"; do
    pkg=$work/pkg$n tree=$work/tree$n
    mkdir -p "$pkg" "$tree"
    # The package folder (flat files and Setup.txt) and the same files as a tree.
    python3 - "$n" "$pkg" "$tree" <<'PY'
import os, sys
n, pkg, tree = int(sys.argv[1]), sys.argv[2], sys.argv[3]
entries, total, made = [], 0, 0
folders = (n + 29) // 30
for d in range(folders):
    top, sub = d // 11 + 1, d % 11
    rel = f"Dir{top}" + (f"\\Sub{sub}" if sub else "")
    names = []
    for _ in range(min(30, n - made)):
        made += 1
        name = f"f{made}.dat"
        size = 2048 + (made * 7919) % (18 * 1024)
        data = bytes([97 + made % 26]) * size
        open(os.path.join(pkg, name), "wb").write(data)
        target = os.path.join(tree, rel.replace("\\", "/"))
        os.makedirs(target, exist_ok=True)
        open(os.path.join(target, name), "wb").write(data)
        total += size
        names.append(name)
    entries.append(f"SET_SUB_DIR(<Application Folder>{rel})\nSET_COPY_FILES({'|'.join(names)})\n")
script = ("SET_PROG_NAME(Bench App)\nSET_PROG_VERSION(1.0)\nSET_CREATE_SETUP_LOG\n"
          "SET_CREATE_UNINSTALL\nSET_SILENT_SETUP\nSET_TARGET_DIR(<ProgramFilesDir>Bench App)\n"
          "SET_DIALOGS(WelcomeDlg,CopyFilesDlg,CompleteDlg)\n"
          f"SET_GROUP_DATA(All|{total // 1024}|1|1|{n}|Every file|1)\n"
          "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES()\n" + "".join(entries))
open(os.path.join(pkg, "Setup.txt"), "w", newline="\r\n").write(script)
PY
    cp "$setup_bin" "$pkg/setup"
    cp "$uninstall_bin" "$pkg/UnInstall.exe"
    mb=$(du -sm "$tree" | cut -f1)
    echo "== install of $n files ($mb MB)"

    # setup on a fresh machine, then its uninstaller (through the machine, waited for) and
    # the batch that deletes it (until the application folder is gone).
    export KV_MACHINE=$work/machine$n
    "$kvmachine" hostpath 'C:\' >/dev/null
    settle
    measure "$pkg/setup"
    s_wall=$t_wall s_out=$t_out s_peak=$t_peak
    app=$("$kvmachine" hostpath 'C:\Program Files\Bench App')
    installed=$(find "$app" -name 'f*.dat' | wc -l)
    [ "$installed" = "$n" ] || { echo "setup installed $installed of $n files" >&2; exit 1; }
    settle
    start=$(date +%s.%N)
    measure "$kvmachine" run --wait 'C:\Program Files\Bench App\UnInstall.exe'
    while [ -e "$app" ]; do sleep 0.01; done
    u_wall=$(python3 -c "import sys,time; print(f'{time.time()-float(sys.argv[1]):.2f}')" "$start")
    u_out=$t_out u_peak=$t_peak

    # The peers.
    settle
    measure cp -r "$tree" "$work/cp$n"
    c_wall=$t_wall c_out=$t_out c_peak=$t_peak
    tar -C "$tree" -cf "$work/tree$n.tar" .
    mkdir -p "$work/tar$n"
    settle
    measure tar -C "$work/tar$n" -xf "$work/tree$n.tar"
    x_wall=$t_wall x_out=$t_out x_peak=$t_peak
    deb=$work/deb$n
    mkdir -p "$deb/DEBIAN" "$deb/opt"
    cp -r "$tree" "$deb/opt/benchapp"
    printf 'Package: kv-bench\nVersion: 1.0\nArchitecture: all\nMaintainer: bench <bench@localhost>\nDescription: benchmark tree\n' >"$deb/DEBIAN/control"
    dpkg-deb -Znone --root-owner-group --build "$deb" "$work/bench$n.deb" >/dev/null
    root=$work/root$n
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
    : >"$root/var/lib/dpkg/status"
    dpkg_args=(--root="$root" --force-not-root --force-script-chrootless --log=/dev/null)
    settle
    measure dpkg "${dpkg_args[@]}" -i "$work/bench$n.deb"
    d_wall=$t_wall d_out=$t_out d_peak=$t_peak
    settle
    measure dpkg "${dpkg_args[@]}" -r kv-bench
    r_wall=$t_wall r_out=$t_out r_peak=$t_peak

    row "setup" "$s_wall" "$(per_file_ms "$s_wall" "$n")" "$s_out" "$s_peak"
    row "cp -r" "$c_wall" "$(per_file_ms "$c_wall" "$n")" "$c_out" "$c_peak"
    row "tar -x" "$x_wall" "$(per_file_ms "$x_wall" "$n")" "$x_out" "$x_peak"
    row "dpkg -i" "$d_wall" "$(per_file_ms "$d_wall" "$n")" "$d_out" "$d_peak"
    row "uninstall + batch" "$u_wall" "$(per_file_ms "$u_wall" "$n")" "$u_out" "$u_peak"
    row "dpkg -r" "$r_wall" "$(per_file_ms "$r_wall" "$n")" "$r_out" "$r_peak"
    echo "ratios: setup/dpkg-i $(ratio "$s_wall" "$d_wall"), setup/cp $(ratio "$s_wall" "$c_wall"), setup/tar $(ratio "$s_wall" "$x_wall"), uninstall/dpkg-r $(ratio "$u_wall" "$r_wall"), setup bytes/cp bytes $(ratio "$s_out" "$c_out")"
    echo "RESULT install $n setup=$s_wall uninstall=$u_wall cp=$c_wall tar=$x_wall dpkg_i=$d_wall dpkg_r=$r_wall setup_out=$s_out cp_out=$c_out setup_peak=$s_peak dpkg_peak=$d_peak uninstall_peak=$u_peak"
    rm -rf "$pkg" "$tree" "$work/cp$n" "$work/tar$n" "$work/tree$n.tar" "$deb" "$work/bench$n.deb" "$root" "$KV_MACHINE"
done

# Uninstall scripts of many lines: N files in 100 folders, each named by a REMOVE_FILE line,
# removed by the uninstaller started through the machine (its batch included).
for lines in $lines_list; do
    export KV_MACHINE=$work/script$lines
    app=$("$kvmachine" hostpath 'C:\Program Files\Script App')
    mkdir -p "$app"
    python3 - "$lines" "$app" <<'PY'
import os, sys
n, app = int(sys.argv[1]), sys.argv[2]
out = ["Version=1.0", "PROG_NAME=Script App", "",
       "REMOVE_FILE(C:\\Program Files\\Script App\\UnInstall.txt);",
       "TargetDir=C:\\Program Files\\Script App", ""]
for i in range(n):
    d = f"D{i % 100}"
    os.makedirs(os.path.join(app, d), exist_ok=True)
    open(os.path.join(app, d, f"f{i}.dat"), "wb").write(b"x")
    out.append(f"REMOVE_FILE(C:\\Program Files\\Script App\\{d}\\f{i}.dat);")
for i in range(100):
    out.append(f"REMOVE_DIR(C:\\Program Files\\Script App\\D{i});")
out.append("REMOVE_DIR(C:\\Program Files\\Script App);")
open(os.path.join(app, "UnInstall.txt"), "w", newline="\r\n").write("\n".join(out) + "\n")
PY
    cp "$uninstall_bin" "$app/UnInstall.exe"
    settle
    start=$(date +%s.%N)
    measure "$kvmachine" run --wait 'C:\Program Files\Script App\UnInstall.exe'
    while [ -e "$app" ]; do sleep 0.01; done
    wall=$(python3 -c "import sys,time; print(f'{time.time()-float(sys.argv[1]):.2f}')" "$start")
    echo "== uninstall script of $lines lines"
    row "uninstall + batch" "$wall" "$(per_file_ms "$wall" "$lines")" "$t_out" "$t_peak"
    echo "RESULT script $lines uninstall=$wall peak=$t_peak"
    rm -rf "$KV_MACHINE"
done
