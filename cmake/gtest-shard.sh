#!/bin/sh
# Runs one shard of a test program: gtest-shard.sh <entry name> <program> [arguments].
# When GTEST_OUTPUT names a folder, GoogleTest names its report after the
# program, so the shards of one program would write over one another's
# report; each shard writes a report named after its own entry instead.
entry=$1
shift
case "${GTEST_OUTPUT:-}" in
  xml:*/) GTEST_OUTPUT="${GTEST_OUTPUT}${entry}.xml"; export GTEST_OUTPUT ;;
esac
exec "$@"
