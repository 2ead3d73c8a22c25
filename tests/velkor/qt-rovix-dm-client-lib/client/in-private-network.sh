#!/bin/sh
# Runs a test program in a private network namespace of its own, when the
# system allows one: its loopback interface is up, 10.77.0.1 is a second
# address of this "computer", and every address of 10.77.1.0/24 is reachable
# on it without being one of the computer's (a host elsewhere, as seen from
# here). Tests that need this read ROVIX_PRIVATE_NETWORK=1 and skip without
# it (fail, under CI=true); the fixed device-manager port is then free too.
set -eu
if [ "${ROVIX_PRIVATE_NETWORK:-}" = "1" ]; then
  ip link set lo up
  ip addr add 10.77.0.1/32 dev lo
  ip route add local 10.77.1.0/24 dev lo
  exec "$@"
fi
if unshare -rn true 2>/dev/null; then
  ROVIX_PRIVATE_NETWORK=1 exec unshare -rn "$0" "$@"
fi
echo "in-private-network: no private network namespace here; running as is" >&2
exec "$@"
