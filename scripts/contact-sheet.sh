#!/usr/bin/env bash
# Redraws docs/screens.jpg from the gallery test's screenshots. Needs ImageMagick.
# Usage: scripts/contact-sheet.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."

shots=$(mktemp -d)
trap 'rm -r "$shots"' EXIT
PLAYPEN_SCREENSHOTS=$shots "${1:-build/asan}/tests/screens_tests" --gtest_filter='*Gallery*' --gtest_brief=1 2>/dev/null

# Eight to a row when wide and sixteen when tall, so that all rows are equally long.
row() {
  local size=$1
  shift
  convert "$@" -resize "$size!" -bordercolor white -border 2 +append miff:-
}
{
  for language in en zh; do
    wide=("$shots"/wide_${language}_*.png)
    row 324x182 "${wide[@]:0:8}"
    row 324x182 "${wide[@]:8}"
  done
  for language in en zh; do
    row 160x284 "$shots"/tall_${language}_*.png
  done
} | convert miff:- -append -quality 85 docs/screens.jpg
