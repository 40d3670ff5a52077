#!/usr/bin/env bash
# The program's user-visible texts live in one table, core/text/UserTexts:
# no other source file spells a Chinese text in a string literal. (Comments
# may quote them; the skins' font family "宋体" is a font name, not a text.)
set -euo pipefail
root=${Z3_SOURCE:?}
bad=$(find "$root/src" \( -name '*.h' -o -name '*.cpp' \) ! -path '*/core/text/UserTexts.*' -print0 |
  xargs -0 perl -CSD -Mutf8 -ne '
    s{(^|\s)//.*$}{};
    s{"宋体"}{}g;
    print "$ARGV:$.: $_" if /"[^"\n]*[\x{3000}-\x{30ff}\x{4e00}-\x{9fff}\x{ff00}-\x{ffef}][^"\n]*"/;
    close ARGV if eof;' || true)
if [ -n "$bad" ]; then
  echo "user-visible texts outside core/text/UserTexts:"; echo "$bad"; exit 1
fi
echo "user texts: ok"
