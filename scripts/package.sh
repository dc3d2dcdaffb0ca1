#!/usr/bin/env bash
# Builds the Debian package kovri_<version>_<arch>.deb with Debian's own tools
# (debhelper, dpkg-buildpackage) and checks it with lintian; the last line
# printed is the package's path. The build runs on a copy of the sources in
# build-package/, so the work tree and its build/ stay as they are.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh" debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream \
  librsvg2-bin

version=$(sed -n 's/^project(kovri VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
packaged=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
if [ "$version" != "$packaged" ]; then
  echo "debian/changelog is at $packaged but the program is $version: add a changelog entry" >&2
  exit 1
fi

out="$here/build-package"
rm -rf "$out"
mkdir -p "$out/kovri-$version"
# The sources as committed plus what is changed in the work tree, without builds.
(cd "$here" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) |
  tar -xf - -C "$out/kovri-$version"
(cd "$out/kovri-$version" &&
  DEB_BUILD_OPTIONS="parallel=$(nproc) nocheck" dpkg-buildpackage -b -us -uc >"$out/build.log" 2>&1) || {
  tail -40 "$out/build.log" >&2
  echo "the package build failed: $out/build.log" >&2
  exit 1
}
deb=$(ls "$out"/kovri_"$version"_*.deb)

# The checks the package must pass.
lintian --fail-on error "$deb" >&2 || {
  echo "lintian found errors in $deb" >&2
  exit 1
}
extract="$out/contents"
dpkg-deb -x "$deb" "$extract"
desktop-file-validate "$extract"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$extract"/usr/share/metainfo/*.metainfo.xml >&2
echo "$deb"
