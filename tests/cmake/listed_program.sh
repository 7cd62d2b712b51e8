#!/bin/sh
# The test program of test_suites_test.sh: with --gtest_list_tests, the listing of one suite of 13
# cases and small suites around it; otherwise one line naming its working directory's name and the
# variables it was run with, and it fails unless a sharded suite's shard has them as GoogleTest
# reads them.
if [ "${1:-}" = --gtest_list_tests ]; then
  printf 'Small1.\n  A\n  B\nSmall2.\n  A\n  B\n  C\nSlow.\n  A\n  B\nSmall3.\n  A\nSlower.\n  A\n  B\n  C\n'
  printf 'Suite.\n'
  i=1
  while [ $i -le 13 ]; do
    printf '  Case%d\n' $i
    i=$((i + 1))
  done
  printf 'Small4.\n  Case1\n  Case2\n  Case3\n  Case4\n  Case5\n  Case6\n  Case7\n  Case8\n'
  printf 'Small5.\n  Case1\n  Case2\n  Case3\n  Case4\n  Case5\n'
  exit 0
fi
echo "run: $1 in=${PWD##*/} TZ=${TZ-unset} shards=${GTEST_TOTAL_SHARDS-unset} index=${GTEST_SHARD_INDEX-unset}"
case $1 in
  --gtest_filter=Suite.* | --gtest_filter=Slower.*) ;;
  *) exit 0 ;;
esac
case ${GTEST_TOTAL_SHARDS-}:${GTEST_SHARD_INDEX-} in
  :* | *: | *[!0-9:]* | *:*:*) exit 1 ;;
esac
