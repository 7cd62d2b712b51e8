# Sourced by the checks of the sources (check-layers.sh, check-editions.sh). source_files fills the
# array files with the C and C++ sources and headers under the current folder, as paths relative
# to it in byte order; .git and every file or folder whose name starts with "build" (the build
# trees) are left out, and links are not followed. Bash's own globbing: it starts no process.
source_files() {
  local LC_ALL=C top path
  files=()
  shopt -s globstar dotglob nullglob
  for top in *; do
    case $top in .git | build*) continue ;; esac
    if [ -d "$top" ] && [ ! -L "$top" ]; then set -- "$top"/**; else set -- "$top"; fi
    for path; do
      case /$path in */.git/* | */build*) continue ;; esac
      case $path in
        *.h | *.hpp | *.c | *.cc | *.cpp | *.inc) [ -f "$path" ] && [ ! -L "$path" ] && files+=("$path") ;;
      esac
    done
  done
}
