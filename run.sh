#!/usr/bin/env bash
# Builds the programs, packs sample/ and plays it against local services: ./run.sh [playpen's options]
#   PLAYPEN_PROJECT  another content project
#   PLAYPEN_BIN      a folder of programs that are built already
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
project=${PLAYPEN_PROJECT:-$root/sample}
bin=${PLAYPEN_BIN:-$root/build/release/bin}
options=("$@")

build() (
  cd "$root"
  scripts/install-packages.sh
  cmake --preset release --log-level=WARNING
  cmake --build --preset release --target playpen playpen-pack playpen-services
)

is_given() {
  local option
  for option in "${options[@]}"; do
    [[ $option == "$1" || $option == "$1="* ]] && return 0
  done
  return 1
}

# Named after the project, and for any project but the clone's own sample also after its place, so that two projects
# of one name never share their data.
data_folder() {
  local name
  name=$(basename "$project")
  [[ $project -ef $root/sample ]] || name+=-$(realpath "$project" | cksum | cut -d ' ' -f 1)
  echo "$root/build/data/$name"
}

# A device takes a changed pack only when its version is raised. Here every edit should show, so the installed
# packs go when the content has changed. Coins and other preferences stay.
use_own_data_folder() {
  local data
  data=$(data_folder)
  mkdir -p "$data"
  cmp -s "$out/server/summary" "$data/summary" || rm -rf "$data/files/AssetBundle"
  cp "$out/server/summary" "$data/summary"
  options+=(--data "$data")
}

start_services() {
  local greeting
  mkfifo "$out/services"
  "$bin/playpen-services" "$out/server" >"$out/services" &
  exec {services}<"$out/services"
  read -r greeting <&"$services"
  cat <&"$services" >&2 &
  options+=(--services "${greeting#Serving on }")
}

clean_up() {
  local running
  mapfile -t running < <(jobs -pr)
  ((${#running[@]} == 0)) || kill "${running[@]}" 2>/dev/null || true
  wait
  rm -rf "$out"
}

[[ -n ${PLAYPEN_BIN:-} ]] || build
out=$(mktemp -d)
trap clean_up EXIT
"$bin/playpen-pack" "$project" "$out"

is_given --data || use_own_data_folder
is_given --services || start_services
is_given --app || options+=(--app "$out/app")
is_given --phone || [[ ! -f $project/phone.json ]] || options+=(--phone "$project/phone.json")

# In the background, so that a signal to this script is acted on at once.
"$bin/playpen" "${options[@]}" &
wait $!
