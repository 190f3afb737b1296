/*
 * Decodes a WAV held in memory and queues its samples on an SDL audio device, which stays open
 * while sounds share its format. The public calls and the destructor take the one mutex, and the
 * private helpers rely on it being held. A counter, generation_, ties the calls together: a new
 * sound, a stop or a device close raises it, which is how a synchronous play waiting on changed_
 * learns that its own sound is over.
 */
#include "backend/sdl/sdl_sound.h"

#include <SDL2/SDL.h>

#include <chrono>

namespace platform::backend {

namespace {

using namespace std::chrono_literals;

// Frees SDL_LoadWAV's buffer on every path.
struct LoadedWave {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;

    explicit LoadedWave(std::span<const std::uint8_t> wave) {
        // SDL takes the size as an int. A larger span leaves buffer null, which play reports as
        // false.
        if (wave.size() > static_cast<std::size_t>(INT32_MAX)) return;
        SDL_RWops* stream = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
        // The 1 makes SDL close the stream itself, even when loading fails.
        if (stream && !SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length)) buffer = nullptr;
    }
    ~LoadedWave() { SDL_FreeWAV(buffer); }
    LoadedWave(const LoadedWave&) = delete;
    LoadedWave& operator=(const LoadedWave&) = delete;
};

bool same_format(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

// About 20 ms of samples, a power of two as SDL prefers: short enough for a click to follow
// the pointer.
Uint16 buffer_samples(int freq) {
    // At 44100 Hz the target is 882 samples, so 256 doubles to 512 and then 1024, about 23 ms. At
    // 8000 Hz the target of 160 is already met by 256.
    Uint16 samples = 256;
    while (samples < 4096 && samples < freq / 50) samples = static_cast<Uint16>(samples * 2);
    return samples;
}

} // namespace

SdlSound::~SdlSound() {
    std::lock_guard lock(mutex_);
    close_device();
    if (available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::ready() {
    // The subsystem is tried once. A failure is remembered, so later sounds return false without
    // asking SDL again.
    if (!tried_) {
        tried_ = true;
        available_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return available_;
}

bool SdlSound::open_for(const SDL_AudioSpec& spec) {
    if (device_ && same_format(format_, spec)) return true;
    close_device();
    SDL_AudioSpec wanted = spec;
    wanted.samples = buffer_samples(spec.freq);
    wanted.callback = nullptr;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!device_) return false;
    format_ = spec;
    // One device buffer in milliseconds: 1024 samples at 44100 Hz give 23.
    drain_ms_ = obtained.freq > 0
                    ? static_cast<std::uint32_t>(1000 * obtained.samples / obtained.freq)
                    : 0;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSound::close_device() {
    if (device_) SDL_CloseAudioDevice(device_);
    // With device_ at zero, interrupt skips the queue and just wakes the waiters, and finished
    // reports true.
    device_ = 0;
    interrupt();
}

void SdlSound::interrupt() {
    if (device_) SDL_ClearQueuedAudio(device_);
    ++generation_;
    changed_.notify_all();
}

bool SdlSound::finished() const { return !device_ || SDL_GetQueuedAudioSize(device_) == 0; }

bool SdlSound::play(std::span<const std::uint8_t> wave, bool async) {
    std::unique_lock lock(mutex_);
    if (!ready()) return false;
    LoadedWave loaded(wave);
    if (!loaded.buffer || !open_for(loaded.spec)) return false;
    interrupt();
    if (SDL_QueueAudio(device_, loaded.buffer, loaded.length) != 0) return false;
    if (async) return true;
    // Read after interrupt has raised the counter, so it names this sound. The waits below release
    // the mutex, which lets another thread play or stop meanwhile.
    const std::uint64_t mine = generation_;
    // SDL reports no end of playback: watch the queue empty, then let the device play what
    // it holds.
    while (generation_ == mine && !finished()) changed_.wait_for(lock, 5ms);
    changed_.wait_for(lock, std::chrono::milliseconds(drain_ms_),
                      [&] { return generation_ != mine; });
    return true;
}

void SdlSound::stop() {
    std::lock_guard lock(mutex_);
    interrupt();
}

} // namespace platform::backend
