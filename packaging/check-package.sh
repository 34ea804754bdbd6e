#!/usr/bin/env bash
# Builds the Debian package from a build folder into a temporary folder and
# checks what it holds: exactly the files users need, the copyright file and
# changelog Debian asks for, pages whose links lead to files in the package, a
# desktop entry that starts the editor where its table is, the libraries and
# fonts it runs on, programs built with Debian's hardening flags, and (when
# lintian is installed) no lintian error or warning.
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
  ./usr/share/doc/tasquelo/copyright
  ./usr/share/doc/tasquelo/changelog.gz
  ./usr/share/lintian/overrides/tasquelo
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
for doc in README.ja.md docs/table-guide.md docs/screenshot.png docs/study-sheet.png docs/read-mode.png docs/read-mode-zoomed.png; do
  [[ -f $source/$doc ]] && expected+=("./usr/share/doc/tasquelo/$doc")
done
# A link to the copyright file, for the guide's link to the licence.
expected+=(./usr/share/doc/tasquelo/LICENSE)
[[ -f $source/table.txt ]] && expected+=(./usr/share/tasquelo/table.txt)
for table in "$source"/tables/*.txt; do
  [[ -f $table ]] && expected+=("./usr/share/tasquelo/tables/$(basename "$table")")
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
if ! diff -u "$work/expected" "$work/files"; then
  fail "the package's files differ from the expected ones (- expected, + in the package)"
fi

# The copyright file in Debian's machine-readable format, with the MIT
# (Expat) licence; the changelog of this very version.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tasquelo/copyright >"$work/copyright" || true
if ! head -n 1 "$work/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'; then
  fail "the copyright file is not in the machine-readable format"
fi
grep -q '^License: Expat$' "$work/copyright" || fail "the copyright file does not give the MIT (Expat) licence"
version=$(dpkg-deb -f "$deb" Version)
changelog_top=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tasquelo/changelog.gz | gzip -dc | head -n 1) || true
if [[ $changelog_top != "tasquelo ($version) "* ]]; then
  fail "the changelog does not begin with version $version: '$changelog_top'"
fi

# Each entry: a package the field must name, as an alternative or alone.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
required=(libc6 'libstdc\+\+6' 'libicu[0-9]+')
recommended=()
if [[ $with_editor == 1 ]]; then
  # Qt's X11 platform plugin is in libqt6gui6: no qt6-qpa-plugins.
  required+=(libqt6widgets6 libqt6gui6 libqt6core6 qt6-translations-l10n
    'fonts-noto-cjk \| fonts-japanese-gothic' libqt6svg6 libqt6texttospeech6)
  recommended+=(fcitx5-frontend-qt6 qt6-wayland qt6-speech-speechd-plugin speech-dispatcher-espeak-ng)
fi
for package in "${required[@]}"; do
  if ! grep -Eq "(^|, )$package( |,|$)" <<<"$depends"; then
    fail "Depends lacks $package"
  fi
done
for package in "${recommended[@]}"; do
  if ! grep -Eq "(^|, )$package( |,|$)" <<<"$recommends"; then
    fail "Recommends lacks $package"
  fi
done
if grep -q 'qt6-qpa-plugins' <<<"$depends"; then
  fail "Depends names qt6-qpa-plugins, which the editor does not need"
fi

# Debian's hardening: full relro (relro and bindnow) and the stack protector,
# seen in the programs; optimisation and _FORTIFY_SOURCE, seen in how every
# file was compiled (our calls are all checked at compile time, so no
# fortified call shows in the programs).
if grep '"command"' "$build/compile_commands.json" | grep -v -- ' -O[23s] ' | grep -q .; then
  fail "a source file is compiled without optimisation"
fi
if grep '"command"' "$build/compile_commands.json" | grep -v -- '-D_FORTIFY_SOURCE=' | grep -q .; then
  fail "a source file is compiled without -D_FORTIFY_SOURCE"
fi
dpkg-deb -x "$deb" "$work/root"
for program in "$work"/root/usr/bin/*; do
  name=$(basename "$program")
  headers=$(readelf -lW "$program")
  dynamic=$(readelf -dW "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  grep -q 'GNU_RELRO' <<<"$headers" || fail "$name is linked without relro"
  grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$name is linked without bindnow"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name is built without the stack protector"
done

if command -v lintian >/dev/null; then
  # Errors and warnings fail; what we override is explained in
  # packaging/lintian-overrides.
  if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log"
    fail "lintian reports errors or warnings"
  fi
else
  echo "lintian is not installed: not run"
fi

# Every relative link of the shipped pages (images included) leads to a file
# of the package: a guide read from /usr/share/doc must not point at a file
# that only the sources have.
root=$(realpath "$work/root")
while IFS= read -r -d '' page; do
  folder=$(dirname "$page")
  while IFS= read -r link; do
    target=${link%%#*}
    case $target in
    '' | *://* | mailto:*) continue ;;
    esac
    resolved=$(realpath -m "$folder/$target")
    if [[ $resolved != "$root"/* || ! -f $resolved ]]; then
      fail "${page#"$root"} links to $link, which is not in the package"
    fi
  done < <(grep -o '](<*[^)>]*' "$page" | sed 's/^](<*//')
done < <(find "$root/usr/share/doc" -name '*.md' -print0)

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
