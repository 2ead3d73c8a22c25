#!/bin/sh
# Runs a test program beside a DNS-SD responder of its own: a private
# network namespace (only a loopback interface, so nothing it announces can
# be seen by any other responder, nor reach beyond this machine), a private
# process namespace (the responder ends with the test, whatever happens),
# and inside them the D-Bus system bus and avahi-daemon of
# scripts/test-services with their own state folder. The test may stop and
# start the daemon through ROVIX_TEST_SERVICES ("stop-avahi", "start").
# Every address of 10.99.0.0/24 is reachable there without being one of
# the namespace's own: a host elsewhere, as seen from the test.
#
# Without the rights for the namespaces (root: avahi-daemon hands its
# runtime folder to its own user), or when the responder does not start,
# the program runs with ROVIX_PRIVATE_AVAHI_MISSING set to the reason, and
# its tests skip with it; in CI (CI=true) they fail with it instead, and a
# responder that does not start fails the run, as for the other DNS-SD tests.
set -eu
SERVICES="$(cd "$(dirname "$0")/../../../scripts" && pwd)/test-services"

if [ "${ROVIX_PRIVATE_AVAHI:-}" = "1" ]; then
  ip link set lo up multicast on
  ip route add local 10.99.0.0/24 dev lo
  ROVIX_TEST_STATE="$(mktemp -d /tmp/rovix-private-avahi.XXXXXX)"
  export ROVIX_TEST_STATE
  status=0
  if exports="$("$SERVICES" start)" && echo "$exports" | grep -q DBUS_SYSTEM_BUS_ADDRESS; then
    eval "$exports"
    ROVIX_TEST_SERVICES="$SERVICES" "$@" || status=$?
  elif [ "${CI:-}" = "true" ]; then
    echo "with-private-avahi: the private avahi-daemon did not start (its log is above)" >&2
    status=1
  else
    ROVIX_PRIVATE_AVAHI_MISSING="the private avahi-daemon did not start (its log is above)" "$@" || status=$?
  fi
  "$SERVICES" stop || true
  rm -rf "$ROVIX_TEST_STATE"
  exit "$status"
fi

if [ "$(id -u)" != 0 ]; then
  ROVIX_PRIVATE_AVAHI_MISSING="a private avahi-daemon needs root (it hands its runtime folder to its own user)" \
    exec "$@"
fi
if ! unshare --net --pid --fork --mount-proc --kill-child true 2>/dev/null; then
  ROVIX_PRIVATE_AVAHI_MISSING="no private network and process namespaces here (unshare --net --pid failed)" \
    exec "$@"
fi
ROVIX_PRIVATE_AVAHI=1 exec unshare --net --pid --fork --mount-proc --kill-child "$0" "$@"
