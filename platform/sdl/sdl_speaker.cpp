// The speaker's wave, made in the audio callback from one atomic frequency:
// - the phase runs on through frequency changes, so a sweep in 1 Hz steps
//   sounds as a sweep and not as a row of clicks;
// - the amplitude ramps over 1.5 ms when a tone starts or stops, and a
//   stopping tone keeps its frequency while it fades.
// A silence of some seconds closes the device (a paused SDL device still
// wakes its thread for every buffer); the next tone opens it again with
// the tone already set, so that its first buffer begins with the tone.
#include "platform/sdl/sdl_speaker.h"

#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>

#include "platform/sdl/library_noise.h"

namespace vpc {
namespace {

constexpr int kWantedRateHz = 44100;
constexpr int kBufferSamples = 512;
constexpr double kRampSeconds = 0.0015;
// A quarter of full scale: a square wave is loud.
constexpr float kVolume = 0.25f;

void audio_callback(void* speaker, Uint8* stream, int bytes) {
  static_cast<SdlSpeaker*>(speaker)->fill(reinterpret_cast<float*>(stream),
                                          bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

SdlSpeaker::SdlSpeaker() {
  std::string failure;
  // The sound library's own complaints stay unprinted; the line below says
  // what happened.
  without_library_noise([&] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = std::string("no sound (") + SDL_GetError() + ")";
      return false;
    }
    return true;
  });
  if (!failure.empty()) {
    std::cerr << "orbisduo: " << failure << ", the speaker stays silent\n";
    said_ = true;
    return;
  }
  sound_ = true;
  open_device();
}

SdlSpeaker::~SdlSpeaker() {
  finish_closing();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (sound_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSpeaker::open_device() {
  SDL_AudioSpec want{};
  want.freq = kWantedRateHz;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = audio_callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  without_library_noise([&] {
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    return device_ != 0;
  });
  if (device_ == 0) {
    // Said once: a device that went away stays silent without a line at
    // every tone.
    if (!said_)
      std::cerr << "orbisduo: no sound device (" << SDL_GetError()
                << "), the speaker stays silent\n";
    said_ = true;
    sound_ = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_hz_ = have.freq;
  silent_since_ms_ = SDL_GetTicks64();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::set_tone(unsigned hz) {
  target_hz_.store(hz, std::memory_order_relaxed);
  if (hz == 0) {
    silent_since_ms_ = SDL_GetTicks64();
    return;
  }
  if (device_ == 0 && sound_) {
    finish_closing();
    open_device();
  }
}

void SdlSpeaker::rest_if_silent() {
  if (device_ == 0 || target_hz_.load(std::memory_order_relaxed) != 0 ||
      SDL_GetTicks64() - silent_since_ms_ < kRestAfterMs)
    return;
  finish_closing();
  // The closing thread takes no signal: an ending signal goes to the
  // program's own thread, whose wait on the display it ends at once.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  closing_ = std::thread([device = device_] { SDL_CloseAudioDevice(device); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  device_ = 0;
}

void SdlSpeaker::finish_closing() {
  if (closing_.joinable()) closing_.join();
}

void SdlSpeaker::fill(float* out, int count) {
  // Frequencies above half the sample rate cannot be made; they sound as
  // the highest one that can.
  const unsigned target =
      std::min(target_hz_.load(std::memory_order_relaxed), static_cast<unsigned>(rate_hz_ / 2));
  if (target != 0) hz_ = target;
  const float goal = target != 0 ? 1.0f : 0.0f;
  const float ramp_step = static_cast<float>(1.0 / (kRampSeconds * rate_hz_));
  const double phase_step = hz_ / rate_hz_;
  for (int i = 0; i < count; ++i) {
    amplitude_ = amplitude_ < goal ? std::min(goal, amplitude_ + ramp_step)
                                   : std::max(goal, amplitude_ - ramp_step);
    if (amplitude_ == 0.0f) {
      // Silent: the next tone starts at the beginning of its wave.
      phase_ = 0;
      out[i] = 0.0f;
      continue;
    }
    phase_ += phase_step;
    if (phase_ >= 1.0) phase_ -= 1.0;
    out[i] = (phase_ < 0.5 ? kVolume : -kVolume) * amplitude_;
  }
}

}  // namespace vpc
