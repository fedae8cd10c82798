#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's sources with emscripten, into a prefix
# cached outside the clone and named after their versions and this recipe, and prints the
# prefix. A later run with the same versions reuses it. Only what the game uses is built: SDL2
# (video, events, audio, timers; no threads, joysticks or haptics), libwebp (no threads or SIMD),
# SDL2_image with its own PNG decoder and libwebp's WebP decoder linked in, SDL2_ttf over
# FreeType (no HarfBuzz), SDL2_mixer with WAV and Ogg Vorbis (its own stb_vorbis), libsodium
# (minimal) and pugixml; and the header-only libraries of Debian's packages.
# Needs scripts/setup.sh --web first (emscripten, the deb-src lines, fast_float). Runs on one
# cache wait for each other (a lock in the cache).
set -Eeuo pipefail
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$self")/.."
# Emscripten's optimiser needs Debian's acorn module; a node from elsewhere does not look there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

cache="${FIRELANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/firelane-web}"
SOURCES=(libsdl2 libwebp libsdl2-image libsdl2-ttf libsdl2-mixer freetype libsodium pugixml)
mkdir -p "$cache/src"

versions=""
for p in "${SOURCES[@]}"; do
  v=$(apt-cache showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V -r | tr '\n' ' ')
  if [ -z "$v" ]; then echo "web-libs: no source package $p (run scripts/setup.sh --web)" >&2; exit 1; fi
  versions+="$p=$v;"
done
emver=$(emcc --version | head -1)
key=$(printf '%s\n%s\n' "$versions" "$emver" | cat - "$self" | sha256sum | cut -c1-16)
prefix="$cache/prefix-$key"
# One run at a time per cache: two clones, or CI beside a developer, would configure the same
# build folders at once. The second waits, then finds the libraries the first built.
exec 9>"$cache/lock"
if ! flock -n 9; then
  echo "web-libs: another build is using $cache; waiting for it to finish" >&2
  flock 9
  echo "web-libs: the other build has finished; going on" >&2
fi
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

log="$cache/build-$key.log"
work="$cache/build-$key"
# A run that stopped part-way goes on from the last library it finished. The libraries install
# straight into the prefix (their CMake packages name it), which counts once .complete is there.
mkdir -p "$work" "$prefix"
echo "web-libs: building the web libraries into $prefix (log: $log)" >&2
exec 3>&2 4>&1 >"$log" 2>&1
trap 'echo "web-libs: failed; see $log" >&3; tail -20 "$log" >&3' ERR

# apt-get source picks the newest version listed; a mirror may lack it, so older listed
# versions are tried in turn.
fetch() {
  local p=$1 v
  for v in $(apt-cache showsrc "$p" | sed -n 's/^Version: //p' | sort -V -r); do
    local dir="$cache/src/$p-$v"
    if [ -f "$dir/.extracted" ]; then echo "$dir"; return 0; fi
    local dl="$cache/src/dl-$p-$v"
    rm -rf "$dl" "$dir"
    mkdir -p "$dl"
    if (cd "$dl" && apt-get source -qq --download-only "$p=$v" >&2); then
      dpkg-source --no-check -x "$dl"/*.dsc "$dir" >&2
      rm -rf "$dl"
      touch "$dir/.extracted"
      echo "$dir"
      return 0
    fi
    rm -rf "$dl"
  done
  echo "web-libs: cannot fetch the source of $p" >&2
  return 1
}

P="$prefix"
jobs=$(nproc)
# -Os through the build type only: CMake's checks then link without it, which spares each of
# SDL's hundreds of checks emscripten's JavaScript optimiser.
flags="-Os"
done_step() { [ -f "$work/$1.done" ]; }
cmake_lib() {  # cmake_lib <source dir> <build name> [cmake args...]
  local src=$1 name=$2
  shift 2
  if done_step "$name"; then return 0; fi
  emcmake cmake -S "$src" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS_MINSIZEREL="$flags -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_MINSIZEREL="$flags -DNDEBUG" "$@"
  cmake --build "$work/$name" -j "$jobs"
  cmake --install "$work/$name"
  touch "$work/$name.done"
}

sdl=$(fetch libsdl2)
cmake_lib "$sdl" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=ON -DSDL_FILESYSTEM=ON -DSDL_MISC=OFF

# The library alone: no tools, no muxer. Its SIMD code needs wasm SIMD, which this leaves off
# (libwebp's own default under emscripten), and its threads would need a worker pool the page
# does not have.
webp=$(fetch libwebp)
cmake_lib "$webp" webp -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF \
  -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
  -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_WEBPMUX=OFF \
  -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_WEBP_JS=OFF

# libwebp is linked in (emscripten cannot load a shared library at run time); SDL2_image
# calls only its decoder, so the decoder's own archive is the one it links.
img=$(fetch libsdl2-image)
cmake_lib "$img" sdl2_image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_WEBP_SHARED=OFF -Dwebp_LIBRARY="$P/lib/libwebpdecoder.a" \
  -Dwebp_INCLUDE_PATH="$P/include" -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

ft=$(fetch freetype)
cmake_lib "$ft" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

ttf=$(fetch libsdl2-ttf)
cmake_lib "$ttf" sdl2_ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

mix=$(fetch libsdl2-mixer)
cmake_lib "$mix" sdl2_mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB

xml=$(fetch pugixml)
cmake_lib "$xml" pugixml -DPUGIXML_BUILD_TESTS=OFF

na=$(fetch libsodium)
if ! done_step sodium; then
  # Debian's source has no generated configure script; it is made here, outside the source.
  rm -rf "$work/sodium"
  cp -r "$na" "$work/sodium"
  cd "$work/sodium"
  autoreconf -fi
  # The game needs only secretbox, generichash, kdf and randombytes: the minimal build.
  emconfigure ./configure --prefix="$P" --disable-shared --enable-static --enable-minimal \
    --disable-ssp --disable-asm --without-pthreads --host=wasm32-unknown-emscripten CFLAGS="$flags"
  emmake make -j "$jobs" install
  cd - >/dev/null
  touch "$work/sodium.done"
fi

# Header-only libraries: the same headers and CMake packages the desktop build uses.
mkdir -p "$P/include" "$P/lib/cmake" "$P/share/cmake"
cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/fast_float "$P/include/"
cp -r /usr/lib/cmake/FastFloat "$P/lib/cmake/"
cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$P/share/cmake/"

rm -rf "$work"
touch "$prefix/.complete"
trap - ERR
exec 1>&4 2>&3
echo "web-libs: done" >&2
echo "$prefix"
