#!/bin/sh
# Installs the Debian packages given that are not installed yet (as root, non-interactive).
missing=""
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the package manager's lock: wait for it (up to ten minutes).
LOCK_WAIT="-o DPkg::Lock::Timeout=600"
$SUDO apt-get $LOCK_WAIT update -qq &&
  $SUDO apt-get $LOCK_WAIT install -y -qq --no-install-recommends $missing
