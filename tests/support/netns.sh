#!/bin/sh
# Runs a command in a network namespace of its own whose only interface is
# loopback, up: a launcher started there has 127.0.0.1:8753 and the fallback
# ports to itself, so the suites that start one run side by side. Needs the
# right to make a namespace (root; CI runs as root).
exec unshare --net -- sh -c 'ip link set lo up && exec "$@"' netns "$@"
