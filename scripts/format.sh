#!/usr/bin/env bash
# Formats the project's own C++ sources (engine/, host/, src/, tools/, tests/, bench/) with clang-format
# in the style of .clang-format. Build folders (build*/) are left out wherever they lie.
#   scripts/format.sh           formats every file in place
#   scripts/format.sh --check   changes nothing; names each file that is not formatted and fails
# clang-format is the Debian package clang-format (see deps.sh).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=fix
case "${1:-}" in
    "") ;;
    --check) mode=check ;;
    -h | --help)
        sed -n '2,6p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "format.sh: unknown argument '$1' (use --check, or nothing to format in place)" >&2
        exit 2
        ;;
esac

if ! command -v clang-format >/dev/null 2>&1; then
    echo "format.sh: clang-format is missing; scripts/deps.sh installs it" >&2
    exit 1
fi

files=()
while IFS= read -r -d '' file; do
    files+=("$file")
done < <(find engine host src tools tests bench -type d -name 'build*' -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [[ ${#files[@]} -eq 0 ]]; then
    echo "format.sh: no C++ sources found" >&2
    exit 1
fi

if [[ $mode == check ]]; then
    # --dry-run -Werror reports every line that would change and exits non-zero if any would.
    if ! clang-format --style=file --dry-run -Werror "${files[@]}"; then
        echo "format.sh: the files above are not formatted; scripts/format.sh formats them" >&2
        exit 1
    fi
    echo "format.sh: ${#files[@]} files formatted as .clang-format says"
else
    clang-format --style=file -i "${files[@]}"
fi
