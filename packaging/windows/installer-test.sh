#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer as a user runs it, under Wine in a fresh prefix of its own: a silent install
# (/S) into the user's own programs folder without administrator rights, the Start Menu entry
# and the entry in the list of installed programs, the installed programs started and their
# version resource read, the window shown, then a silent uninstall that leaves nothing behind.
# Usage: installer-test.sh INSTALLER WINE_RUN PREFIX VERSION_RESOURCE_SCRIPT
set -euo pipefail
installer="$1" wine_run="$2" prefix="$3" version_resource="$4"

fail() { echo "installer test: $*" >&2; exit 1; }

rm -rf "$prefix" "$prefix.lock"
export WINEPREFIX="$prefix"
trap '"$wine_run" wineserver -k >/dev/null 2>&1 || true' EXIT
"$wine_run" wineboot --init >/dev/null 2>&1

user_dir="$prefix/drive_c/users/$(id -un)"
install_dir="$user_dir/AppData/Local/Programs/Vornak"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Password generator.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vornak'

"$wine_run" "$installer" /S || fail "the silent install failed: $?"
for file in vornak.exe vornak-cli.exe uninstall.exe qt.conf platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  translations/qtbase_ru.qm Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libsodium-23.dll; do
  [ -f "$install_dir/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start Menu entry at $shortcut"
"$wine_run" reg query "$uninstall_key" >/dev/null 2>&1 || fail "no entry in the list of installed programs"

# The installed programs start from their folder, with the DLLs that lie beside them only.
version="$(VORNAK_WINE_PROGRAM_DLLS_ONLY=1 "$wine_run" "$install_dir/vornak-cli.exe" --version)"
[ "$version" = "Vornak 1.0.0.8" ] || fail "the installed vornak-cli.exe says '$version'"
# The window's program shows its window (on the X display the tests run on: Wine names the
# window's class after the program file), with the platform plugin and the DLLs beside it.
VORNAK_WINE_PROGRAM_DLLS_ONLY=1 "$wine_run" "$install_dir/vornak.exe" >/dev/null 2>&1 &
window_program=$!
shown=""
for _ in $(seq 600); do
  shown="$(xdotool search --onlyvisible --classname vornak.exe 2>/dev/null | head -n1 || true)"
  [ -n "$shown" ] || ! kill -0 "$window_program" 2>/dev/null || { sleep 0.1; continue; }
  break
done
[ -n "$shown" ] || fail "the installed vornak.exe showed no window"
"$wine_run" taskkill /F /IM vornak.exe >/dev/null 2>&1 || kill "$window_program" 2>/dev/null || true
wait "$window_program" || true
digest="$(VORNAK_WINE_PROGRAM_DLLS_ONLY=1 "$wine_run" "$install_dir/vornak-cli.exe" md5 abc)"
[ "$digest" = "900150983cd24fb0d6963f7d28e17f72" ] || fail "the installed vornak-cli.exe digests 'abc' as '$digest'"

expected="1.0.0.8
1.0.0.8
FileVersion=1.00.0008
ProductVersion=1.00.0008
ProductName=Vornak
InternalName=Vornak"
resource="$(python3 "$version_resource" "$install_dir/vornak.exe" FileVersion ProductVersion ProductName InternalName)"
[ "$resource" = "$expected" ] || fail "the installed vornak.exe's version resource reads:
$resource"

# The uninstaller copies itself away and runs from there, so its end is awaited by what it does.
"$wine_run" "$install_dir/uninstall.exe" /S || fail "the silent uninstall failed: $?"
for _ in $(seq 600); do
  [ -e "$install_dir" ] || break
  sleep 0.1
done
[ ! -e "$install_dir" ] || fail "left behind: $(cd "$install_dir" && find . | head)"
[ ! -e "$shortcut" ] || fail "the Start Menu entry is left behind"
if "$wine_run" reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstall entry is left behind"; fi
echo "installer test: installed, ran and uninstalled; nothing left"
