#!/bin/sh
# Mystic starts this with the node number ($1).
cd /bbs/doors/veltrin && exec /usr/bin/veltrin "/mystic/temp$1/door32.sys"
