#!/usr/bin/env bash
# Redraws docs/screens.jpg from the screenshots of the tests that open every screen: the common screens, then
# the promotion screens. Needs ImageMagick.
# Usage: scripts/contact-sheet.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}

shots=$(mktemp -d)
trap 'rm -r "$shots"' EXIT
PLAYPEN_SCREENSHOTS=$shots "$build/tests/screens_tests" --gtest_filter='*Gallery*' --gtest_brief=1 2>/dev/null
PLAYPEN_SCREENSHOTS=$shots "$build/tests/promotion_tests" --gtest_brief=1 2>/dev/null \
  --gtest_filter='*SampleScreens*:*ShowsAnAdAndTheStrip*:*ListsTheAppsThatHavePictures*:*AllEntriesSpeak*'

# Eight to a row when wide and sixteen when tall, so that all rows are equally long. A screen of another shape
# keeps its own, on a white ground.
row() {
  local size=$1
  shift
  convert "$@" -resize "$size" -background white -gravity center -extent "${size%!}" \
    -bordercolor white -border 2 +append miff:-
}
{
  for language in en zh; do
    wide=("$shots"/wide_${language}_*.png)
    row 324x182! "${wide[@]:0:8}"
    row 324x182! "${wide[@]:8}"
  done
  for language in en zh; do
    row 160x284! "$shots"/tall_${language}_*.png
  done
  row 324x182! "$shots"/promotion_*_L_*.png
  row 324x182 "$shots"/{native_ad,native_strip,page,icons}_landscape_*.png
  row 160x284 "$shots"/promotion_*_P_*.png "$shots"/{native_ad,native_strip,page,icons}_portrait_*.png
} | convert miff:- -append -quality 85 docs/screens.jpg
