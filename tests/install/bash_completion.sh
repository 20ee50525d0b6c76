#!/usr/bin/env bash
# The installed bash completion of tessary-dump: it registers itself, completes options and the
# values of --kind and --color, leaves file names to bash, and bash-completion's loader finds it
# where it is installed.
#
#     bash_completion.sh BUILD_DIR
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tools run here keep their own temporary files (lintian its cache) in the work folder.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
cmake --install "$build" --prefix "$work/usr" >/dev/null
script=$work/usr/share/bash-completion/completions/tessary-dump

failures=0
# complete LINE EXPECTED: what the completion offers for LINE (completing its last word, split
# as bash splits it), one per line.
complete_line() {
    bash --norc --noprofile -c '
        source "$1"
        read -r -a COMP_WORDS <<<"$2"
        # bash gives an empty last word when the line ends in a blank or an "=".
        case $2 in *" ") COMP_WORDS+=("") ;; esac
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _tessary_dump tessary-dump "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$script" "$1"
}
expect() {
    local got
    got=$(complete_line "$1" | sed '/^$/d' | paste -sd ' ')
    if [ "$got" != "$2" ]; then
        echo "FAIL: '$1' completes to '$got', expected '$2'"
        failures=$((failures + 1))
    fi
}

registered=$(bash --norc --noprofile -c 'source "$1" && complete -p tessary-dump' _ "$script")
if [ "$registered" != "complete -o default -F _tessary_dump tessary-dump" ]; then
    echo "FAIL: complete -p tessary-dump says '$registered'"
    failures=$((failures + 1))
fi

# Words are given as bash splits them, "=" being a word of its own.
expect 'tessary-dump --f' '--fields'
expect 'tessary-dump --rec' '--records'
expect 'tessary-dump --diff --b' '--by-index --bytes'
expect 'tessary-dump --kind ' 'sector wall sprite'
expect 'tessary-dump --kind w' 'wall'
expect 'tessary-dump --kind = sp' 'sprite'
expect 'tessary-dump --kind =' 'sector wall sprite'
expect 'tessary-dump --color =' 'auto always never'
expect 'tessary-dump --color = ' 'auto always never'
expect 'tessary-dump --color = al' 'always'
expect 'tessary-dump --diff --color ' ''
expect 'tessary-dump level' ''

# On a desktop, bash-completion loads the file by the command's name from where it is installed.
loader=/usr/share/bash-completion/bash_completion
if [ -f "$loader" ]; then
    found=$(XDG_DATA_DIRS=$work/usr/share bash --norc --noprofile -c '
        source "$1" && __load_completion tessary-dump && complete -p tessary-dump' _ "$loader")
    if [ "$found" != "complete -o default -F _tessary_dump tessary-dump" ]; then
        echo "FAIL: bash-completion's loader does not find the installed completion: '$found'"
        failures=$((failures + 1))
    fi
else
    echo "note: bash-completion is not installed; its loader was not tried"
fi
[ "$failures" -eq 0 ]
