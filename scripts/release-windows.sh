#!/usr/bin/env bash
# Builds the release for Windows users:
#   logwer-<version>-win64.zip        the programs, their data files, the contest definitions, the
#                                     sample logs and a read-me in Polish, in one folder that runs
#                                     wherever it is unpacked;
#   logwer-<version>-win64-setup.exe  an installer for the current user (NSIS).
# What they hold is what the build lists in release-windows.txt (cmake/LogwerWindowsRelease.cmake).
#   scripts/release-windows.sh [BUILD_DIR [OUTPUT_DIR]]
# BUILD_DIR (default build-release-win) is a Windows build, configured here when it is not one
# yet; OUTPUT_DIR defaults to BUILD_DIR/release. Needs cmake, ninja-build,
# g++-mingw-w64-x86-64-posix, libtomlplusplus-dev, hamradio-files, nsis and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$(realpath -m "${1:-build-release-win}")
output=$(realpath -m "${2:-$build/release}")

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/toolchain-mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DLOGWER_WERROR=ON \
    -DLOGWER_BUILD_TESTS=OFF
fi
cmake --build "$build"

list=$build/release-windows.txt
version=$(sed -n 's/^version //p' "$list")
mapfile -t programs < <(sed -n 's/^program //p' "$list")
if [ -z "$version" ] || [ ${#programs[@]} -eq 0 ]; then
  echo "release-windows: $list names no version or no program" >&2
  exit 1
fi
name=logwer-$version-win64
stage=$output/$name
work=$output/installer
rm -rf "$stage" "$work" "$output/$name.zip" "$output/$name-setup.exe"
mkdir -p "$stage" "$work"

for program in "${programs[@]}"; do
  cp "$program" "$stage/"
  x86_64-w64-mingw32-strip --strip-unneeded "$stage/$(basename "$program")"
done
# Data files beside the programs and folders with them: "file SOURCE NAME", "folder SOURCE NAME".
while read -r kind source target; do
  if [ ! -e "$source" ]; then
    echo "release-windows: $source is missing (install hamradio-files, libtomlplusplus-dev and g++-mingw-w64-x86-64-posix)" >&2
    exit 1
  fi
  mkdir -p "$(dirname "$stage/$target")"
  if [ "$kind" = file ]; then
    cp "$source" "$stage/$target"
  else
    cp -r "$source" "$stage/$target"
    # The samples as the sources hold them, without the outputs of a run made over them there.
    find "$stage/$target" \( -name _logwer.txt -o -name _logwer_wyniki \) -prune -exec rm -r {} +
  fi
done < <(grep -E '^(file|folder) ' "$list")
# The read-me as Windows' Notepad reads it at once: UTF-8 with its byte-order mark, CR LF.
{
  printf '\xEF\xBB\xBF'
  sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/windows/CZYTAJ.TXT
} >"$stage/CZYTAJ.TXT"

python3 - "$stage" "$output/$name.zip" "$work/files.nsh" <<'PYTHON'
import os
import sys
import zipfile

stage, archive, include = sys.argv[1:]
root = os.path.dirname(stage)
folders = []
files = []
for folder, subfolders, names in os.walk(stage):
    subfolders.sort()
    relative = os.path.relpath(folder, stage)
    folders.append("" if relative == "." else relative)
    files.extend(os.path.join(folder, name) for name in sorted(names))

# The zip holds one folder, named like the release.
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as out:
    for path in files:
        out.write(path, os.path.relpath(path, root))


def windows(relative: str, under: str = "") -> str:
    base = "$INSTDIR" + ("\\" + under if under else "")
    return base + ("\\" + relative.replace("/", "\\") if relative else "")


def relative_files():
    return [os.path.relpath(path, stage).replace("/", "\\") for path in files]


inner_folders = [f for f in folders if f]
deepest_first = sorted(inner_folders, key=lambda f: -f.count("/"))
# The uninstaller is written with the new files and put in place with them.
placed = relative_files() + ["uninstall.exe"]

# The files of the release, as the installer puts them in a folder of their own, then in place
# (and back, should that fail); as the uninstaller removes them; and the programs among them,
# which must not be running.
lines = ["!macro StageFiles"]
for folder in folders:
    lines.append(f'  SetOutPath "{windows(folder, "${NEW_FILES}")}"')
    for path in files:
        if os.path.relpath(os.path.dirname(path), stage) == (folder or "."):
            lines.append(f'  File "{path}"')
lines += ["!macroend", "", "!macro SwapFiles"]
for folder in inner_folders:
    lines.append(f'  CreateDirectory "{windows(folder)}"')
    lines.append(f'  CreateDirectory "{windows(folder, "${OLD_FILES}")}"')
lines.append('  CreateDirectory "$INSTDIR\\${OLD_FILES}"')
for relative in placed:
    lines.append(f'  !insertmacro SwapFile "{relative}"')
lines += ["!macroend", "", "!macro UnswapFiles"]
for folder in inner_folders:
    lines.append(f'  CreateDirectory "{windows(folder, "${NEW_FILES}")}"')
for relative in reversed(placed):
    lines.append(f'  !insertmacro UnswapFile "{relative}"')
for folder in deepest_first:
    lines.append(f'  RMDir "{windows(folder)}"')
lines += ["!macroend", "", "!macro ProgramsInUse"]
for relative in relative_files():
    if "\\" not in relative and relative.lower().endswith(".exe"):
        lines.append(f'  !insertmacro ProgramInUse "{relative}"')
lines += ["!macroend", "", "!macro RemoveFiles"]
for relative in relative_files():
    lines.append(f'  Delete "{windows(relative)}"')
for folder in deepest_first:
    lines.append(f'  RMDir "{windows(folder)}"')
lines.append("!macroend")
with open(include, "w", encoding="utf-8") as out:
    out.write("\n".join(lines) + "\n")
PYTHON

cp packaging/logwer.ico "$work/"
cp LICENSE "$work/LICENSE.txt"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DWORK="$work" -DOUTFILE="$output/$name-setup.exe" \
  packaging/windows/logwer.nsi
echo "written: $output/$name.zip $output/$name-setup.exe"
