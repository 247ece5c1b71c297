// The speaker's wave, made in the audio callback from one atomic frequency:
// - the phase runs on through frequency changes, so a sweep in 1 Hz steps
//   sounds as a sweep and not as a row of clicks;
// - the amplitude ramps over 1.5 ms when a tone starts or stops, and a
//   stopping tone keeps its frequency while it fades.
#include "platform/sdl/sdl_speaker.h"

#include <algorithm>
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
  SDL_AudioSpec have{};
  std::string failure;
  // The sound library's own complaints stay unprinted; the line below says
  // what happened.
  without_library_noise([&] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = std::string("no sound (") + SDL_GetError() + ")";
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = kWantedRateHz;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = audio_callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
      failure = std::string("no sound device (") + SDL_GetError() + ")";
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  });
  if (!failure.empty()) {
    std::cerr << "orbisduo: " << failure << ", the speaker stays silent\n";
    return;
  }
  rate_hz_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
