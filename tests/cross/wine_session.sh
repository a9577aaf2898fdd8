#!/usr/bin/env bash
# One Wine server for all the cross tests of a run. Debian's wineserver ends as soon as no Windows
# program runs (persistence 0). Without a lasting one, the two test programs that ctest runs at
# once start the server, Wine's boot and its services together at the start of the tests, and
# again whenever no Windows program ran for a moment; a program that starts while the server
# stops must wait for it and start the next one, and the services a program starts keep its
# standard streams (a test's output file) open. A server that is up, with its services, before
# the first test and stays until the last one is done takes all that out of the tests, and its
# own messages (Wine's are off in the tests) land in the log.
# It serves the prefix in the build tree, like the start scripts.
#
# usage: wine_session.sh start WINESERVER PROGRAM LOG
#          ends a server an interrupted run left, starts the lasting one and PROGRAM --version in
#          it, and shows the version. Wine's messages (setting up the prefix at the first start,
#          slowly and saying so) go to LOG, next to it version.txt.
#        wine_session.sh stop WINESERVER
#          ends the server and every Windows program still running in it.
set -euo pipefail
action=$1
wineserver=$2

# Ends the prefix's server, if one runs, and waits until it is gone.
stop_server() {
  if "$wineserver" -k 2>/dev/null; then
    "$wineserver" -w
  fi
}

case $action in
  start)
    program=$3
    log=$4
    version=$(dirname "$log")/version.txt
    # The program's output, and that of the Windows services a first start leaves running, go to
    # files: those services would hold the test's output open.
    run_program() {
      if ! "$program" --version </dev/null >"$version" 2>>"$log"; then
        echo "$program --version failed; Wine said:"
        cat "$log"
        exit 1
      fi
    }
    stop_server
    mkdir -p "$(dirname "$log")"
    : >"$log"
    # A server needs the prefix; the first start of Wine sets it up, with a server of its own that
    # ends with it.
    run_program
    "$wineserver" -w
    "$wineserver" -p </dev/null >/dev/null 2>>"$log"
    # Wine's own programs start with the first Windows program of a server and stay with it.
    run_program
    cat "$version"
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "usage: $0 start WINESERVER PROGRAM LOG | stop WINESERVER" >&2
    exit 2
    ;;
esac
