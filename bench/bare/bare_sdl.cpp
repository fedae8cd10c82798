// A bare SDL2 program to hold the game's whole-process figures against: a window and a renderer
// (or SDL's software renderer drawing into memory), the same images, drawn the same way, with
// none of the game. Built with the tree, run by hand:
//   bare_sdl --images a.png,b.png --layers 4 --fps 30 --seconds 10     a redraw loop
//   bare_sdl --images a.png,b.png --frames 1                          load, present once, quit
//   bare_sdl --images a.png --screenshot out.png --size 1080x1920     software renderer to a PNG
//   bare_sdl --headless --seconds 1                                   SDL started, nothing drawn
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Draws images through plain SDL2 in one of three modes: headless it merely waits, with a
// screenshot path it draws into memory and saves a PNG, and otherwise it runs a window loop until
// a quit event or a limit. Parse fills one Options record that the later steps read, Load turns
// the paths into textures of one renderer, and Draw paints a frame from them. Headless is tested
// first, so it wins over a screenshot. Bad arguments exit with 2, failed start-up or saving with
// 1.
struct Options {
  std::vector<std::string> images;
  int layers = 1;          // full-window copies of the images drawn per frame, in turn
  int sprites = 0;         // small sprites from the images drawn per frame on top
  double fps = 0;          // 0: every display refresh (vsync)
  double seconds = 0;      // 0: until quit or --frames
  int frames = 0;          // 0: no limit
  int width = 540, height = 960;
  bool software = false, vsync = true, headless = false;
  std::string screenshot;
};

// Reads the flags from left to right, so a repeated flag replaces its earlier value, except
// --images, which adds to the list. An unknown flag or a malformed size returns false. atoi and
// atof turn text that is no number into 0.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i onto the value, so the loop's own ++i then steps past it. At the end of the line it
    // gives an empty string instead: a trailing --fps reads as 0.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--images") {
      std::string list = next();
      // Splits at commas and drops empty items: for "a.png,,b.png" at takes the values 0, 6 and 7,
      // and two paths are kept. After a trailing comma at equals the size, which substr still
      // accepts.
      for (size_t at = 0; at <= list.size();) {
        const size_t comma = list.find(',', at);
        const std::string item = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!item.empty()) o.images.push_back(item);
        if (comma == std::string::npos) break;
        at = comma + 1;
      }
    } else if (a == "--layers") o.layers = std::atoi(next());
    else if (a == "--sprites") o.sprites = std::atoi(next());
    else if (a == "--fps") o.fps = std::atof(next());
    else if (a == "--seconds") o.seconds = std::atof(next());
    else if (a == "--frames") o.frames = std::atoi(next());
    else if (a == "--size") {
      if (std::sscanf(next(), "%dx%d", &o.width, &o.height) != 2) return false;
    } else if (a == "--software") o.software = true;
    else if (a == "--no-vsync") o.vsync = false;
    else if (a == "--headless") o.headless = true;
    else if (a == "--screenshot") o.screenshot = next();
    else return false;
  }
  return true;
}

std::vector<SDL_Texture*> Load(SDL_Renderer* r, const Options& o) {
  std::vector<SDL_Texture*> out;
  for (const std::string& path : o.images) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
      std::fprintf(stderr, "bare_sdl: %s: %s\n", path.c_str(), IMG_GetError());
      continue;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    // The texture has its own copy of the pixels, so the surface can go whether or not the texture
    // was made.
    SDL_FreeSurface(s);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      out.push_back(t);
    }
  }
  return out;
}

// Paints one frame but does not present it; that is left to the caller. Images are taken in turn:
// two textures and three layers give 0, 1, 0.
void Draw(SDL_Renderer* r, const std::vector<SDL_Texture*>& textures, const Options& o, int frame) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  int w = 0, h = 0;
  // Asked for on each frame, in pixels: a high-DPI window can have more of them than the size
  // requested, and the window can be resized.
  SDL_GetRendererOutputSize(r, &w, &h);
  // Without textures the frame is just the black clear; the remainders below would divide by zero.
  if (textures.empty()) return;
  for (int i = 0; i < o.layers; ++i) {
    const SDL_Rect dst{0, 0, w, h};
    SDL_RenderCopy(r, textures[static_cast<size_t>(i) % textures.size()], nullptr, &dst);
  }
  for (int i = 0; i < o.sprites; ++i) {
    SDL_Texture* t = textures[static_cast<size_t>(i) % textures.size()];
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Each sprite cuts a different 128-pixel square: in an image 256 wide, sprite 2 starts at 194
    // % 128 = 66. The max keeps the divisor at 1 or more for small images, where the start becomes
    // 0.
    const SDL_Rect src{(i * 97) % std::max(1, tw - 128), (i * 61) % std::max(1, th - 128), 128, 128};
    // Sprites move 3 pixels right per frame and wrap before leaving the output: at a width of 540,
    // sprite 10 starts at 530 % 476 = 54.
    const SDL_Rect dst{(i * 53 + frame * 3) % std::max(1, w - 64), (i * 89) % std::max(1, h - 64), 64, 64};
    SDL_RenderCopy(r, t, &src, &dst);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: bare_sdl [--images a.png,b.png] [--layers N] [--sprites N] [--fps F] [--seconds S]"
                         " [--frames N] [--size WxH] [--software] [--no-vsync] [--headless] [--screenshot out.png]\n");
    return 2;
  }
  if (o.headless) {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Delay(static_cast<Uint32>(o.seconds * 1000));
    SDL_Quit();
    return 0;
  }
  if (!o.screenshot.empty()) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_RGBA32);
    // SDL gives no renderer for a null surface, so the check below covers a failed surface as
    // well.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) return 1;
    auto textures = Load(r, o);
    // Zero frames means no limit in the window loop, but here at least one must be drawn. Each
    // frame clears the last, so the PNG shows the final one.
    for (int i = 0; i < std::max(1, o.frames); ++i) Draw(r, textures, o, i);
    // SDL may queue drawing commands; presenting carries them out, so it has to come before the
    // surface is saved.
    SDL_RenderPresent(r);
    const int ok = IMG_SavePNG(surface, o.screenshot.c_str());
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return ok == 0 ? 0 : 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  Uint32 flags = o.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (o.vsync && !o.software) flags |= SDL_RENDERER_PRESENTVSYNC;
  // A failed window leaves r null too, so one check handles both failures.
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!r) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  auto textures = Load(r, o);
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 nextFrame = start;
  bool quit = false;
  int frames = 0;
  while (!quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    Draw(r, textures, o, frames);
    SDL_RenderPresent(r);
    ++frames;
    // Both limits are tested after presenting and before the delay: at least one frame is shown,
    // and the last one is not followed by a wait.
    if (o.frames > 0 && frames >= o.frames) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (o.seconds > 0 && static_cast<double>(now - start) / static_cast<double>(freq) >= o.seconds) break;
    if (o.fps > 0) {
      // Advances from the planned time, not from now, so small delay errors do not add up. With
      // 1,000,000,000 ticks a second, 30 fps is a step of 33,333,333, and a lead of 20,000,000
      // ticks becomes a 20 ms delay. A late frame restarts the plan at now, so missed frames are
      // not made up in a burst.
      nextFrame += static_cast<Uint64>(static_cast<double>(freq) / o.fps);
      if (nextFrame > now) SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / freq));
      else nextFrame = now;
    }
  }
  std::printf("bare_sdl: %d frames\n", frames);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
