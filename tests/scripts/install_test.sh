#!/usr/bin/env bash
# The game installed as a Linux game is: cmake --install into a scratch prefix lays out the
# binary, its files, the menu entry, the AppStream data, the icons, the manual page and the
# licence, each as the desktop's own checkers want them; the installed binary plays from its
# own files, still does once the prefix is moved, and refuses to play once they are gone; the
# Debian package holds the same tree under /usr, depends on the libraries the binary links,
# and its binary plays too.
#   install_test.sh BUILD_FOLDER
set -uo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

p="$tmp/prefix"
cmake --install "$build" --prefix "$p" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
[[ -x "$p/bin/merge-idle" ]] || fail "no binary in bin/"
[[ -f "$p/share/merge-idle/config/main_scene.json" ]] || fail "no assets in share/merge-idle"
[[ -s "$p/share/doc/merge-idle/LICENSE" ]] || fail "no licence"
version="$("$p/bin/merge-idle" --version)" || fail "--version ends with $?"
[[ "$version" =~ ^merge-idle\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version says '$version'"

desktop=("$p"/share/applications/*.desktop)
[[ ${#desktop[@]} -eq 1 && -f "${desktop[0]}" ]] || fail "not one .desktop entry: ${desktop[*]}"
id="$(basename "${desktop[0]}" .desktop)"
out="$(desktop-file-validate "${desktop[0]}" 2>&1)" || fail "desktop-file-validate: $out"
grep -qx "Exec=merge-idle" "${desktop[0]}" || fail "the entry does not start merge-idle"
grep -qx "Icon=$id" "${desktop[0]}" || fail "the entry's icon is not $id"

metainfo="$p/share/metainfo/$id.metainfo.xml"
out="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || fail "appstreamcli validate: $out"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "no launchable $id.desktop"
grep -q "<screenshot" "$metainfo" || fail "no screenshot in the metainfo"
grep -q "<release version=\"${version#merge-idle }\"" "$metainfo" || fail "no release of version ${version#merge-idle }"

sizes=0
for icon in "$p"/share/icons/hicolor/*/apps/"$id".png; do
  folder="$(basename "$(dirname "$(dirname "$icon")")")"
  [[ "$(png_size "$icon")" == "$folder" ]] || fail "$icon is $(png_size "$icon"), not $folder"
  sizes=$((sizes + 1))
done
[[ $sizes -ge 5 ]] || fail "the icon comes at $sizes sizes"
# The drawn icon is a coin on a tile, not a blank: far more than a handful of bytes at 256.
[[ $(stat -c %s "$p/share/icons/hicolor/256x256/apps/$id.png") -gt 10000 ]] || fail "the 256 px icon is near empty"

man="$p/share/man/man6/merge-idle.6.gz"
if [[ -f "$man" ]]; then
  warnings="$(zcat "$man" | groff -man -ww -z 2>&1)"
  [[ -z "$warnings" ]] || fail "the manual page has roff warnings: $warnings"
  page="$(zcat "$man" | sed 's/\\-/-/g')"
  for flag in $("$p/bin/merge-idle" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
    grep -qF -- "$flag" <<<"$page" || fail "the manual page does not explain $flag"
  done
else
  fail "no manual page merge-idle.6"
fi

# The installed binary plays from its own files, wherever the prefix is moved.
run() { "$1" --headless --frames 60 --data-dir "$tmp/data" 2>"$tmp/err"; }
run "$p/bin/merge-idle" || fail "the installed game ends with $?: $(cat "$tmp/err")"
grep -qF "assets from installed beside the binary: $p/share/merge-idle" "$tmp/err" ||
  fail "the installed game does not play from its own files: $(cat "$tmp/err")"
mv "$p" "$tmp/moved"
run "$tmp/moved/bin/merge-idle" || fail "the moved game ends with $?: $(cat "$tmp/err")"
rm -rf "$tmp/moved/share/merge-idle"
run "$tmp/moved/bin/merge-idle"
code=$?
[[ $code -eq 66 ]] || fail "without its files the game ends with $code, not 66"
grep -qF "$tmp/moved/share/merge-idle" "$tmp/err" || fail "the refusal does not name the folder: $(cat "$tmp/err")"

# The Debian package.
cpack --config "$build/CPackConfig.cmake" -B "$tmp/package" >/dev/null || fail "cpack"
debs=("$tmp"/package/merge-idle_*.deb)
if [[ -f "${debs[0]}" ]]; then
  depends="$(dpkg-deb -f "${debs[0]}" Depends)"
  for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 liborcus-0.17-0 libfreexl1 libcurl4 fonts-noto-color-emoji; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package: $depends"
  done
  contents="$(dpkg-deb -c "${debs[0]}")"
  for file in ./usr/bin/merge-idle ./usr/share/merge-idle/config/main_scene.json "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/icons/hicolor/48x48/apps/$id.png" \
    ./usr/share/man/man6/merge-idle.6.gz ./usr/share/doc/merge-idle/LICENSE; do
    grep -qE " $file$" <<<"$contents" || fail "the package lacks $file"
  done
  dpkg-deb -x "${debs[0]}" "$tmp/root"
  run "$tmp/root/usr/bin/merge-idle" || fail "the packaged game ends with $?: $(cat "$tmp/err")"
else
  fail "cpack made no merge-idle .deb"
fi

[[ $failures -eq 0 ]] && echo "install: every check holds"
