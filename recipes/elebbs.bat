@echo off
rem EleBBS starts this with the node number (%1).
cd /d C:\bbs\doors\veltrin
veltrin.exe C:\elebbs\node%1\door32.sys
