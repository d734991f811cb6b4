# Installation beyond the programs themselves, and the Debian package.
