#!/bin/bash
# Checks the mechanical half of the edition rule of docs/ARCHITECTURE.md (section "Two
# editions") in every C and C++ source that names QV_EDITION_V1:
#   - no #if on QV_EDITION_V1 whose branches define one function twice (known by its name, so two
#     overloads count as one): its body is written once with a constexpr switch, or each
#     edition's goes to a .v1.cpp/.base.cpp pair;
#   - no access label inside such a block: a block opened in a class ends before the class's
#     next public:, protected: or private: (a whole class inside a block is one edition's).
# The other half, one block per documented group of declarations, is the reviewer's. Prints each
# block that breaks the rule and fails; on success prints one line.
# Usage: tools/check-editions.sh [root]   (default: this repository)
set -euo pipefail
here=${BASH_SOURCE%/*}
[ "$here" != "$BASH_SOURCE" ] || here=.
source "$here/sources.sh"
cd "${1:-$here/..}"
source_files
# The files that name the switch, in the order given (/dev/null: grep reads no input when there is
# no file); the verdict is awk's, which the shell becomes (exec), grep writing into it.
exec awk '
    # The code of a line without its comments and the contents of its literals; a block comment
    # or raw string left open carries over to the next line (inComment, rawEnd).
    function code(line,   out, rest, c, end) {
      out = ""
      rest = line
      while (rest != "") {
        if (inComment) {
          end = index(rest, "*/")
          if (!end) return out
          inComment = 0
          rest = substr(rest, end + 2)
          continue
        }
        if (rawEnd != "") {
          end = index(rest, rawEnd)
          if (!end) return out
          rest = substr(rest, end + length(rawEnd))
          rawEnd = ""
          out = out "\"\""
          continue
        }
        if (!match(rest, /["\047\/]/)) return out rest
        c = substr(rest, RSTART, 1)
        out = out substr(rest, 1, RSTART - 1)
        rest = substr(rest, RSTART)
        if (c == "/") {
          if (substr(rest, 2, 1) == "/") return out
          if (substr(rest, 2, 1) == "*") {
            inComment = 1
            rest = substr(rest, 3)
            out = out " "
            continue
          }
          out = out c
          rest = substr(rest, 2)
          continue
        }
        # A raw string: R"delimiter( ... )delimiter", the R not ending an identifier.
        if (c == "\"" && out ~ /(^|[^A-Za-z0-9_])(u8|u|U|L)?R$/ && match(rest, /^"[^ ()\\]*\(/)) {
          rawEnd = ")" substr(rest, 2, RLENGTH - 2) "\""
          rest = substr(rest, RLENGTH + 1)
          continue
        }
        # A digit separator (1\0470000) is no character literal.
        if (c == "\047" && out ~ /(^|[^A-Za-z0-9_])[0-9][0-9A-Fa-fxXbB\047]*$/) {
          out = out c
          rest = substr(rest, 2)
          continue
        }
        # A string or character literal: its contents dropped, escapes skipped.
        rest = substr(rest, 2)
        while (rest != "" && substr(rest, 1, 1) != c) {
          rest = substr(rest, (substr(rest, 1, 1) == "\\") ? 3 : 2)
        }
        rest = substr(rest, 2)
        out = out c c
      }
      return out
    }
    # Whether the text before a "{" heads a function body: it ends with a parameter list (and
    # qualifiers, a trailing return type or a member initialiser list) and is no control
    # statement or lambda.
    function definesFunction(head) {
      sub(/^[ \t]+/, "", head)
      if (head ~ /^(if|else|for|while|switch|catch|do|return)([^A-Za-z0-9_]|$)/) return 0
      if (head ~ /\][ \t]*(\(|$|mutable|->)/) return 0
      return head ~ /\)[ \t]*((const|noexcept|override|final|volatile|&|&&)[ \t]*)*(->[^;]*)?$/
    }
    # The function a head defines: its name as written (qualified in a source), and for a macro
    # that defines one (TEST(Suite, Name)) its arguments too.
    function nameOf(head,   name) {
      if (!match(head, /[A-Za-z_~][A-Za-z0-9_:~]*[ \t]*\(/)) return head
      name = substr(head, RSTART, RLENGTH - 1)
      head = substr(head, RSTART + RLENGTH - 1)
      sub(/[ \t]+$/, "", name)
      if (name ~ /^[A-Z_][A-Z0-9_]*$/ && match(head, /^\([^()]*\)/)) name = name substr(head, 1, RLENGTH)
      gsub(/[ \t]+/, " ", name)
      return name
    }
    function report(text) {
      print text
      bad = 1
    }
    # The preprocessor lines that open, switch and close conditional blocks. Each open block:
    # whether it tests the edition, its line, the brace depth and statement head at its start,
    # the depth at the end of its first branch, the functions its current and its earlier
    # branches define (each name between two SUBSEP), and the first defined in two branches.
    function directive(text, file, lineNo) {
      if (text ~ /^[ \t]*#[ \t]*if/) {
        ++top
        edition[top] = (text ~ /QV_EDITION_V1/)
        openLine[top] = lineNo
        openDepth[top] = depth
        openHead[top] = head
        firstEnd[top] = -1
        defined[top] = SUBSEP
        definedBefore[top] = SUBSEP
        twice[top] = ""
        return
      }
      if (top == 0) return
      if (text ~ /^[ \t]*#[ \t]*(else|elif)/) {
        definedBefore[top] = definedBefore[top] defined[top]
        defined[top] = SUBSEP
        if (firstEnd[top] < 0) firstEnd[top] = depth
        depth = openDepth[top]
        head = openHead[top]
        return
      }
      if (text ~ /^[ \t]*#[ \t]*endif/) {
        if (edition[top] && twice[top] != "") {
          report(file ":" openLine[top] ": the edition block defines " twice[top] " in two branches;" \
                 " write one body (with a constexpr switch) or a .v1.cpp/.base.cpp pair")
        }
        if (firstEnd[top] >= 0) depth = firstEnd[top]
        top--
      }
    }
    # A function defined: noted in every edition block around it.
    function define(name,   i) {
      for (i = top; i > 0; i--) {
        if (!edition[i]) continue
        if (twice[i] == "" && index(definedBefore[i], SUBSEP name SUBSEP)) twice[i] = name
        defined[i] = defined[i] name SUBSEP
      }
    }
    {
      file = $0
      depth = 0
      top = 0
      head = ""
      inComment = 0
      rawEnd = ""
      continued = 0
      lineNo = 0
      while ((getline line < file) > 0) {
        lineNo++
        if (continued) {
          continued = (line ~ /\\$/)
          continue
        }
        if (!inComment && rawEnd == "" && line ~ /^[ \t]*#/) {
          continued = (line ~ /\\$/)
          directive(code(line), file, lineNo)
          continue
        }
        text = code(line)
        if (text ~ /^[ \t]*(public|protected|private)([ \t]+[A-Za-z_]+)?[ \t]*:([^:]|$)/) {
          for (i = top; i > 0; i--) {
            if (edition[i] && openDepth[i] == depth && depth > 0) {
              report(file ":" lineNo ": an access label inside the edition block opened at line " openLine[i] \
                     "; end the block before the label and open another after it")
            }
          }
        }
        while (match(text, /[{};]/)) {
          c = substr(text, RSTART, 1)
          head = head substr(text, 1, RSTART - 1)
          text = substr(text, RSTART + 1)
          if (c == "{") {
            if (definesFunction(head)) define(nameOf(head))
            depth++
          } else if (c == "}") {
            depth--
          }
          head = ""
        }
        head = head " " text
      }
      close(file)
      checked++
    }
    END {
      if (bad) {
        print "check-editions: edition blocks that break the rule of docs/ARCHITECTURE.md (\"Two editions\")"
        exit 1
      }
      print "check-editions: " checked + 0 " files follow the edition rule"
    }' < <(exec grep -l -e QV_EDITION_V1 -- "${files[@]}" /dev/null)
