#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing zelto need,
# and only those that are missing. Safe to run again: it does nothing then.
set -euo pipefail

# What the build, the program and the tests use.
packages=(
  build-essential cmake pkg-config libpcre2-dev
  libwxgtk3.2-dev wx3.2-headers wx-common libglib2.0-dev libwxgtk-webview3.2-dev libgtk-3-dev libxi-dev
  libwebkit2gtk-4.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip openbox x11-utils x11-xserver-utils python3-xlib acl dbus-daemon
  adwaita-icon-theme fonts-dejavu-core
  wx3.2-i18n locales
  libhunspell-dev hunspell-ru hunspell-en-us
  desktop-file-utils appstream librsvg2-bin imagemagick python3-debian
  fpc-source-3.2.2 libstdc++-12-dev
  clang libclang-rt-14-dev
)
# Only for the benchmarks, which compare against other programs.
if [ "${ZELTO_BENCH:-0}" = 1 ]; then
  packages+=(geany gedit tidy source-highlight python3-pygments time)
fi

if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi

# One query for all of them: a query per package took seconds on a busy machine.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
declare -A have=()
while read -r status name; do
  if [ "$status" = ii ]; then have[${name%%:*}]=1; fi  # the name may carry the architecture
done <<<"$installed"
missing=()
for p in "${packages[@]}"; do
  [ -n "${have[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The toolkit's Russian captions are tested under ru_RU.UTF-8.
if ! locale -a | grep -qix 'ru_RU\.utf-\?8'; then
  echo "setup: generating the ru_RU.UTF-8 locale" >&2
  if grep -q '^# *ru_RU\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $sudo sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen >/dev/null
fi
