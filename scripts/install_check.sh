#!/usr/bin/env bash
# Checks an installed Spandle and its Debian package, from the build folder given (default
# build/): installs into a temporary prefix, validates the desktop entry and the metainfo,
# checks that every file is where a desktop looks for it, runs the installed program as a user
# who cannot write the prefix (it lists the shipped puzzles, loads one, saves a new one into
# the user's own library, a second start lists it, and a puzzle shipped later joins the user's
# library after it), then builds the hardened package with scripts/package.sh and
# checks its contents and dependencies, and lintian's verdict on it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d /tmp/spandle-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
app_id=io.github.spandle.Spandle
fail() { echo "install check: $*" >&2; exit 1; }

# The files a desktop expects, relative to the prefix.
expected=(
  bin/spandle
  bin/spandle-solve
  share/spandle/Spandle.ini
  share/spandle/help/index.html
  share/applications/$app_id.desktop
  share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/man/man1/spandle-solve.1.gz
  share/man/man6/spandle.6.gz
  share/doc/spandle/copyright
  share/doc/spandle/changelog.gz
  share/bash-completion/completions/spandle
  share/bash-completion/completions/spandle-solve
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=(share/icons/hicolor/${size}x${size}/apps/$app_id.png)
done

check_tree() {  # root of an installed tree
  local root=$1 file
  for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "$root/$file is missing"
  done
  [ -x "$root/bin/spandle" ] && [ -x "$root/bin/spandle-solve" ] || fail "the programs are not executable"
  desktop-file-validate "$root/share/applications/$app_id.desktop" || fail "the desktop entry is not valid"
  appstreamcli validate --no-net --explain "$root/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the metainfo is not valid"; }
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$root/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not launch the desktop entry"
  for size in 16 48 256; do
    file -b "$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "$size x $size" ||
      fail "the ${size}x${size} icon has another size"
  done
  # The entry starts an installed program and names an installed icon.
  local exec icon
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/share/applications/$app_id.desktop")
  icon=$(sed -n 's/^Icon=//p' "$root/share/applications/$app_id.desktop")
  [ -x "$root/bin/$exec" ] || fail "the desktop entry starts $exec, which is not installed"
  [ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the desktop entry's icon $icon is not installed"
  # Bash completes the programs' options.
  local program completion
  for program in spandle spandle-solve; do
    completion=$(bash -c 'source "$1"; COMP_WORDS=("$2" --vers); COMP_CWORD=1
                         "$(complete -p "$2" | sed "s/.*-F \([^ ]*\).*/\1/")"; echo "${COMPREPLY[*]}"' \
                 _ "$root/share/bash-completion/completions/$program" "$program")
    [ "$completion" = --version ] || fail "bash does not complete $program --vers: \"$completion\""
  done
  # The shipped library answers through the installed solver.
  "$root/bin/spandle-solve" --method count --limit 2 "$root/share/spandle/Spandle.ini" >"$work/solve.log" ||
    fail "the installed spandle-solve fails on the shipped library"
  # It prints a book with no display, through its printing module.
  rm -f "$work/book.pdf"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/spandle-solve" --export "$work/book.pdf" \
    --solutions "$root/share/spandle/Spandle.ini" && [ -s "$work/book.pdf" ] ||
    fail "the installed spandle-solve cannot --export"
}

echo "== the manual pages, as mandoc reads them"
mandoc -T lint man/spandle.6 man/spandle-solve.1 || fail "mandoc finds faults in the manual pages"

echo "== install into a temporary prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
check_tree "$prefix"
[ "$(stat -c %a "$prefix/share/spandle/Spandle.ini")" = 644 ] || fail "the shipped library is not read-only to users"
shipped_sum=$(sha256sum <"$prefix/share/spandle/Spandle.ini")

echo "== the installed program, run by a user who cannot write the prefix"
home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
# A copy of the driver in the temporary folder, which the other user can reach wherever the
# build folder is.
driver=$work/spandle_install_tests
install -m 755 "$build/bin/spandle_install_tests" "$driver"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  if id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null 2>&1; then
    chown -R nobody "$home"
    run_as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
  else
    run_as=(skip)
  fi
else
  chmod -R a-w "$prefix"  # so that this user, the owner, cannot write it either
fi
user_env=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
          XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" XDG_DATA_DIRS=/usr/share
          QT_QPA_PLATFORM=offscreen SPANDLE_INSTALL_PREFIX="$prefix"
          ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS})
if [ "${run_as[0]:-}" = skip ]; then
  echo "SKIPPED: running as root with no unprivileged account (nobody) or no setpriv to become it"
else
  "${run_as[@]}" "${user_env[@]}" "$driver" --gtest_brief=1 --gtest_filter='InstalledProgram.FirstStart*'
  "${run_as[@]}" "${user_env[@]}" "$driver" --gtest_brief=1 --gtest_filter='InstalledProgram.SecondStart*'
  # A later version ships one more puzzle: it joins the user's library after the user's own.
  chmod u+w "$prefix/share/spandle" "$prefix/share/spandle/Spandle.ini"
  printf '\n[Shipped later]\nCols=3\nRows=3\nOrigAvailable=ABCDEFGHI\nConsecrule=1\n' \
    >>"$prefix/share/spandle/Spandle.ini"
  [ "$(id -u)" -eq 0 ] || chmod -R a-w "$prefix"
  shipped_sum=$(sha256sum <"$prefix/share/spandle/Spandle.ini")
  "${run_as[@]}" "${user_env[@]}" SPANDLE_NEW_SHIPPED="Shipped later" "$driver" --gtest_brief=1 \
    --gtest_filter='InstalledProgram.UpgradedStart*'
  # The program itself starts, draws its window and quits; with a home of its own it makes the
  # user's library from the shipped one.
  rm -rf "$home/data"
  "${run_as[@]}" "${user_env[@]}" SPANDLE_SCREENSHOT="$home/shot.png" timeout 60 "$prefix/bin/spandle" ||
    fail "the installed spandle did not start and quit"
  [ -s "$home/shot.png" ] || fail "the installed spandle drew no window"
  cmp -s "$home/data/spandle/Spandle.ini" "$prefix/share/spandle/Spandle.ini" ||
    fail "the installed spandle did not make the user's library from the shipped one"
  [ "$(sha256sum <"$prefix/share/spandle/Spandle.ini")" = "$shipped_sum" ] || fail "the shipped library was changed"
fi
chmod -R u+w "$prefix"

echo "== the Debian package, built as scripts/package.sh builds it (hardened)"
bash scripts/package.sh >"$work/package.log" 2>&1 || { cat "$work/package.log"; fail "scripts/package.sh failed"; }
deb=$(ls build-package/spandle_*.deb)
# Debian's own check: no error and no warning; info tags are listed and allowed, but for the
# hardening ones (some lintian versions rate them info), which the package build must clear.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian finds errors or warnings in $deb"; }
grep -v "running with root privileges" "$work/lintian.log" || true
! grep -q "hardening-" "$work/lintian.log" || fail "the package is built without Debian's hardening flags"
dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root/usr"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6widgets6 libqt6gui6 libqt6core6; do
  [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = spandle ] || fail "the package is not called spandle"
echo "install check passed: $(basename "$deb") ($depends)"
