#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <memory>
#include <string>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend> g_backend;
bool g_mixerOpen = false;
int g_generation = 1;
#ifndef __EMSCRIPTEN__
// Left alone should the process end while it runs: a joinable thread's destructor would abort.
std::thread* g_opener = nullptr;
#endif
bool g_pending = false;
std::string g_pendingFailure;  // written by the opener, read after joining it
std::atomic<bool> g_openerDone{false};

// The slow part of opening: SDL's audio drivers look for devices, the mixer opens one.
std::string OpenMixerDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::string failure = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  return {};
}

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

// Ends a background open (waiting for it) on the main thread, where the backend changes.
bool FinishOpen(const std::string& failure);

void JoinPending() {
  if (!g_pending) return;
#ifndef __EMSCRIPTEN__
  if (g_opener) {
    g_opener->join();
    delete g_opener;
    g_opener = nullptr;
  }
#endif
  g_pending = false;
  FinishOpen(g_pendingFailure);
}

bool FinishOpen(const std::string& failure) {
  if (!failure.empty()) {
    Log::Write(LogLevel::Warning, "[Audio] no sound device, playing silently: " + failure);
    if (!g_backend) Replace(std::make_unique<SilentAudioBackend>());
    return false;
  }
  g_mixerOpen = true;
  Mix_AllocateChannels(0);
  // The mixer marks a pause with the tick count, so a pause in the first millisecond is lost.
  while (SDL_GetTicks() < 2) SDL_Delay(1);
  Replace(std::make_unique<MixerAudioBackend>());
  return true;
}

}  // namespace

bool AudioDevice::Open() {
  AudioClip::RegisterLoader();
  JoinPending();
  if (g_mixerOpen) return true;
  return FinishOpen(OpenMixerDevice());
}

void AudioDevice::OpenInBackground() {
  AudioClip::RegisterLoader();
  if (g_mixerOpen || g_pending) return;
#ifdef __EMSCRIPTEN__
  Open();
#else
  g_pending = true;
  g_pendingFailure.clear();
  g_openerDone = false;
  g_opener = new std::thread([] {
    g_pendingFailure = OpenMixerDevice();
    g_openerDone = true;
  });
#endif
}

bool AudioDevice::openPending() { return g_pending; }

bool AudioDevice::PollOpen() {
  if (!g_pending) return true;
  if (!g_openerDone) return false;
  JoinPending();
  return true;
}

bool AudioDevice::mixerExpected() { return g_mixerOpen || g_pending; }

void AudioDevice::OpenSilent() {
  AudioClip::RegisterLoader();
  JoinPending();
  CloseMixer();
  Replace(std::make_unique<SilentAudioBackend>());
}

void AudioDevice::Close() { OpenSilent(); }

AudioBackend& AudioDevice::backend() {
  JoinPending();
  if (!g_backend) Replace(std::make_unique<SilentAudioBackend>());
  return *g_backend;
}

bool AudioDevice::isMixerOpen() {
  JoinPending();
  return g_mixerOpen;
}

int AudioDevice::generation() {
  // Creating the backend first means the number returned is not outdated by the next backend()
  // call.
  backend();
  return g_generation;
}

}  // namespace engine
