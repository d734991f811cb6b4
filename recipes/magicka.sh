#!/bin/sh
# Magicka starts this with the node number ($1) and the socket ($2).
cd /bbs/doors/veltrin && exec /usr/bin/veltrin --charset auto "/bbs/magicka/node$1/door.sys"
