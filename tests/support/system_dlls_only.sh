#!/usr/bin/env bash
# Passes when a Windows program imports nothing but DLLs that every Windows installation has:
# no compiler runtime (libstdc++, libgcc, winpthread) that would have to lie beside it.
#
#     system_dlls_only.sh OBJDUMP PROGRAM
set -euo pipefail

objdump=$1
program=$2

imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
if [ -z "$imports" ]; then
    echo "no imports found in $program; is it a Windows program?" >&2
    exit 1
fi
echo "$program imports: ${imports//$'\n'/ }"

status=0
while read -r dll; do
    case "${dll,,}" in
        kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | advapi32.dll | \
            shell32.dll | ole32.dll | ws2_32.dll | bcrypt.dll | ntdll.dll | msvcrt.dll | \
            ucrtbase.dll | api-ms-win-*.dll) ;;
        *)
            echo "not a system DLL: $dll" >&2
            status=1
            ;;
    esac
done <<<"$imports"
exit "$status"
