#!/usr/bin/env bash
# Checks that the code points down the layers only. The layers are the folders
# the root CMakeLists.txt adds, lowest first; a folder may include and link only
# itself and the folders before it. Besides:
# - no include climbs with "../";
# - controls/, tools/ and utility/ include and link nothing of the console, and
#   no program code includes anything of tests/;
# - a feature folder of the console includes another feature folder only where
#   the list below allows it.
# check-layers.sh [source root, default: this checkout]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The console's feature folders, and the includes between them the code may make
# (from -> to). Every other include between two of them fails.
features=(phonebook contacts ldap booksearch window service commands bookeditor blf toolbar setup)
allowed_features=(
  "contacts phonebook"    # the contacts write result rows and implement the other-book interface
  "ldap phonebook"        # so does the directory search
  "booksearch phonebook"  # the search over the book in use lists the own book
  "bookeditor phonebook"  # the entry editor reads and writes the own book
  "bookeditor booksearch" # and opens for the search, through EntryEditor
  "service window"     # about window, support mail and calendar lookup hang on the main window
  "commands window"    # the commands act on the main window and reach its companions through its interfaces
  "commands service"   # the mail commands send through the support mail
  "blf window"         # the BLF pages hang on the main window and answer its key-editor and port-list interfaces
  "blf commands"       # the BLF key menu gives its telephone-system commands
  "toolbar window"     # the toolbar acts through the main window's commands
  "toolbar blf"        # the companion windows load, show and unload the BLF pages and the port-list window
  "setup window"       # the settings dialog reapplies settings to the main window
)

bad=0
fail() { echo "$*"; bad=1; }

# The layers in the order of the root CMakeLists.txt.
mapfile -t layers < <(sed -nE 's/^add_subdirectory\(([a-z]+(\/[a-z]+)?)\).*/\1/p' CMakeLists.txt |
  grep -E '^(platform|utility|controls|console|tools)(/|$)')
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

# The layer a path lies in, into $found ("" when none).
layer_of() {
  found=
  local l
  for l in "${layers[@]}"; do
    [[ $1 == "$l" || $1 == "$l"/* ]] && { found=$l; return; }
  done
}

is_feature() { [[ $1 == console/* && " ${features[*]} " == *" ${1#console/} "* ]]; }
feature_allowed() { [[ " ${allowed_features[*]/%/,} " == *" ${1#console/} ${2#console/},"* ]]; }
is_program_side() { [[ $1 == controls/* || $1 == tools/* || $1 == utility ]]; }

# Every folder with a build file is a layer.
for d in platform/*/ controls/*/ console/*/ tools/*/; do
  d=${d%/}
  [ -f "$d/CMakeLists.txt" ] || continue
  [ -n "${rank[$d]+x}" ] || fail "$d is not in the list of layers (root CMakeLists.txt)"
done

# No include climbs out of its folder.
while IFS= read -r line; do
  fail "$line  (no \"../\" includes: name the file from the source root)"
done < <(grep -rnE --include='*.h' --include='*.cpp' '#include[[:space:]]*[<"][^">]*\.\./' \
  platform utility controls console tools tests bench fuzz 2>/dev/null || true)

# Includes: each file's layer against the layer of what it includes.
dirs=()
for l in "${layers[@]}"; do [ -d "$l" ] && dirs+=("$l"); done
while IFS= read -r line; do
  [[ $line =~ \#include[[:space:]]*\"([^\"]+)\" ]] || continue
  path=${BASH_REMATCH[1]}
  layer_of "${line%%:*}"; from=$found
  [ -n "$from" ] || continue
  if [[ $path == tests/* ]]; then
    fail "$line  ($from may not include tests/)"
    continue
  fi
  layer_of "$path"; to=$found
  [ -n "$to" ] && [ "$to" != "$from" ] || continue
  if is_program_side "$from" && [[ $to == console/* ]]; then
    fail "$line  ($from may not include the console)"
  elif (( rank[$to] > rank[$from] )); then
    fail "$line  ($from may not include $to, which lies above it)"
  elif is_feature "$from" && is_feature "$to" && ! feature_allowed "$from" "$to"; then
    fail "$line  ($from may not include the feature folder $to: not in the allowed list)"
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '#include[[:space:]]*"[a-z]+/' "${dirs[@]}" || true)

# Link edges: the targets each layer's build file makes ("D folder target"), then
# what each target links ("L folder target dependency...").
files=()
for l in "${layers[@]}"; do [ -f "$l/CMakeLists.txt" ] && files+=("$l/CMakeLists.txt"); done
edges=$(awk '
  function flush(   rest, call, n, w, i, out) {
    if (dir == "") return
    rest = buf
    while (match(rest, /add_(library|executable)\([A-Za-z0-9_.-]+/)) {
      call = substr(rest, RSTART, RLENGTH); sub(/^[^(]*\(/, "", call)
      print "D", dir, call
      rest = substr(rest, RSTART + RLENGTH)
    }
    rest = buf
    while (match(rest, /target_link_libraries\([^)]*\)/)) {
      call = substr(rest, RSTART + 22, RLENGTH - 23)
      n = split(call, w, /[ \t]+/); out = ""
      for (i = 1; i <= n; i++) if (w[i] != "") out = out " " w[i]
      print "L", dir out
      rest = substr(rest, RSTART + RLENGTH)
    }
  }
  FNR == 1 { flush(); buf = ""; dir = FILENAME; sub(/\/CMakeLists\.txt$/, "", dir) }
  { sub(/#.*/, ""); buf = buf " " $0 }
  END { flush() }' "${files[@]}")
declare -A owner
while read -r kind dir target; do
  [ "$kind" = D ] && owner[$target]=$dir
done <<<"$edges"
while read -r kind from target deps; do
  [ "$kind" = L ] || continue
  for dep in $deps; do
    to=${owner[$dep]:-}
    [ -n "$to" ] && [ "$to" != "$from" ] || continue
    if is_program_side "$from" && [[ $to == console/* ]]; then
      fail "$from/CMakeLists.txt: $target links $dep  ($from may not link the console)"
    elif (( rank[$to] > rank[$from] )); then
      fail "$from/CMakeLists.txt: $target links $dep  (a link edge up to $to)"
    fi
  done
done <<<"$edges"
exit $bad
