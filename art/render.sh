#!/usr/bin/env bash
# Renders the pictures, sounds and videos from their sources, and rewrites the picture table of README.md.
# Usage: art/render.sh [NAME...]   NAME is a sheet of pictures/ or a recipe of sounds/ or videos/; default all.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -r "$scratch"' EXIT

# attribute TAG NAME: prints the value of an attribute, or nothing.
attribute() {
  local pattern=" $2=\"([^\"]*)\""
  if [[ $1 =~ $pattern ]]; then
    echo "${BASH_REMATCH[1]}"
  fi
}

# picture_tags SHEET: prints the opening tag of each picture.
picture_tags() {
  grep -oE '<svg id="[^>]*>' "$1" || true
}

sheet_folder() {
  attribute "$(head -n 1 "$1")" data-folder
}

# picture_path FOLDER TAG: where a picture goes, without its extension.
picture_path() {
  local id file
  id=$(attribute "$2" id)
  file=$(attribute "$2" data-file)
  echo "${file:-$1/${id#*.}}"
}

# Every sheet is in scope of every picture, so that they can share shapes.
render_picture() {
  local tag=$1 png=$2.png
  mkdir -p "$(dirname "$png")"
  {
    echo "<svg xmlns='http://www.w3.org/2000/svg' class='picture'"
    echo "  width='$(attribute "$tag" width)' height='$(attribute "$tag" height)'><defs>"
    cat art/pictures/*.svg
    echo "</defs><use href='#$(attribute "$tag" id)'/></svg>"
  } | rsvg-convert --output "$png"
}

# write_settings TAG PATH: gives a picture with borders the ".meta" file that makes it a sliced sprite.
write_settings() {
  local left bottom right top
  read -r left bottom right top <<<"$(attribute "$1" data-border)"
  [[ -n $left ]] || return 0
  echo "{ \"border\": [$left, ${bottom:-$left}, ${right:-$left}, ${top:-$left}] }" >"$2.png.meta"
}

render_sheet() {
  local folder tag
  folder=$(sheet_folder "$1")
  while read -r tag; do
    render_picture "$tag" "$(picture_path "$folder" "$tag")"
    write_settings "$tag" "$(picture_path "$folder" "$tag")"
  done < <(picture_tags "$1")
}

# A part is drawn with its joint at the origin of its viewBox.
describe_joint() {
  local left top width height
  read -r left top width height <<<"$(attribute "$1" viewBox)"
  echo "joint at ($(attribute "$1" data-joint)), pivot ($((-left)), $((top + height)))," \
    "centre ($((left + width / 2)), $((-top - height / 2)))"
}

describe_picture() {
  local folder=$1 tag=$2 path notes
  path=$(picture_path "$folder" "$tag")
  notes=$(attribute "$tag" data-note)
  if [[ $tag == *data-joint=* ]]; then
    notes="$(describe_joint "$tag")${notes:+; $notes}"
  fi
  if [[ $path == "$folder"/* ]]; then
    path=${path#"$folder"/}
  else
    path=/$path
  fi
  echo "| \`$path\` | $(attribute "$tag" width) x $(attribute "$tag" height)" \
    "| $(attribute "$tag" data-border) | $notes |"
}

write_table() {
  local sheet folder tag
  sed '/^<!-- The rest is written by render.sh. -->$/q' art/README.md >"$scratch/README.md"
  for sheet in art/pictures/*.svg; do
    folder=$(sheet_folder "$sheet")
    [[ -n $folder ]] || continue
    printf '\n### %s\n\n| Picture | Size | Borders | Notes |\n|---|---|---|---|\n' "$folder"
    while read -r tag; do
      describe_picture "$folder" "$tag"
    done < <(picture_tags "$sheet")
  done >>"$scratch/README.md"
  cp "$scratch/README.md" art/README.md
}

if (($# == 0)); then
  mapfile -t names < <(basename -a -s .svg art/pictures/*.svg; basename -a -s .recipe art/{sounds,videos}/*.recipe)
  set -- "${names[@]}"
fi

source art/sounds/instruments.sh
for name; do
  if [[ -f art/pictures/$name.svg ]]; then
    render_sheet "art/pictures/$name.svg"
  elif [[ -f art/sounds/$name.recipe ]]; then
    source "art/sounds/$name.recipe"
  elif [[ -f art/videos/$name.recipe ]]; then
    source "art/videos/$name.recipe"
  else
    echo "render.sh: no sheet or recipe is named $name" >&2
    exit 1
  fi
done
write_table
