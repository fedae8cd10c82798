/*
 * Owns the one backend that voices are opened on and swaps it between SDL_mixer output and silent
 * timekeeping. Each swap raises a generation number, which tells holders of voice indices that
 * theirs are stale. A silent backend is created on demand, so one can be asked for before anything
 * is opened.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend> g_backend;
bool g_mixerOpen = false;
int g_generation = 1;

void Replace(std::unique_ptr<AudioBackend> next) {
  g_backend = std::move(next);
  ++g_generation;
}

void CloseMixer() {
  if (!g_mixerOpen) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixerOpen = false;
}

}  // namespace

bool AudioDevice::Open() {
  AudioClip::RegisterLoader();
  if (g_mixerOpen) return true;
  std::string failure;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
  } else {
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      failure = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!failure.empty()) {
    Log::Write(LogLevel::Warning, "[Audio] no sound device, playing silently: " + failure);
    // A backend already in use is kept, so a failed attempt leaves the generation and the open
    // voices alone.
    if (!g_backend) Replace(std::make_unique<SilentAudioBackend>());
    return false;
  }
  g_mixerOpen = true;
  // SDL_mixer opens with channels of its own; dropping to none lets the count follow the voices.
  Mix_AllocateChannels(0);
  // The mixer marks a pause with the tick count, so a pause in the first millisecond is lost.
  while (SDL_GetTicks() < 2) SDL_Delay(1);
  Replace(std::make_unique<MixerAudioBackend>());
  return true;
}

void AudioDevice::OpenSilent() {
  AudioClip::RegisterLoader();
  CloseMixer();
  Replace(std::make_unique<SilentAudioBackend>());
}

void AudioDevice::Close() { OpenSilent(); }

AudioBackend& AudioDevice::backend() {
  if (!g_backend) Replace(std::make_unique<SilentAudioBackend>());
  return *g_backend;
}

bool AudioDevice::isMixerOpen() { return g_mixerOpen; }

int AudioDevice::generation() {
  // Creating the backend first means the number returned is not outdated by the next backend()
  // call.
  backend();
  return g_generation;
}

}  // namespace engine
