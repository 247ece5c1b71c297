// PLATFORM: window (SDL2). The PC speaker as a square wave on the sound card.
// LIMITATIONS: changes take effect at the next audio buffer (about 12 ms).
// DEPENDENCIES: SDL2 audio; without a device the speaker stays silent.
#pragma once

#include <SDL.h>

#include <atomic>

namespace vpc {

class SdlSpeaker {
 public:
  // Opens the default audio device; without one, says so once on standard
  // error and stays silent.
  SdlSpeaker();
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // 0: silent. Never blocks.
  void set_tone(unsigned hz) { target_hz_.store(hz, std::memory_order_relaxed); }

  // The square wave for `count` samples; runs on the audio thread.
  void fill(float* out, int count);

 private:
  std::atomic<unsigned> target_hz_{0};
  SDL_AudioDeviceID device_ = 0;
  int rate_hz_ = 44100;
  // Audio thread only.
  double hz_ = 0;
  double phase_ = 0;
  float amplitude_ = 0;
};

}  // namespace vpc
