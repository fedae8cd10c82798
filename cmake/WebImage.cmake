# cmake -DREF=<lossless.webp> -DOUT=<page's.webp> -DREPORT=<file> -DCWEBP= -DDWEBP= -DPNGQUANT= -DCOMPARE=<atlas_pack>
#       -DMEAN=<least mean similarity> -DWORST=<least similarity of any 8x8 window> -P WebImage.cmake
# One image of the page: the smallest of its lossless, near-lossless, 256-colour and lossy WebP encodings that
# a viewer cannot tell from the lossless image (structural similarity of every channel, over the
# image and in its worst corner, at least the thresholds), else the lossless one.
get_filename_component(name "${REF}" NAME_WE)
get_filename_component(dir "${OUT}" DIRECTORY)
set(tmp "${OUT}.work")
file(REMOVE_RECURSE "${tmp}")
file(MAKE_DIRECTORY "${tmp}" "${dir}")
execute_process(COMMAND "${DWEBP}" -quiet "${REF}" -o "${tmp}/ref.png" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "WebImage.cmake: dwebp cannot read ${REF}")
endif()
# -exact keeps the colour under transparent pixels, which the renderer's filtering reads at
# sprites' edges. The lossless encoder at its highest effort is slow on a large sheet, so the
# near-lossless levels are searched from the middle: 60, then 40 if it passed, else 80; plain
# lossless too, which is sometimes the smallest. (Lossy at q95 was never smaller than
# near-lossless for this art; q90 is cheap to try.)
file(SIZE "${REF}" best_size)
set(best "${REF}")
set(best_name "lossless-as-built")
set(best_score "1 1")
set(lines "")
# try(<kind> <source png> <cwebp options...>): encodes, scores, and keeps it when it passes and is
# smaller; sets `passed`.
function(try kind source)
  set(webp "${tmp}/${kind}.webp")
  execute_process(COMMAND "${CWEBP}" -quiet ${ARGN} "${source}" -o "${webp}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "WebImage.cmake: cwebp ${kind} failed on ${REF}")
  endif()
  file(SIZE "${webp}" size)
  if(kind STREQUAL "lossless")
    set(score "1 1")
  else()
    execute_process(COMMAND "${DWEBP}" -quiet "${webp}" -o "${tmp}/${kind}.png" RESULT_VARIABLE failed)
    execute_process(COMMAND "${COMPARE}" --compare "${tmp}/ref.png" "${tmp}/${kind}.png"
      OUTPUT_VARIABLE score OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed2)
    if(failed OR failed2)
      message(FATAL_ERROR "WebImage.cmake: cannot judge ${kind} of ${REF}")
    endif()
  endif()
  string(REPLACE " " ";" parts "${score}")
  list(GET parts 0 mean)
  list(GET parts 1 worst)
  set(passes FALSE)
  if(NOT mean LESS MEAN AND NOT worst LESS WORST)
    set(passes TRUE)
  endif()
  set(lines "${lines}${name} ${kind} ${size} ${mean} ${worst} ${passes}\n" PARENT_SCOPE)
  if(passes AND size LESS best_size)
    set(best "${webp}" PARENT_SCOPE)
    set(best_size ${size} PARENT_SCOPE)
    set(best_name "${kind}" PARENT_SCOPE)
    set(best_score "${score}" PARENT_SCOPE)
  endif()
  set(passed ${passes} PARENT_SCOPE)
endfunction()

try(lossy90 "${tmp}/ref.png" -q 90 -m 6 -alpha_q 100 -alpha_filter best -exact -sharp_yuv)
try(near60 "${tmp}/ref.png" -lossless -near_lossless 60 -z 9 -exact)
if(passed)
  try(near40 "${tmp}/ref.png" -lossless -near_lossless 40 -z 9 -exact)
else()
  try(near80 "${tmp}/ref.png" -lossless -near_lossless 80 -z 9 -exact)
endif()
try(lossless "${tmp}/ref.png" -lossless -z 9 -exact)
# A backdrop or a sheet of few hues fits a 256-colour palette, which lossless WebP indexes far
# more cheaply than full colour; undithered, so a flat area stays flat. Many hues fail the check.
execute_process(COMMAND "${PNGQUANT}" --speed 1 --nofs --strip -f -o "${tmp}/palette.png" "${tmp}/ref.png"
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "WebImage.cmake: pngquant failed on ${REF}")
endif()
try(palette "${tmp}/palette.png" -lossless -z 9 -exact)
file(COPY_FILE "${best}" "${OUT}")
file(REMOVE_RECURSE "${tmp}")
file(WRITE "${REPORT}" "${lines}chosen ${name} ${best_name} ${best_size} ${best_score}\n")
