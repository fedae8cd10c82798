# cmake -DDIR=<build/resources> -DCWEBP=<cwebp> -P ToWebp.cmake
# The packed atlases and textures ship as lossless WebP: the same pixels in well under half the
# bytes of a PNG. The PNGs are removed, so a stale one is never found first.
file(GLOB images "${DIR}/Atlas/*.png" "${DIR}/Textures/*.png")
foreach(png IN LISTS images)
  string(REGEX REPLACE "\\.png$" ".webp" webp "${png}")
  execute_process(COMMAND "${CWEBP}" -quiet -lossless -exact -z 6 -mt "${png}" -o "${webp}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cwebp could not convert ${png}")
  endif()
  file(REMOVE "${png}")
endforeach()
