# cmake -DREF=<lossless.webp> -DOUT=<page's.webp> -DREPORT=<file> -DCWEBP= -DDWEBP= -DCOMPARE=<atlas_pack>
#       -DMEAN=<least mean similarity> -DWORST=<least similarity of any 8x8 window> -P WebImage.cmake
# One image of the page: the smallest of its lossless, near-lossless and lossy WebP encodings that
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
# Each is tried and the smallest that passes is kept. -exact keeps the colour under transparent
# pixels, which the renderer's filtering reads at sprites' edges. (Lossy at q95 was never smaller
# than near-lossless for this art and is not tried.)
set(candidates
  "lossy90|-q 90 -m 6 -alpha_q 100 -alpha_filter best -exact -sharp_yuv"
  "near40|-lossless -near_lossless 40 -z 9 -exact"
  "near60|-lossless -near_lossless 60 -z 9 -exact"
  "near80|-lossless -near_lossless 80 -z 9 -exact"
  "lossless|-lossless -z 9 -exact")
file(SIZE "${REF}" best_size)
set(best "${REF}")
set(best_name "lossless-as-built")
set(best_score "1 1")
set(lines "")
foreach(c IN LISTS candidates)
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 kind)
  list(GET c 1 options)
  separate_arguments(options UNIX_COMMAND "${options}")
  set(webp "${tmp}/${kind}.webp")
  execute_process(COMMAND "${CWEBP}" -quiet ${options} "${tmp}/ref.png" -o "${webp}" RESULT_VARIABLE failed)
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
  string(APPEND lines "${name} ${kind} ${size} ${mean} ${worst} ${passes}\n")
  if(passes AND size LESS best_size)
    set(best "${webp}")
    set(best_size ${size})
    set(best_name "${kind}")
    set(best_score "${score}")
  endif()
endforeach()
file(COPY_FILE "${best}" "${OUT}")
file(REMOVE_RECURSE "${tmp}")
file(WRITE "${REPORT}" "${lines}chosen ${name} ${best_name} ${best_size} ${best_score}\n")
