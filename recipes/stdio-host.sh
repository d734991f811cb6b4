#!/bin/sh
# The host starts this with the caller on standard input and output and the
# path of its DOOR32.SYS or DOOR.SYS as $1.
cd /bbs/doors/veltrin && exec /usr/bin/veltrin "$1"
