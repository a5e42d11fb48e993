#!/bin/bash
# A stand-in for the Jet reader program in the takeover's tests (JetLeserTest.cpp). FQ_TEST_JETLESER says how it
# fails: "abbruch" killed, "haengen" never answers, "flut" sends rows without end, each at the reading of a table;
# "abbruch-katalog" killed already at the catalogue. Every other reading goes to the real reader
# (FQ_TEST_JETLESER_ECHT).
case "$FQ_TEST_JETLESER:$#" in
  abbruch-katalog:1 | abbruch:2)
    kill -KILL $$
    ;;
  haengen:2)
    exec sleep 3600
    ;;
  flut:2)
    # A table of no name and no columns, then empty rows.
    printf '\x09\x00\x00\x00T\x00\x00\x00\x00\x00\x00\x00\x00'
    while :; do printf '\x01\x00\x00\x00Z%.0s' {1..1000} || exit 0; done
    ;;
esac
exec "$FQ_TEST_JETLESER_ECHT" "$@"
