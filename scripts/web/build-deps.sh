#!/usr/bin/env bash
# Builds the libraries the web game links (SDL2, SDL2_ttf with HarfBuzz, FreeType, HarfBuzz,
# libpng, zlib, Bullet, SQLite) from Debian's source packages with emscripten, static, into
#   ${XDG_CACHE_HOME:-~/.cache}/thumparo/web-deps/<key>
# where the key names the source packages' versions, this script and the compiler: a second run
# with nothing changed finds the finished folder and costs only the download check.
# Prints the folder on its last line. Needs deb-src lines (scripts/web/deb-src.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/thumparo/web-deps"
jobs="${THUMPARO_DEPS_JOBS:-4}"
export NODE_PATH=/usr/share/nodejs  # emscripten's optimizer needs Debian's acorn
sources=(libsdl2 libsdl2-ttf freetype harfbuzz libpng1.6 zlib bullet sqlite3)

mkdir -p "$cache/sources"
# apt-get source keeps what it already has: only a new version is fetched.
(cd "$cache/sources" && apt-get source --download-only -qq "${sources[@]}" >/dev/null 2>&1) || {
  echo "setup: cannot fetch the libraries' Debian source packages (are deb-src lines set?)" >&2
  exit 1
}
dscs=()
for package in "${sources[@]}"; do
  dsc=$(cd "$cache/sources" && ls -1 "${package}"_*.dsc 2>/dev/null | sort -V | tail -1)
  [ -n "$dsc" ] && [ -e "$cache/sources/$dsc" ] || { echo "setup: no source package of $package" >&2; exit 1; }
  dscs+=("$dsc")
done
key=$( { printf '%s\n' "${dscs[@]}"; cat "$0"; emcc --version | head -1; } | sha256sum | cut -c1-16)
prefix="$cache/$key"
if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "setup: building the web libraries into $prefix (a few minutes, once)" >&2
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/build"
work="$prefix/build"
log="$prefix/build.log"
for dsc in "${dscs[@]}"; do
  name=${dsc%%_*}
  dpkg-source -x --no-check "$cache/sources/$dsc" "$work/$name" >>"$log" 2>&1
done
# Header-only libraries come from the installed -dev packages.
cp -r /usr/include/glm /usr/include/nlohmann "$prefix/include/"

flags="-O2 -fwasm-exceptions"
cmake_web() {  # SOURCE BUILD [cmake options...]
  local src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
}
step() {  # NAME command...: one library, its output in the log
  local name=$1
  shift
  local start=$SECONDS
  if ! "$@" >>"$log.$name" 2>&1; then
    echo "setup: building $name for the web failed; its log: $log.$name" >&2
    tail -20 "$log.$name" >&2
    return 1
  fi
  echo "setup: web $name built in $((SECONDS - start)) s" >&2
}

build_sdl2() {
  cmake_web "$work/libsdl2" "$work/libsdl2/out" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --build "$work/libsdl2/out" -j"$jobs" --target install
}
build_zlib() {
  cd "$work/zlib"
  CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix"
  emmake make -j"$jobs" libz.a
  emmake make install
}
build_libpng() {
  cmake_web "$work/libpng1.6" "$work/libpng1.6/out" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF \
    -DZLIB_ROOT="$prefix"
  cmake --build "$work/libpng1.6/out" -j"$jobs" --target install
}
build_freetype() {
  cmake_web "$work/freetype" "$work/freetype/out" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
  cmake --build "$work/freetype/out" -j"$jobs" --target install
}
build_harfbuzz() {
  cmake_web "$work/harfbuzz" "$work/harfbuzz/out" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
  cmake --build "$work/harfbuzz/out" -j"$jobs" --target install
}
build_sdl2_ttf() {
  cmake_web "$work/libsdl2-ttf" "$work/libsdl2-ttf/out" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON \
    -Dharfbuzz_LIBRARY="$prefix/lib/libharfbuzz.a" -Dharfbuzz_INCLUDE_PATH="$prefix/include/harfbuzz"
  cmake --build "$work/libsdl2-ttf/out" -j"$jobs" --target install
}
build_bullet() {
  cmake_web "$work/bullet" "$work/bullet/out" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON
  cmake --build "$work/bullet/out" -j"$jobs" --target LinearMath BulletCollision BulletDynamics
  local dir
  for dir in LinearMath BulletCollision BulletDynamics; do
    cp "$work/bullet/out/src/$dir/lib$dir.a" "$prefix/lib/"
  done
  mkdir -p "$prefix/include/bullet"
  (cd "$work/bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}
build_sqlite() {
  local src="$work/sqlite3" native="$work/sqlite3/native"
  mkdir -p "$native"
  (cd "$native" && ../configure --disable-tcl && make sqlite3.c)
  emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$native/sqlite3.c" -o "$native/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$native/sqlite3.o"
  cp "$native/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$native/sqlite3.h" "$prefix/include/"
}

# SDL2's configure checks take most of the time and run on one core: the rest builds beside it.
(step SDL2 build_sdl2) &
sdl=$!
step zlib build_zlib
step libpng build_libpng
step FreeType build_freetype
step HarfBuzz build_harfbuzz
step Bullet build_bullet
step SQLite build_sqlite
wait "$sdl"
step SDL2_ttf build_sdl2_ttf
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
