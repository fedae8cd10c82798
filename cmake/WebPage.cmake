# cmake -DDIR=<build-web> -DSW=<sw.js template> -DGZIP=<gzip> -DBROTLI=<brotli> -P WebPage.cmake
# After the page is linked: its offline worker names its cache after this build's files (any
# change of theirs is a new cache), and each text-like file gets .gz and .br copies beside it for
# a server that sends files compressed.
set(files index.html index.js index.wasm index.data art.json manifest.webmanifest icon-192.png icon-512.png
    icon-maskable-512.png)
set(hashes "")
set(listed "\"./\"")
foreach(f IN LISTS files)
  if(NOT EXISTS "${DIR}/${f}")
    message(FATAL_ERROR "WebPage.cmake: ${DIR}/${f} is missing")
  endif()
  file(SHA256 "${DIR}/${f}" h)
  string(APPEND hashes "${h}")
  string(APPEND listed ", \"${f}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 FIRELANE_WEB_VERSION)
set(FIRELANE_WEB_FILES "${listed}")
configure_file("${SW}" "${DIR}/sw.js" @ONLY)

foreach(f index.html index.js index.wasm index.data art.json manifest.webmanifest sw.js)
  execute_process(COMMAND "${GZIP}" -9 -n -k -f "${DIR}/${f}" RESULT_VARIABLE failed)
  if(NOT failed)
    execute_process(COMMAND "${BROTLI}" -q 11 -k -f "${DIR}/${f}" RESULT_VARIABLE failed)
  endif()
  if(failed)
    message(FATAL_ERROR "WebPage.cmake: cannot compress ${f}")
  endif()
endforeach()
message(STATUS "The page's build ${FIRELANE_WEB_VERSION}")
