#!/usr/bin/env bash
# Builds the Debian package from a build folder into a temporary folder and
# checks what it holds: exactly the files users need, a desktop entry that
# starts the editor where its table is, and the libraries and fonts it runs on.
# Usage: check-package.sh BUILD_FOLDER SOURCE_FOLDER WITH_EDITOR(0|1)
set -euo pipefail

build=$1
source=$2
with_editor=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
debs=("$work"/tasquelo_*.deb)
if ((${#debs[@]} != 1)) || [[ ! -f ${debs[0]} ]]; then
  fail "expected one tasquelo_*.deb, found: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

# The files (not folders) in the package, as ./usr/... paths.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/files"

expected=(
  ./usr/bin/tasquelo-readings
  ./usr/share/man/man1/tasquelo-readings.1.gz
  ./usr/share/man/ja/man1/tasquelo-readings.1.gz
)
if [[ $with_editor == 1 ]]; then
  expected+=(
    ./usr/bin/tasquelo
    ./usr/share/applications/tasquelo.desktop
    ./usr/share/icons/hicolor/scalable/apps/tasquelo.svg
    ./usr/share/man/man1/tasquelo.1.gz
    ./usr/share/man/ja/man1/tasquelo.1.gz
  )
fi
for doc in README.ja.md docs/table-guide.md docs/screenshot.png; do
  [[ -f $source/$doc ]] && expected+=("./usr/share/doc/tasquelo/$doc")
done
[[ -f $source/table.txt ]] && expected+=(./usr/share/tasquelo/table.txt)
for table in "$source"/tables/*.txt; do
  [[ -f $table ]] && expected+=("./usr/share/tasquelo/tables/$(basename "$table")")
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
if ! diff -u "$work/expected" "$work/files"; then
  fail "the package's files differ from the expected ones (- expected, + in the package)"
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
required=(libc6 'libstdc\+\+6' 'libicu[0-9]+')
if [[ $with_editor == 1 ]]; then
  required+=(libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n fonts-noto-cjk libqt6svg6)
fi
for package in "${required[@]}"; do
  if ! grep -Eq "(^|, )$package( |,|$)" <<<"$depends"; then
    fail "Depends lacks $package"
  fi
done

if [[ $with_editor == 1 ]]; then
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/tasquelo.desktop >"$work/tasquelo.desktop"
  for line in 'Exec=tasquelo %f' 'Path=/usr/share/tasquelo' 'Icon=tasquelo' 'Name[ja]=' 'Comment[ja]=' 'MimeType=text/plain;'; do
    grep -qF -- "$line" "$work/tasquelo.desktop" || fail "the desktop entry lacks '$line'"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$work/tasquelo.desktop" || fail "desktop-file-validate rejects the desktop entry"
  fi
fi

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checks passed"
