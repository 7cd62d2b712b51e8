#!/bin/bash
# Checks the includes of every C and C++ source against the layer table of
# docs/ARCHITECTURE.md (section "Layers", the table's only source): a file may include its own
# folder and what its folder's row (and a row naming the file itself) allows, and POSIX headers
# only where its row says "yes". A header in an internal/ folder is for its own folder and that
# folder's tests (tests/<folder>/); anywhere else a row must name the header itself (a row that
# allows its folder, or anything, does not). Prints each include the table does not allow, and
# each source in a folder without a row, and fails; on success prints one line.
# Usage: tools/check-layers.sh [root]   (default: this repository)
set -euo pipefail
here=${BASH_SOURCE%/*}
[ "$here" != "$BASH_SOURCE" ] || here=.
source "$here/sources.sh"
cd "${1:-$here/..}"
root=$PWD
doc=$root/docs/ARCHITECTURE.md
if [ ! -f "$doc" ]; then
  echo "check-layers: no docs/ARCHITECTURE.md under $root" >&2
  exit 2
fi
source_files
printf -v list '%s\n' "${files[@]}"
# The shell becomes the awk (exec).
exec awk -v doc="$doc" '
    # The backticked names of a text, into list[1..n]; returns n.
    function names(text, list,   n) {
      n = 0
      while (match(text, /`[^`]+`/)) {
        list[++n] = substr(text, RSTART + 1, RLENGTH - 2)
        text = substr(text, RSTART + RLENGTH)
      }
      return n
    }
    # The regular expression of a table name: "<name>" is any one folder, "*" any text.
    function pattern(name,   out) {
      out = name
      gsub(/\./, "[.]", out)
      gsub(/\*/, ".*", out)
      gsub(/<[a-z]+>/, "[^/]+", out)
      return out
    }
    function trim(text) {
      sub(/^[ \t]+/, "", text)
      sub(/[ \t]+$/, "", text)
      return text
    }
    BEGIN {
      section = 0
      while ((getline line < doc) > 0) {
        if (line ~ /^## /) section = (line ~ /^## Layers[ \t]*$/)
        if (!section) continue
        if (line ~ /^POSIX headers:/) {
          n = names(line, list)
          for (i = 1; i <= n; i++) posix[++posixCount] = "^" pattern(substr(list[i], 2, length(list[i]) - 2)) "$"
          continue
        }
        if (line !~ /^\| *`/) continue
        split(line, cell, "|")
        n = names(cell[2], list)
        allowed = trim(cell[4])
        for (i = 1; i <= n; i++) {
          row[++rows] = list[i]
          rowAllows[rows] = allowed
          rowPosix[rows] = (trim(cell[5]) == "yes")
        }
      }
      close(doc)
      if (rows == 0 || posixCount == 0) {
        print "check-layers: no layer table or POSIX header list under \"## Layers\" in " doc
        bad = 1
        exit
      }
    }
    $0 == "" { next }
    {
      file = $0
      folder = 0
      own = ""
      extra = ""
      for (r = 1; r <= rows; r++) {
        name = row[r]
        if (name !~ /\/$/) {
          if (name == file) extra = rowAllows[r]
          continue
        }
        if (match(file, "^" pattern(name)) && RLENGTH > length(own)) {
          folder = r
          own = substr(file, 1, RLENGTH)
        }
      }
      if (!folder) {
        print file ": its folder has no row in the layer table of docs/ARCHITECTURE.md"
        bad = 1
        next
      }
      anything = (rowAllows[folder] ~ /^anything/)
      n = names(rowAllows[folder] " " extra, allow)
      lineNo = 0
      while ((getline text < file) > 0) {
        lineNo++
        if (text !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
        quoted = (text ~ /^[ \t]*#[ \t]*include[ \t]*"/)
        target = text
        sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", target)
        sub(/[>"].*$/, "", target)
        if (!quoted) {
          if (rowPosix[folder]) continue
          for (i = 1; i <= posixCount; i++) {
            if (target ~ posix[i]) {
              print file ":" lineNo ": <" target "> is a POSIX header, kept to the folders marked for them"
              bad = 1
            }
          }
          continue
        }
        if (match(target, /\/internal\//)) {
          owner = substr(target, 1, RSTART)
          if (index(file, owner) == 1 || index(file, "tests/" owner) == 1) continue
          named = 0
          for (i = 1; i <= n && !named; i++) named = (allow[i] == target)
          if (!named) {
            print file ":" lineNo ": \"" target "\" is internal to " owner " and no row names it for this file"
            bad = 1
          }
          continue
        }
        if (anything || index(target, own) == 1) continue
        ok = 0
        for (i = 1; i <= n && !ok; i++) {
          if (allow[i] ~ /\.[a-z]+$/) ok = (target == allow[i])
          else ok = (index(target, allow[i] "/") == 1)
        }
        if (!ok) {
          print file ":" lineNo ": " row[folder] " may not include \"" target "\""
          bad = 1
        }
      }
      close(file)
      checked++
    }
    END {
      if (bad) {
        print "check-layers: includes that the layer table of docs/ARCHITECTURE.md does not allow"
        exit 1
      }
      print "check-layers: " checked " files follow the layer table"
    }' <<<"${list%$'\n'}"
