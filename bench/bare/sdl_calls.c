/* Counts a program's SDL renderer calls from outside it, for whole-process comparisons of the
 * game and the bare programs (either build, unchanged): preload it and name a file to append to.
 *   SDL_CALLS_OUT=/tmp/calls.txt LD_PRELOAD=build/bench/bare/libsdl_calls.so PROGRAM ...
 * At exit one line: the program's name, seconds from load, presents, and per present the geometry calls, target
 * switches, clears and texture uploads, and the share of presents that showed rectangles of a kept back buffer
 * (glXCopySubBufferMESA after a flush) rather than swapping. Nothing of SDL is changed: each call goes on. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static unsigned long presents, regionPresents, geometry, targets, clears, uploads, firstPresentNs;
static int flushed;
static struct timespec started;

static double Since(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)(now.tv_sec - started.tv_sec) + (double)(now.tv_nsec - started.tv_nsec) * 1e-9;
}

__attribute__((constructor)) static void Start(void) { clock_gettime(CLOCK_MONOTONIC, &started); }

__attribute__((destructor)) static void Report(void) {
  const char* path = getenv("SDL_CALLS_OUT");
  FILE* out = path ? fopen(path, "a") : stderr;
  if (!out) return;
  const double s = Since(), p = presents ? (double)presents : 1;
  fprintf(out, "%s seconds %.2f presents %lu per_s %.1f first_present_ms %.1f geometry/present %.1f targets/present %.1f "
          "clears/present %.1f uploads/present %.2f region_presents %lu\n",
          program_invocation_short_name, s, presents, presents / s, firstPresentNs * 1e-6, geometry / p, targets / p, clears / p, uploads / p,
          regionPresents);
  if (out != stderr) fclose(out);
}

#define NEXT(name) static __typeof__(name)* next; if (!next) next = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

static void Presented(void) {
  if (presents++ == 0) firstPresentNs = (unsigned long)(Since() * 1e9);
}

void SDL_RenderPresent(SDL_Renderer* r) {
  NEXT(SDL_RenderPresent);
  next(r);
  Presented();
}

int SDL_RenderFlush(SDL_Renderer* r) {
  NEXT(SDL_RenderFlush);
  flushed = 1;
  return next(r);
}

/* The rectangles of one present follow one flush: the first copy after it is the present. */
typedef void (*CopySubBuffer)(void*, unsigned long, int, int, int, int);
static CopySubBuffer copySubBuffer;
static void CountedCopySubBuffer(void* display, unsigned long drawable, int x, int y, int w, int h) {
  if (flushed) {
    flushed = 0;
    ++regionPresents;
    Presented();
  }
  copySubBuffer(display, drawable, x, y, w, h);
}

void* SDL_GL_GetProcAddress(const char* name) {
  NEXT(SDL_GL_GetProcAddress);
  void* p = next(name);
  if (p && strcmp(name, "glXCopySubBufferMESA") == 0) {
    copySubBuffer = (CopySubBuffer)p;
    return (void*)CountedCopySubBuffer;
  }
  return p;
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* i, int ni) {
  NEXT(SDL_RenderGeometry);
  ++geometry;
  return next(r, t, v, nv, i, ni);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* a, const SDL_Rect* b) {
  NEXT(SDL_RenderCopy);
  ++geometry;
  return next(r, t, a, b);
}

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
  NEXT(SDL_SetRenderTarget);
  ++targets;
  return next(r, t);
}

int SDL_RenderClear(SDL_Renderer* r) {
  NEXT(SDL_RenderClear);
  ++clears;
  return next(r);
}

int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
  NEXT(SDL_UpdateTexture);
  ++uploads;
  return next(t, rect, pixels, pitch);
}
