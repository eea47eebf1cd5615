#!/usr/bin/env bash
# The real program on hostile files: a fact file too big to hold, named by
# the options file, is left out at every start instead of crashing it; and a
# fact file whose paragraphs hold the memory file's section headers does not
# replace the user's related words and ban list.
#   hostile_files_test.sh ZERELDA WORKDIR
set -u
ZERELDA=$1
WORK=$2
. "$(dirname "$0")/process.sh"
rm -rf "$WORK"
mkdir -p "$WORK"

# A hand-made memory, short enough to be read without unscrambling.
plain_memory() {
  mkdir -p "$1"
  printf 'Cats purr.\r\n\r\n* MatchWords:\r\n>cats=^felines^\r\n\r\n* WontSay:\r\nBoring.\r\n\r\n' >"$1/Memory.dat"
}

# Fact files too big for the memory the program may take: one whose bytes
# do not fit, and one whose bytes fit but whose text does not.
for size in 3G 700M; do
  home=$WORK/big-$size/home
  plain_memory "$home"
  truncate -s "$size" "$WORK/big-$size/facts.txt"
  printf 'AutoReturnTime=80\r\nFactFilePath=%s\r\nReadingPosition=10\r\n\r\n' "$WORK/big-$size/facts.txt" >"$home/Options.Cfg"
  for run in 1 2; do
    printf 'Hello.\n' | timeout 60 prlimit --as=2000000000 "$ZERELDA" --script - --home "$home" --seed 1 \
      >"$WORK/big-$size/out" 2>"$WORK/big-$size/err"
    status=$?
    [ $status -eq 0 ] || fail "big-$size: start $run ended with status $status"
    grep -q 'facts.txt is too large to read; left out' "$WORK/big-$size/err" ||
      fail "big-$size: nothing said on standard error"
  done
done
echo "hostile files test: a fact file too big to hold is left out"

# Unscrambles a memory file (the eight stand-ins back to their letters).
unscrambled() {
  LC_ALL=C sed -e 's/\xc2\xa4/ /g' -e 's/\xc2\xa6/e/g' -e 's/\xc2\xa8/t/g' -e 's/\xc2\xaf/a/g' \
    -e 's/\xc2\xb4/o/g' -e 's/\xc2\xb8/i/g' -e 's/\xc2\xac/n/g' -e 's/\xc2\xb9/s/g' "$1" | tr -d '\r'
}
home=$WORK/sections/home
plain_memory "$home"
printf 'Read this note carefully.\r\n* MatchWords:\r\n>sky=^sea^\r\n* WontSay:\r\nNothing at all.\r\n\r\n' >"$WORK/sections/facts.txt"
for run in 1 2; do
  printf '%s\n' "Load knowledge." "@pick $WORK/sections/facts.txt" "@wait 5" |
    "$ZERELDA" --script - --home "$home" --seed 1 --clock "2026-12-15 10:00:00" >"$WORK/sections/out" 2>&1 ||
    fail "sections: run $run ended badly"
  unscrambled "$home/Memory.dat" >"$WORK/sections/memory.txt"
  grep -qF '* MatchWords: ' "$WORK/sections/memory.txt" || fail "sections: the fact was not learned"
  [ "$(grep -c '^\* MatchWords:$' "$WORK/sections/memory.txt")" -eq 1 ] || fail "sections: more than one related-words header"
  [ "$(grep -c '^\* WontSay:$' "$WORK/sections/memory.txt")" -eq 1 ] || fail "sections: more than one ban-list header"
  [ "$(grep -A1 '^\* MatchWords:$' "$WORK/sections/memory.txt" | tail -1)" = '>cats=^felines^' ] ||
    fail "sections: the related words were replaced"
  [ "$(grep -A1 '^\* WontSay:$' "$WORK/sections/memory.txt" | tail -1)" = 'Boring.' ] ||
    fail "sections: the ban list was replaced"
done
echo "hostile files test: passed"
