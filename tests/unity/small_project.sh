# Sourced by the unity tests after tests/support/checkrun.sh: configure_small <generator>
# configures the small project in $tree into $tree/build as this project is built (batches of
# two, a compile database), with the compilers the main build determined ($known, see
# known_compilers.cmake); the test ends when it does not configure.
configure_small() {
  "$cmake" -S "$tree" -B "$tree/build" -G "$1" -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=2 \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_PROJECT_INCLUDE_BEFORE="$repo/tests/unity/known_compilers.cmake" \
    -DQV_KNOWN_COMPILERS="$known" >"$scratch/configure.out" 2>&1 && return
  echo "FAIL: the small project does not configure:"
  slurp "$scratch/configure.out"
  printf '%s' "$text"
  exit 1
}
