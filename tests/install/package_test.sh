#!/usr/bin/env bash
# What a user installs, checked without installing anything on this machine.
# Usage: package_test.sh <check> <build dir> [package dir]
#   install   `cmake --install` to a scratch prefix lays out the files the README promises
#   build     cpack makes exactly one .deb in the package dir
#   lintian   lintian finds no error, no warning and no missing hardening in that .deb
#   contents  the unpacked .deb: its files, its control fields, the desktop entry's program,
#             the copyright's licences, the program's control-flow protection
#   starts    the game unpacked from the .deb shows its main window on a private Xvfb
set -euo pipefail
check=$1
build=$(realpath "$2")
out=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# same_list <what> <expected…>: stdin, one path a line, is exactly the expected paths.
same_list() {
  local what=$1; shift
  diff <(printf '%s\n' "$@" | sort) <(sort) || fail "$what: unexpected files (< missing, > extra)"
}

the_deb() {
  local debs=("$out"/*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not exactly one .deb in $out: ${debs[*]}"
  deb=${debs[0]}
}

data=(
  share/applications/org.klockownia.klockownia.desktop
  share/metainfo/org.klockownia.klockownia.metainfo.xml
  share/icons/hicolor/32x32/apps/org.klockownia.klockownia.png
  share/icons/hicolor/256x256/apps/org.klockownia.klockownia.png
  share/icons/hicolor/scalable/apps/org.klockownia.klockownia.svg
)

case $check in
install)
  cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
  (cd "$scratch/prefix" && find . -type f | sed 's|^\./||') | same_list "cmake --install" \
    bin/klockownia bin/klockownia-pack share/man/man6/klockownia.6 share/man/man1/klockownia-pack.1 \
    "${data[@]}"
  for p in klockownia klockownia-pack; do [ -x "$scratch/prefix/bin/$p" ] || fail "bin/$p"; done
  ;;

build)
  rm -rf "$out"
  (cd "$build" && cpack --config CPackConfig.cmake -B "$out") >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log"; fail "cpack"; }
  the_deb
  echo "built $deb"
  ;;

lintian)
  the_deb
  # Lintian warns against running as root: then it runs as nobody, on a copy nobody can read.
  runner=()
  if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$scratch"
    runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  cp "$deb" "$scratch/"
  chmod 644 "$scratch"/*.deb
  rc=0
  # From the copy's folder: nobody may not enter the build folder, e.g. under a private temporary one.
  (cd "$scratch" && HOME=$scratch ${runner[@]+"${runner[@]}"} lintian --display-info ./*.deb) \
    >"$scratch/lintian.log" 2>&1 || rc=$?
  cat "$scratch/lintian.log"
  [ "$rc" -le 1 ] || fail "lintian did not run to its end ($rc)"
  ! grep -E '^(E|W): |^I: [^ ]+: hardening-' "$scratch/lintian.log" || fail "lintian: the lines above"
  ;;

contents)
  the_deb
  root=$scratch/root
  dpkg-deb -x "$deb" "$root"
  (cd "$root" && find . ! -type d | sed 's|^\./||') | same_list "package" \
    usr/games/klockownia usr/games/klockownia-pack \
    usr/share/man/man6/klockownia.6.gz usr/share/man/man1/klockownia-pack.1.gz \
    usr/share/doc/klockownia/copyright usr/share/doc/klockownia/changelog.gz "${data[@]/#/usr/}"

  # The menu runs Exec through the PATH, on which Debian puts /usr/games.
  entry=$root/usr/share/applications/org.klockownia.klockownia.desktop
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [[ "$program" != */* ]] && [ -x "$root/usr/games/$program" ] \
    || fail "the desktop entry's Exec '$program' is not a program in usr/games"

  version=$(dpkg-deb -f "$deb" Version)
  head -1 < <(zcat "$root/usr/share/doc/klockownia/changelog.gz") | grep -qF "klockownia ($version)" \
    || fail "the changelog's last entry is not version $version"
  copyright=$root/usr/share/doc/klockownia/copyright
  for licence in MIT OFL-1.1; do
    grep -q "^License: $licence\$" "$copyright" || fail "copyright: no $licence paragraph"
  done
  grep -q '^License: MIT and OFL-1.1$' "$copyright" && grep -q 'Liberation Sans' "$copyright" \
    || fail "copyright: the program's glyphs and their font are not named"

  # Control-flow protection (x86-64): the linker marks the program only when every object it
  # links carries the note. The C library's start files carry it on some systems only (not on
  # Debian 12): where they do, the program must be marked; everywhere, every object the build
  # made for it must carry the note.
  if [ "$(uname -m)" = x86_64 ]; then
    feature='x86 feature: IBT, SHSTK'
    start=$(${CC:-cc} -print-file-name=Scrt1.o)
    if readelf -n "$start" | grep -q "$feature"; then
      readelf -n "$root/usr/games/klockownia" | grep -q "$feature" \
        || fail "usr/games/klockownia lacks the note '$feature'"
    fi
    objects=$(find "$build" \( -path '*/klk_*.dir/*' -o -path '*/klockownia.dir/*' \) -name '*.o')
    [ -n "$objects" ] || fail "no objects of the program in $build"
    for object in $objects; do
      readelf -n "$object" | grep -q "$feature" || fail "$object lacks the note '$feature'"
    done
  fi

  # Linked libraries come from the computed Depends; ALSA, opened when a sound first plays, and
  # Qt's plugins are only recommended, so a package without them still installs.
  depends=$(dpkg-deb -f "$deb" Depends)
  recommends=$(dpkg-deb -f "$deb" Recommends)
  for want in "Depends libqt6widgets6" "Depends libjpeg62-turbo" "Recommends libasound2" \
      "Recommends qt6-image-formats-plugins" "Recommends qt6-translations-l10n" \
      "Recommends libqt6svg6" "Recommends qt6-wayland"; do
    read -r field package <<<"$want"
    value=$depends; [ "$field" = Recommends ] && value=$recommends
    [[ ", $value," =~ [,\|]\ $package[\ ,] ]] || fail "$field lacks $package: $value"
  done
  [[ "$depends" != *libasound* ]] || fail "Depends names ALSA: $depends"
  ;;

starts)
  the_deb
  rm -rf "$scratch"  # the end-to-end helpers bring a scratch folder of their own, $work
  source "$(dirname "$0")/../e2e/game_on_xvfb.sh"
  dpkg-deb -x "$deb" "$work/root"
  game=$work/root/usr/games/klockownia
  start_private_xvfb "$work/xvfb.log"
  start_game
  poll 20 find_main_window || fail "no main window"
  poll 10 painted "420x420+$((px + 84))+$((py + 79))" || fail "the board was never drawn"
  ;;

*) fail "unknown check $check" ;;
esac
echo "1 passed, 0 failed"
