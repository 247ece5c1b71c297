// How soon a tone sounds after a silence, three ways of keeping the sound
// device through it: open and playing (the callback makes silence), paused
// (SDL calls no callback, but its audio thread still wakes for every
// buffer), and closed (opened again at the tone, with the tone set). For
// each, over TONES tones after a second of silence: the time from the call
// that starts the tone to the callback that makes its first buffer (a
// device plays a buffer as it is made, so this is the onset but for the
// device's own latency), and the wakeups a second of the silence.
//
// Usage: floor_sound_onset [TONES]   (default 10); SDL_AUDIODRIVER=dummy
// (or disk) where the machine has no sound card.
#include <SDL.h>
#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

std::int64_t now_us() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
}

std::atomic<bool> tone{false};
std::atomic<std::int64_t> first_tone_us{0};

void callback(void*, Uint8* stream, int bytes) {
  if (tone.load() && first_tone_us.load() == 0) first_tone_us.store(now_us());
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
}

// The times this process's threads were switched in.
long wakeups() {
  long n = 0;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return 0;
  while (dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    const std::string path = std::string("/proc/self/task/") + task->d_name + "/status";
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
      char line[256];
      long v = 0;
      while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &v) == 1 ||
            std::sscanf(line, "nonvoluntary_ctxt_switches: %ld", &v) == 1)
          n += v;
      std::fclose(f);
    }
  }
  closedir(tasks);
  return n;
}

SDL_AudioDeviceID open_device() {
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = callback;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  return device;
}

enum class Way { Playing, Paused, Closed };

void measure(Way way, const char* name, int tones) {
  std::vector<double> onsets;
  double silent_wakeups = 0;
  SDL_AudioDeviceID device = way == Way::Closed ? 0 : open_device();
  if (way != Way::Closed && device == 0) return;
  for (int i = 0; i < tones; ++i) {
    if (way == Way::Paused) SDL_PauseAudioDevice(device, 1);
    const long before = wakeups();
    SDL_Delay(1000);
    silent_wakeups += static_cast<double>(wakeups() - before);
    first_tone_us.store(0);
    const std::int64_t start = now_us();
    tone.store(true);
    if (way == Way::Paused) SDL_PauseAudioDevice(device, 0);
    if (way == Way::Closed) device = open_device();
    if (device == 0) return;
    while (first_tone_us.load() == 0) SDL_Delay(1);
    onsets.push_back(static_cast<double>(first_tone_us.load() - start) / 1000);
    SDL_Delay(200);
    tone.store(false);
    if (way == Way::Closed) {
      SDL_CloseAudioDevice(device);
      device = 0;
    }
  }
  if (device != 0) SDL_CloseAudioDevice(device);
  std::sort(onsets.begin(), onsets.end());
  std::printf("%-8s onset median %6.2f ms, max %6.2f ms; %5.1f wakeups/s while silent\n", name,
              onsets[onsets.size() / 2], onsets.back(), silent_wakeups / tones);
}

}  // namespace

int main(int argc, char** argv) {
  const int tones = argc > 1 ? std::atoi(argv[1]) : 10;
  if (tones < 1 || SDL_Init(SDL_INIT_AUDIO) != 0) return 2;
  std::printf("sound onset after a second of silence, %d tones, driver %s\n", tones,
              SDL_GetCurrentAudioDriver());
  measure(Way::Playing, "playing", tones);
  measure(Way::Paused, "paused", tones);
  measure(Way::Closed, "closed", tones);
  SDL_Quit();
  return 0;
}
