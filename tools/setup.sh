# Sourced by ./play, ./check and tools/tidy, with $root set to the top of the source tree.

# install_packages [EXTRA...]
install_packages() {
  local packages missing=() installed
  read -r -d '' -a packages < <(grep -v '^#' "$root/tools/packages.txt") || true
  packages+=("$@")

  if ! grep -qx 'VERSION_CODENAME=bookworm' /etc/os-release 2>/dev/null; then
    [ -f "$root/build/build.ninja" ] && return
    echo "Packages are installed automatically on Debian 12 only. On this system, install the" >&2
    echo "equivalents of those in tools/packages.txt and run 'cmake --preset release' once." >&2
    exit 1
  fi

  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
  for package in "${packages[@]}"; do
    grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return

  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "There is no sudo. As root, run: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Installing ${missing[*]}" >&2
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
build() {
  local preset=$1 folder=$root/$2
  shift 2
  [ -f "$folder/build.ninja" ] || cmake -S "$root" --preset "$preset" >&2
  ninja -C "$folder" "$@" >&2
}
