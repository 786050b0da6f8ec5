#!/usr/bin/env bash
# Checks the headers and resources of the Windows program as it ships: pe_check.sh EXE VERSION.
# A 32-bit GUI program that runs on any Windows from the .zip as well: it imports only DLLs that
# come with Windows (no MinGW runtime beside it) and carries its icon, its manifest and a version
# resource whose versions are VERSION.
set -euo pipefail
exe=$1
version=$2
objdump=x86_64-w64-mingw32-objdump  # reads 32- and 64-bit PE files alike
for tool in file "$objdump" strings; do
    command -v "$tool" >/dev/null || { echo "pe_check: $tool is missing" >&2; exit 1; }
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

kind=$(file -b "$exe")
[[ $kind == "PE32 executable (GUI) Intel 80386"* ]] ||
    fail "file says \"$kind\", not a 32-bit GUI program"

headers=$("$objdump" -p "$exe")
grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' <<<"$headers" ||
    fail "the PE header does not name the Windows GUI subsystem"

# DLLs that every Windows from 7 on has in its system directory.
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll "
system_dlls+="ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll usp10.dll uxtheme.dll version.dll "
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]')
[ -n "$imports" ] || fail "no import table found"
for dll in $imports; do
    [[ $system_dlls == *" $dll "* ]] || fail "imports $dll, which is not a system DLL"
done

# Top-level entries of the resource directory are the resource types.
types=$(sed -nE 's/^[0-9a-f]+ {3}Entry: ID: 0x0*([0-9a-f]+),.*/\1/p' <<<"$headers")
for type in "3 icon" "e icon group" "10 version" "18 manifest"; do
    grep -qx "${type%% *}" <<<"$types" || fail "no ${type#* } resource"
done
grep -Eq 'Entry: name: .*: MAINICON,' <<<"$headers" || fail "no icon named MAINICON"
grep -q '<assembly' <(strings -n 8 "$exe") || fail "the manifest resource holds no <assembly>"

# The version resource's strings are UTF-16; each name is followed by its value.
texts=$(strings -el "$exe")
for name in FileVersion ProductVersion; do
    value=$(grep -A1 -x "$name" <<<"$texts" | sed -n 2p)
    [[ $value == "$version" || $value == "$version".* ]] ||
        fail "$name is \"$value\", not $version"
done

if [ "$failures" -ne 0 ]; then
    echo "pe_check: $failures check(s) failed for $exe" >&2
    exit 1
fi
echo "pe_check: $exe is a 32-bit GUI program of version $version importing only $(paste -sd ' ' <<<"$imports")"
