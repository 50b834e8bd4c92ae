#!/usr/bin/env bash
# The installed tree and the Debian package, checked with the tools a user and a packager meet.
#   install_tests.sh prefix SOURCE BUILD   cmake --install into a temporary prefix: every program with its man page,
#                                          each page rendered by man without a warning, the .desktop file valid,
#                                          the icon, the licences and the documents in place
#   install_tests.sh deb SOURCE BUILD      cpack makes the .deb; unpacked with dpkg -x, it holds the same tree and
#                                          its Depends names the package of every library the programs and the
#                                          host's modules (lib/kirnu/*.so) link
# Everything is made in a temporary folder that is removed at the end.
set -euo pipefail
mode=$1 source=$2 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

programs=(kirnu velormi tamilconv prnview)
[ -e "$build/tools/tamilgrep/tamilgrep" ] && programs+=(tamilgrep)
# The host's modules the build made (PDF and CUPS printing, the SDL2 window), installed into lib/kirnu/ where the programs look.
modules=()
for m in "$build"/lib/kirnu/*.so; do
  [ -e "$m" ] && modules+=("$(basename "$m")")
done

# The tree under ROOT (a prefix such as .../usr): programs, pages, desktop entry, icon, documents.
check_tree() {
  local root=$1 p page
  for p in "${programs[@]}"; do
    [ -x "$root/bin/$p" ] || fail "bin/$p is not installed"
    [ -f "$root/share/man/man1/$p.1" ] || fail "share/man/man1/$p.1 is not installed"
  done
  for page in "$root"/share/man/man1/*.1; do
    p=$(basename "$page" .1)
    [ -x "$root/bin/$p" ] || fail "man page $p.1 for a program that is not installed"
  done
  for m in "${modules[@]}"; do
    [ -f "$root/lib/kirnu/$m" ] || fail "lib/kirnu/$m is not installed"
  done
  [ -f "$root/share/applications/kirnu.desktop" ] || fail "no kirnu.desktop"
  [ -f "$root/share/icons/hicolor/scalable/apps/kirnu.svg" ] || fail "no icon"
  for f in LICENSE README.md FONT-LICENSES.txt; do
    [ -f "$root/share/doc/kirnu/$f" ] || fail "share/doc/kirnu/$f is not installed"
  done
  for f in "$source"/docs/*.md; do
    [ -f "$root/share/doc/kirnu/docs/$(basename "$f")" ] || fail "docs/$(basename "$f") is not installed"
  done
}

check_pages() {
  local root=$1 page name section
  for page in "$root"/share/man/man1/*.1; do
    name=$(basename "$page")
    MANWIDTH=80 man -l --warnings "$page" >"$work/page.txt" 2>"$work/warnings.txt" || fail "man -l $name failed"
    [ -s "$work/warnings.txt" ] && fail "man -l --warnings $name: $(cat "$work/warnings.txt")"
    grep -q '@[A-Z_]*@' "$page" && fail "$name keeps a placeholder of the build"
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES "SEE ALSO"; do
      grep -q "^$section" "$work/page.txt" || fail "$name has no $section section"
    done
  done
  # The programs on the emulated PC: their host options, keys and files.
  for name in kirnu velormi; do
    for section in "HOST OPTIONS" KEYS FILES; do
      MANWIDTH=80 man -l "$root/share/man/man1/$name.1" 2>/dev/null | grep -q "^$section" ||
        fail "$name.1 has no $section section"
    done
  done
}

check_desktop() {
  local root=$1 entry=$1/share/applications/kirnu.desktop
  desktop-file-validate "$entry" >"$work/validate.txt" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate.txt")"
  [ -s "$work/validate.txt" ] && fail "desktop-file-validate says: $(cat "$work/validate.txt")"
  grep -q '^Exec=kirnu ' "$entry" || fail "the desktop entry does not start kirnu"
  grep -q '^Icon=kirnu$' "$entry" || fail "the desktop entry does not name the icon"
}

case $mode in
  prefix)
    cmake --install "$build" --prefix "$work/usr" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
    check_tree "$work/usr"
    check_pages "$work/usr"
    check_desktop "$work/usr"
    version=$("$work/usr/bin/kirnu" --version) || fail "the installed kirnu does not run"
    [[ $version == "kirnu "*"MIT License"* ]] || fail "installed kirnu --version: $version"
    ;;
  deb)
    cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
      { cat "$work/cpack.log"; exit 1; }
    debs=("$work"/pkg/kirnu_*.deb)
    [ -f "${debs[0]}" ] || { cat "$work/cpack.log"; fail "cpack made no kirnu_*.deb"; exit 1; }
    dpkg -x "${debs[0]}" "$work/root"
    check_tree "$work/root/usr"
    depends=$(dpkg-deb -f "${debs[0]}" Depends)
    echo "Depends: $depends"
    # The package of every library each program and each module links must be named in Depends.
    files=()
    for p in "${programs[@]}"; do files+=("bin/$p"); done
    for m in "${modules[@]}"; do files+=("lib/kirnu/$m"); done
    for f in "${files[@]}"; do
      ldd "$work/root/usr/$f" >"$work/ldd.txt"
      for lib in $(readelf -d "$work/root/usr/$f" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
        path=$(awk -v lib="$lib" '$1 == lib { print $3 }' "$work/ldd.txt")
        # The package database may hold the path with or without the /usr of a merged /usr.
        owner=$( (dpkg -S "$path" || dpkg -S "${path#/usr}" || dpkg -S "/usr$path") 2>/dev/null | head -1 | cut -d: -f1)
        [ -n "$owner" ] || { fail "$f links $lib, which no installed package holds"; continue; }
        [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
          fail "$f links $lib of $owner, which Depends does not name"
      done
    done
    # The unpacked programs find their modules beside bin/ (../lib/kirnu), not the build tree's.
    if [[ " ${modules[*]} " == *" window.so "* ]]; then
      LD_DEBUG=files SDL_VIDEODRIVER=dummy "$work/root/usr/bin/velormi" --keys='{Esc}{Esc}{Esc}' \
        "$source/samples/sample.txt" VGA >/dev/null 2>"$work/loader.txt" || true
      grep -q "file=$work/root/usr/bin/../lib/kirnu/window.so" "$work/loader.txt" ||
        fail "the unpacked velormi did not load its own lib/kirnu/window.so: $(grep -i 'window\|headless' "$work/loader.txt")"
    fi
    LD_DEBUG=files "$work/root/usr/bin/velormi" --headless --lpt1="$work/printed.pdf" \
      --keys='vaNakkam{Enter}PE{Esc}{Esc}{Esc}' "$source/samples/sample.txt" VGA >/dev/null 2>"$work/loader.txt" || true
    grep -q "file=$work/root/usr/bin/../lib/kirnu/printing.so" "$work/loader.txt" ||
      fail "the unpacked velormi did not load its own lib/kirnu/printing.so: $(grep -i 'printing\|printer' "$work/loader.txt")"
    [ -s "$work/printed.pdf" ] || fail "the unpacked velormi printed no PDF"
    ;;
  *)
    echo "usage: $0 prefix|deb SOURCE BUILD" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "ok"
