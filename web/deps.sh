#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages, static, into PREFIX:
#   web/deps.sh PREFIX
# Emscripten's own ports download their sources, which these machines cannot; Debian's sources are
# the same libraries the desktop build links. No threads: the site runs from any static host.
set -euo pipefail
prefix=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
work=$prefix.work
rm -rf "$work" && mkdir -p "$work/src" "$prefix/lib/pkgconfig" "$prefix/include"
jobs=$(nproc)
flags="-O2"
sources=(libsdl2 libsdl2-image libsdl2-ttf freetype box2d zlib minizip libogg libvorbis nlohmann-json3)

cd "$work/src"
apt-get source --download-only "${sources[@]}" > ../apt-source.log 2>&1 \
  || { echo "web deps: apt-get source failed (is a deb-src line configured?): $(tail -n 1 ../apt-source.log)" >&2; exit 1; }
for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" > /dev/null; done
src() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

cm() {  # cm SOURCE_DIR BUILD_NAME ARGS...: emcmake, static, Release, installed into the prefix
  local s=$1 b=$work/build/$2; shift 2
  emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" > "$b.log" 2>&1 \
    || { echo "web deps: configuring $(basename "$s") failed: $(tail -n 3 "$b.log")" >&2; exit 1; }
  cmake --build "$b" -j"$jobs" >> "$b.log" 2>&1 && cmake --install "$b" >> "$b.log" 2>&1 \
    || { echo "web deps: building $(basename "$s") failed: $(grep -m1 -i error "$b.log")" >&2; exit 1; }
}
ar_lib() {  # ar_lib NAME OBJECT_DIR SOURCES...: plain emcc and emar where the upstream build does not fit
  local name=$1 dir=$2; shift 2
  local objs=()
  for c in "$@"; do
    local o=$work/obj/$name/$(basename "${c%.c}").o
    mkdir -p "$(dirname "$o")"
    emcc $flags -c "$c" -o "$o" -I"$dir" -I"$prefix/include" ${EXTRA_CFLAGS:-}
    objs+=("$o")
  done
  emar rcs "$prefix/lib/lib$name.a" "${objs[@]}"
}
mkdir -p "$work/build"

# zlib: its tarball lacks what its CMake script wants; its few files build as they are.
z=$(src zlib)
EXTRA_CFLAGS="-DHAVE_UNISTD_H -DHAVE_STDARG_H" ar_lib z "$z" "$z"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
cp "$z"/zlib.h "$z"/zconf.h "$prefix/include/"

m=$(src minizip)
mkdir -p "$prefix/include/minizip"
EXTRA_CFLAGS="-DNOCRYPT -DNOUNCRYPT" ar_lib minizip "$m" "$m"/{unzip,ioapi,zip}.c
cp "$m"/{unzip,ioapi,zip}.h "$prefix/include/minizip/"

# libogg: its configure checks the sizes of types by running programs; the stdint ones are right.
o=$(src libogg)
mkdir -p "$prefix/include/ogg"
sed -e 's/@INCLUDE_INTTYPES_H@/1/;s/@INCLUDE_STDINT_H@/1/;s/@INCLUDE_SYS_TYPES_H@/1/' \
    -e 's/@SIZE16@/int16_t/;s/@USIZE16@/uint16_t/;s/@SIZE32@/int32_t/;s/@USIZE32@/uint32_t/' \
    -e 's/@SIZE64@/int64_t/;s/@USIZE64@/uint64_t/' "$o/include/ogg/config_types.h.in" > "$prefix/include/ogg/config_types.h"
cp "$o"/include/ogg/ogg.h "$o"/include/ogg/os_types.h "$prefix/include/ogg/"
ar_lib ogg "$o/include" "$o"/src/{bitwise,framing}.c

v=$(src libvorbis)
mkdir -p "$prefix/include/vorbis"
cp "$v"/include/vorbis/*.h "$prefix/include/vorbis/"
vorbis=()
for f in mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0 res0 mapping0 \
         registry codebook sharedbook lookup bitrate; do vorbis+=("$v/lib/$f.c"); done
EXTRA_CFLAGS="-I$v/include -I$o/include" ar_lib vorbis "$v/lib" "${vorbis[@]}"
EXTRA_CFLAGS="-I$v/include -I$o/include" ar_lib vorbisfile "$v/lib" "$v/lib/vorbisfile.c"

# FreeType with the zlib above: without it, it compiles in its own copy, whose names clash.
cm "$(src freetype)" freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
   -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cm "$(src libsdl2)" sdl2 -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF
cm "$(src libsdl2-image)" sdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
   -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
   -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
   -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
   -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cm "$(src libsdl2-ttf)" sdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cm "$(src box2d)" box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cm "$(src nlohmann-json3)" json -DJSON_BuildTests=OFF -DJSON_Install=ON

# What static builds and the browser's own OpenAL leave without a pkg-config file.
for pc in "$here"/pkgconfig/*.pc.in; do
  sed "s|@PREFIX@|$prefix|g" "$pc" > "$prefix/lib/pkgconfig/$(basename "${pc%.in}")"
done
rm -rf "$work"
