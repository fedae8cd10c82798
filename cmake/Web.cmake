# The web build (emscripten's toolchain, through scripts/web.sh): the same tree, with the
# libraries built for the web from Debian's sources in a prefix (scripts/web-libs.sh), found by
# their CMake packages and full paths. Emscripten's own ports fetch from the internet and are
# never used. The build's resources (atlases, tables, sounds, the font subset) are made by the
# desktop build's tools and packed into the page's preloaded file system.
set(FIRELANE_WEB_PREFIX "" CACHE PATH "Prefix of the web libraries (scripts/web-libs.sh prints it)")
set(FIRELANE_HOST_RESOURCES "" CACHE PATH "The desktop build's resources folder (build/resources)")
set(FIRELANE_HOST_ATLAS_PACK "" CACHE FILEPATH "The desktop build's atlas_pack (icons, image comparison)")
if(NOT EXISTS "${FIRELANE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "FIRELANE_WEB_PREFIX must name the web libraries' prefix (scripts/web.sh sets it)")
endif()
if(NOT EXISTS "${FIRELANE_HOST_ATLAS_PACK}")
  message(FATAL_ERROR "FIRELANE_HOST_ATLAS_PACK must name the desktop build's atlas_pack (scripts/web.sh sets it)")
endif()
if(NOT EXISTS "${FIRELANE_HOST_RESOURCES}/Fonts")
  message(FATAL_ERROR "FIRELANE_HOST_RESOURCES must name a desktop build's resources with the font subset")
endif()
set(FIRELANE_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(FIRELANE_BUILD_BENCH OFF CACHE BOOL "" FORCE)
list(PREPEND CMAKE_FIND_ROOT_PATH "${FIRELANE_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${FIRELANE_WEB_PREFIX}")

# Where the page's file system holds what the desktop finds in the source and build folders.
set(FIRELANE_RUNTIME_SOURCE_DIR /project)
set(FIRELANE_RUNTIME_BUILD_RESOURCES /built)

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG with its own stb_image here, yet its package still asks for libpng
# unless a PNG::PNG target exists; an empty one answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
# Its WebP decoder is libwebp's, linked in from the prefix: the decoder-only archive it was
# built against.
add_library(WebP::webp STATIC IMPORTED)
set_target_properties(WebP::webp PROPERTIES IMPORTED_LOCATION "${FIRELANE_WEB_PREFIX}/lib/libwebpdecoder.a"
  INTERFACE_INCLUDE_DIRECTORIES "${FIRELANE_WEB_PREFIX}/include")
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(FastFloat CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)

# The desktop's names for the same libraries, so the modules' CMake files stay one.
function(_firelane_web_alias name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
_firelane_web_alias(PkgConfig::SDL2 SDL2::SDL2-static)
_firelane_web_alias(PkgConfig::SDL2_IMAGE SDL2_image::SDL2_image-static)
_firelane_web_alias(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf-static freetype)
_firelane_web_alias(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer-static)
_firelane_web_alias(PkgConfig::SODIUM "${FIRELANE_WEB_PREFIX}/lib/libsodium.a")
set_target_properties(PkgConfig::SODIUM PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${FIRELANE_WEB_PREFIX}/include")

# Exceptions are part of the game's error handling (format errors, assertions).
# The toolchain's coroutines are the experimental ones, which its compiler warns about in every
# routine; nothing in the code can answer that.
# A routine that awaits another hands over to it directly (symmetric transfer), which the wasm
# backend compiles only as a tail call: every browser of the last years has them. Only those:
# this compiler's own sibling-call optimisation frees the caller's frame before the callee has
# read an argument the caller passed by address (a struct by value), so it stays off.
set(FIRELANE_WEB_COMPILE_OPTIONS -fexceptions -mtail-call -fno-optimize-sibling-calls
    -Wno-deprecated-experimental-coroutine)
set(FIRELANE_WEB_LINK_OPTIONS -fexceptions -mtail-call)
# The page is a download: its code is built for size first.
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "-Oz")

# What the page downloads is smaller than the desktop's files: the sounds as Ogg Vorbis (the
# clip loader takes .ogg before .wav; SDL2_mixer decodes it with its own stb_vorbis) and any
# PNGs recompressed losslessly. These go to build-web/resources, packed over the rest, with the
# images re-encoded.
find_program(FIRELANE_OGGENC oggenc REQUIRED)
find_program(FIRELANE_OPTIPNG optipng REQUIRED)
set(FIRELANE_WEB_RESOURCES ${CMAKE_BINARY_DIR}/resources)
file(GLOB _fl_wavs CONFIGURE_DEPENDS ${FIRELANE_HOST_RESOURCES}/Sound/*.wav)
file(GLOB _fl_pngs CONFIGURE_DEPENDS ${FIRELANE_HOST_RESOURCES}/*/*.png)
# The texture loader takes .webp before .png: a PNG beside its WebP would ship unread.
file(GLOB _fl_webps CONFIGURE_DEPENDS ${FIRELANE_HOST_RESOURCES}/*/*.webp)
set(_fl_web_files)
foreach(_fl_wav IN LISTS _fl_wavs)
  get_filename_component(_fl_name ${_fl_wav} NAME_WE)
  set(_fl_out ${FIRELANE_WEB_RESOURCES}/Sound/${_fl_name}.ogg)
  add_custom_command(OUTPUT ${_fl_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FIRELANE_WEB_RESOURCES}/Sound
    COMMAND ${FIRELANE_OGGENC} -Q -q 3 -o ${_fl_out} ${_fl_wav}
    DEPENDS ${_fl_wav} COMMENT "Encoding Sound/${_fl_name} for the web")
  list(APPEND _fl_web_files ${_fl_out})
endforeach()
# The desktop's lossless images, each re-encoded for the page as the smallest WebP that looks the
# same (cmake/WebImage.cmake); what each one scored is in build-web/web-images/.
set(FIRELANE_WEB_IMAGE_MEAN 0.995 CACHE STRING "Least mean structural similarity of a page's image to the lossless one")
set(FIRELANE_WEB_IMAGE_WORST 0.95 CACHE STRING "Least structural similarity in an image's worst 8x8 window")
find_program(FIRELANE_CWEBP cwebp REQUIRED)
find_program(FIRELANE_DWEBP dwebp REQUIRED)
find_program(FIRELANE_PNGQUANT pngquant REQUIRED)
# The images ("Atlas/<name>", "Textures/<name>") the page draws itself from their SVG with the
# browser's renderer (page.js, art.json) instead of downloading them drawn: those that look the
# same drawn by either renderer, as the browser test measures. In the other atlases the two
# renderers' anti-aliasing of fine strokes and gradients, and dashes that follow curves, differ
# more than the check allows.
set(FIRELANE_WEB_PAGE_DRAWS "^(Textures/.*|Atlas/Tiles[013])$" CACHE STRING "Regular expression of the images the page draws from their SVG")
foreach(_fl_webp IN LISTS _fl_webps)
  file(RELATIVE_PATH _fl_rel ${FIRELANE_HOST_RESOURCES} ${_fl_webp})
  string(REGEX REPLACE "\\.webp$" "" _fl_image ${_fl_rel})
  if(_fl_image MATCHES "^(Atlas|Textures)/" AND _fl_image MATCHES "${FIRELANE_WEB_PAGE_DRAWS}")
    continue()
  endif()
  set(_fl_out ${FIRELANE_WEB_RESOURCES}/${_fl_rel})
  string(REPLACE "/" "_" _fl_report ${_fl_rel})
  add_custom_command(OUTPUT ${_fl_out}
    COMMAND ${CMAKE_COMMAND} -DREF=${_fl_webp} -DOUT=${_fl_out} -DREPORT=${CMAKE_BINARY_DIR}/web-images/${_fl_report}.txt
            -DCWEBP=${FIRELANE_CWEBP} -DDWEBP=${FIRELANE_DWEBP} -DPNGQUANT=${FIRELANE_PNGQUANT} -DCOMPARE=${FIRELANE_HOST_ATLAS_PACK}
            -DMEAN=${FIRELANE_WEB_IMAGE_MEAN} -DWORST=${FIRELANE_WEB_IMAGE_WORST}
            -P ${PROJECT_SOURCE_DIR}/cmake/WebImage.cmake
    DEPENDS ${_fl_webp} ${PROJECT_SOURCE_DIR}/cmake/WebImage.cmake ${FIRELANE_HOST_ATLAS_PACK}
    COMMENT "Choosing the page's encoding of ${_fl_rel}")
  list(APPEND _fl_web_files ${_fl_out})
endforeach()
# The music again from the synthesiser's rendering, at a lower quality than the desktop's: a
# phone's speaker reproduces neither the top octave nor the detail the desktop's rate keeps. At 0
# the encoder cuts above 16 kHz (where the tune has a quarter of a percent of its energy) and
# keeps the stereo image; at -1 it starts to thin 11-16 kHz.
set(FIRELANE_WEB_MUSIC_QUALITY 0 CACHE STRING "oggenc quality of the page's music (Bgm_*)")
file(GLOB _fl_music CONFIGURE_DEPENDS ${FIRELANE_HOST_RESOURCES}/Sound/Bgm_*.ogg)
foreach(_fl_ogg IN LISTS _fl_music)
  get_filename_component(_fl_name ${_fl_ogg} NAME_WE)
  set(_fl_wav ${FIRELANE_HOST_RESOURCES}/../synth/${_fl_name}.wav)
  set(_fl_out ${FIRELANE_WEB_RESOURCES}/Sound/${_fl_name}.ogg)
  add_custom_command(OUTPUT ${_fl_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FIRELANE_WEB_RESOURCES}/Sound
    COMMAND ${FIRELANE_OGGENC} -Q -q ${FIRELANE_WEB_MUSIC_QUALITY} -o ${_fl_out} ${_fl_wav}
    DEPENDS ${_fl_ogg} COMMENT "Encoding Sound/${_fl_name} for the web")
  list(APPEND _fl_web_files ${_fl_out})
endforeach()
foreach(_fl_png IN LISTS _fl_pngs)
  string(REGEX REPLACE "\\.png$" ".webp" _fl_webp ${_fl_png})
  if(_fl_webp IN_LIST _fl_webps)
    continue()
  endif()
  file(RELATIVE_PATH _fl_rel ${FIRELANE_HOST_RESOURCES} ${_fl_png})
  get_filename_component(_fl_dir ${FIRELANE_WEB_RESOURCES}/${_fl_rel} DIRECTORY)
  set(_fl_out ${FIRELANE_WEB_RESOURCES}/${_fl_rel})
  add_custom_command(OUTPUT ${_fl_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_fl_dir}
    # The same pixel format as the desktop's file (the texture loader takes 8-bit RGBA); only
    # the compression is redone.
    # optipng keeps an existing output as .bak (and the page would ship it): none is left.
    COMMAND ${CMAKE_COMMAND} -E rm -f ${_fl_out} ${_fl_out}.bak
    COMMAND ${FIRELANE_OPTIPNG} -quiet -o2 -nb -nc -np -clobber -out ${_fl_out} ${_fl_png}
    DEPENDS ${_fl_png} COMMENT "Recompressing ${_fl_rel} for the web")
  list(APPEND _fl_web_files ${_fl_out})
endforeach()
# The web's SDL_ttf has no HarfBuzz and never reads the font's layout tables: its subset goes
# without them (the same glyphs and outlines).
find_program(FIRELANE_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_file(FIRELANE_CJK_COLLECTION NotoSansCJK-Regular.ttc
  PATHS /usr/share/fonts/opentype/noto /usr/share/fonts/truetype/noto NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(GLOB_RECURSE _fl_font_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/String/*.xml
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
set(_fl_fonts ${FIRELANE_WEB_RESOURCES}/Fonts/NotoSansCJK-JP-Subset.otf ${FIRELANE_WEB_RESOURCES}/Fonts/NotoSansCJK-KR-Subset.otf)
add_custom_command(OUTPUT ${_fl_fonts}
  COMMAND ${FIRELANE_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/tools/fonts/subset_fonts.py --no-layout
    --collection ${FIRELANE_CJK_COLLECTION} --strings ${PROJECT_SOURCE_DIR}/resources/String
    --sources ${PROJECT_SOURCE_DIR}/src --out ${FIRELANE_WEB_RESOURCES}/Fonts
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/fonts/subset_fonts.py ${_fl_font_texts}
  COMMENT "Cutting the page's font subset")
list(APPEND _fl_web_files ${_fl_fonts})
# Files left from sources that are gone (a sound the desktop build now writes as .ogg itself)
# would be packed over the desktop build's own.
file(GLOB_RECURSE _fl_web_existing ${FIRELANE_WEB_RESOURCES}/*)
foreach(_fl_file IN LISTS _fl_web_existing)
  if(NOT _fl_file IN_LIST _fl_web_files AND NOT _fl_file MATCHES "subset-chars.txt$|\\.work/")
    file(REMOVE ${_fl_file})
  endif()
endforeach()
# What the page draws: every sprite's SVG at its place in its sheet, and the backdrops'.
file(GLOB_RECURSE _fl_art CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/Art/*.svg)
file(GLOB _fl_layouts CONFIGURE_DEPENDS ${FIRELANE_HOST_RESOURCES}/Atlas/*.json)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/art.json
  COMMAND ${FIRELANE_HOST_ATLAS_PACK} --page-art ${PROJECT_SOURCE_DIR}/resources/Art ${FIRELANE_HOST_RESOURCES}
          ${FIRELANE_RUNTIME_BUILD_RESOURCES} ${CMAKE_BINARY_DIR}/art.json "${FIRELANE_WEB_PAGE_DRAWS}"
  DEPENDS ${_fl_art} ${_fl_layouts} ${FIRELANE_HOST_ATLAS_PACK}
  COMMENT "Writing the art the page draws" VERBATIM)
list(APPEND _fl_web_files ${CMAKE_BINARY_DIR}/art.json)
add_custom_target(web_resources DEPENDS ${_fl_web_files})

# firelane_web_page(<target>): the executable as the page build-web/index.html with index.js,
# index.wasm and index.data (its resources), the app manifest and its icons, and the offline
# worker sw.js.
function(firelane_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/src/app/web)
  # The page's JavaScript helpers SDL and the platform layer call (a file: "$" survives no shell).
  file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.json
    "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]\n")
  # main, and what the page calls: the bridge, which nothing in the game calls (a static
  # library's object would otherwise be left out), the history's back key, the farewell's end and the safe area measured again.
  file(WRITE ${CMAKE_BINARY_DIR}/web_exports.json "[\"_main\", \"_firelane_page_nodes\", \"_firelane_page_fullscreen_ad\", \"_firelane_page_back\", \"_firelane_page_resume\", \"_firelane_page_safe_area\"]\n")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # The page itself is ours, beside the script emscripten writes (its own page templating runs
  # an HTML minifier Debian does not package).
  configure_file(${web}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
  configure_file(${web}/manifest.webmanifest ${CMAKE_BINARY_DIR}/manifest.webmanifest COPYONLY)
  # The home-screen icons: the title's fire station on the game's night sky; the maskable one
  # keeps it inside the circle a launcher may cut. A launcher shows them scaled down, where a
  # 256-colour palette (a third of the bytes) is not told from full colour.
  set(icon_art ${PROJECT_SOURCE_DIR}/resources/Icon/title_art.svg)
  set(icons)
  foreach(icon "192;0.96;icon-192" "512;0.96;icon-512" "512;0.62;icon-maskable-512")
    list(GET icon 0 size)
    list(GET icon 1 fraction)
    list(GET icon 2 name)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}.png
      COMMAND ${FIRELANE_HOST_ATLAS_PACK} --icon ${icon_art} ${size} ${fraction} 1b1530 ${CMAKE_BINARY_DIR}/${name}.png
      COMMAND ${FIRELANE_PNGQUANT} --speed 1 --nofs --strip -f -o ${CMAKE_BINARY_DIR}/${name}.png ${CMAKE_BINARY_DIR}/${name}.png
      COMMAND ${FIRELANE_OPTIPNG} -quiet -o2 ${CMAKE_BINARY_DIR}/${name}.png
      DEPENDS ${icon_art} ${FIRELANE_HOST_ATLAS_PACK} COMMENT "Drawing the page's ${name}")
    list(APPEND icons ${CMAKE_BINARY_DIR}/${name}.png)
  endforeach()
  add_custom_target(web_icons DEPENDS ${icons})
  add_dependencies(${target} web_icons)
  find_program(FIRELANE_GZIP gzip REQUIRED)
  find_program(FIRELANE_BROTLI brotli REQUIRED)
  find_program(FIRELANE_WASM_OPT wasm-opt REQUIRED)
  # binaryen's size passes over what emscripten's link left (it optimises for speed and size
  # alike at -Os); the features are those the build compiles for.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${FIRELANE_WASM_OPT} -Oz --enable-tail-call --enable-sign-ext --enable-mutable-globals
            ${CMAKE_BINARY_DIR}/index.wasm -o ${CMAKE_BINARY_DIR}/index.wasm
    COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DSW=${web}/sw.js -DGZIP=${FIRELANE_GZIP}
            -DBROTLI=${FIRELANE_BROTLI} -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
    COMMENT "Shrinking the page's code; its offline worker and compressed copies")
  target_link_options(${target} PRIVATE
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/web/page.js"
    "SHELL:--preload-file ${FIRELANE_HOST_RESOURCES}@${FIRELANE_RUNTIME_BUILD_RESOURCES}"
    "SHELL:--preload-file ${FIRELANE_WEB_RESOURCES}@${FIRELANE_RUNTIME_BUILD_RESOURCES}"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/resources@${FIRELANE_RUNTIME_SOURCE_DIR}/resources"
    # Sources of what the build makes, and the desktop's replay scripts, are not shipped.
    "SHELL:--exclude-file ${FIRELANE_HOST_RESOURCES}/*/*.wav" "SHELL:--exclude-file ${FIRELANE_HOST_RESOURCES}/*/*.png"
    "SHELL:--exclude-file ${FIRELANE_HOST_RESOURCES}/*/*.webp" "SHELL:--exclude-file ${FIRELANE_HOST_RESOURCES}/Sound/Bgm_*.ogg"
    "SHELL:--exclude-file *.svg" "SHELL:--exclude-file *.synth" "SHELL:--exclude-file *.md"
    "SHELL:--exclude-file *.stamp" "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/resources/Scripts"
    "SHELL:--exclude-file ${FIRELANE_HOST_RESOURCES}/Fonts" "SHELL:--exclude-file */subset-chars.txt"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json"
    "-sEXPORTED_FUNCTIONS=@${CMAKE_BINARY_DIR}/web_exports.json"
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']")
  add_dependencies(${target} web_resources)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_fl_web_files}
    ${PROJECT_SOURCE_DIR}/src/platform/web/page.js ${web}/index.html ${web}/manifest.webmanifest ${web}/sw.js
    ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake)
endfunction()
