// The page's C library links every legacy charset table (JIS, GB18030, Big5, KS X 1001) with
// iconv, which SDL reaches only for wide-string arguments of its formatter; the game converts
// nothing but UTF-8 with its own code. These stand in for it and refuse every conversion.
#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cstddef>
#include <iconv.h>

extern "C" {

iconv_t iconv_open(const char*, const char*) {
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t, char**, size_t*, char**, size_t*) {
  errno = EBADF;
  return static_cast<size_t>(-1);
}

int iconv_close(iconv_t) { return 0; }

}  // extern "C"
#endif
