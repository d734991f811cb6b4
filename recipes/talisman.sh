#!/bin/sh
# Talisman starts this with the node number ($1).
cd /bbs/doors/veltrin && exec /usr/bin/veltrin "/bbs/talisman/temp/$1/door32.sys"
