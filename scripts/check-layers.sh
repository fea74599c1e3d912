#!/usr/bin/env bash
# Fails when an include or a link line points up the layers:
#   platform -> resources -> content -> view -> shell -> index, search, output -> app
# (book and tools sit beside content and view). A folder may use its own
# headers and those of the layers below it, never those above or beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [platform]="platform"
  [resources]="platform resources"
  [content]="platform resources content"
  [book]="platform resources content book"
  [view]="platform resources content view"
  [tools]="platform resources content view book tools"
  [shell]="platform resources content view book shell"
  [index]="platform resources content view book shell index"
  [search]="platform resources content view book shell search"
  [output]="platform resources content view book shell output"
)
libs_of() {  # the qm_ libraries a folder may link
  local names=""
  for layer in $1; do names+=" qm_${layer} qm_${layer}_qt"; done
  [[ " $1 " == *" platform "* ]] && names+=" qm_platform qm_platform_qt"
  [[ " $1 " == *" tools "* ]] && names+=" qm_bookc"
  echo "$names"
}

status=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  ok=" ${allowed[$folder]} "
  while IFS=: read -r file line target; do
    top=${target%%/*}
    [ -d "$top" ] || continue            # a system or generated header
    if [[ "$ok" != *" $top "* ]]; then
      echo "$file:$line: $folder/ may not include $target"
      status=1
    fi
  done < <(grep -rnoE '^#include "[a-z_]+/[^"]+"' --include='*.h' --include='*.cpp' --include='*.xpm' "$folder" \
             | sed -E 's/#include "([^"]+)"/\1/')
  permitted=" $(libs_of "${allowed[$folder]}") "
  while IFS=: read -r file line lib; do
    if [[ "$permitted" != *" $lib "* ]]; then
      echo "$file:$line: $folder/ may not link $lib"
      status=1
    fi
  done < <(grep -rnoE '\bqm_[a-z_]+\b' --include=CMakeLists.txt "$folder" \
             | grep -vE ':(qm_folder_libraries|qm_add_[a-z_]+)$' || true)
done
[ "$status" = 0 ] && echo "layers: every include and link points down"
exit "$status"
