// PLATFORM: window (SDL2). The PC speaker as a square wave on the sound card.
// LIMITATIONS: changes take effect at the next audio buffer (about 12 ms);
// after a silence of kRestAfterMs the device is closed, so that silence
// costs nothing (SDL's audio thread wakes for every buffer while a device
// is open, paused or not), and the next tone opens it again: its first
// buffer then starts with the tone, within the device's opening time.
// DEPENDENCIES: SDL2 audio; without a device the speaker stays silent.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace vpc {

class SdlSpeaker {
 public:
  // A silence this long closes the device.
  static constexpr std::uint64_t kRestAfterMs = 3000;

  // Opens the default audio device; without one, says so once on standard
  // error and stays silent.
  SdlSpeaker();
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // 0: silent. A tone opens the device again if a silence closed it.
  void set_tone(unsigned hz);

  // At the host's turns: closes the device once the speaker has been
  // silent for kRestAfterMs (its wave faded out long before). Never blocks:
  // the closing, which lets the device drain, runs on a thread of its own.
  void rest_if_silent();

  // The square wave for `count` samples; runs on the audio thread.
  void fill(float* out, int count);

 private:
  // Opens the device, playing; false (and said once) where it cannot.
  bool open_device();
  // Waits for a closing still under way.
  void finish_closing();

  std::atomic<unsigned> target_hz_{0};
  bool sound_ = false;
  bool said_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::thread closing_;
  std::uint64_t silent_since_ms_ = 0;
  int rate_hz_ = 44100;
  // Audio thread only.
  double hz_ = 0;
  double phase_ = 0;
  float amplitude_ = 0;
};

}  // namespace vpc
