// Sounds through SDL audio: one sound at a time, as PlaySound plays them; a new one stops the
// last. SDL's audio calls are safe from any thread, so sounds play on the caller's thread
// and never wait for the event thread. The device stays open while sounds keep its format:
// closing one waits for its thread, which would stall a window's thread on every sound.
#pragma once

#include <SDL2/SDL_audio.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>

namespace platform::backend {

class SdlSound {
public:
    SdlSound() = default;
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // False, and nothing else, when there is no sound device or `wave` is not a sound SDL can
    // read. Synchronous sounds return when they have played or another call stopped them.
    bool play(std::span<const std::uint8_t> wave, bool async);
    void stop();

private:
    // With the lock held.
    bool ready();
    bool open_for(const SDL_AudioSpec& spec);
    void close_device();
    void interrupt();
    bool finished() const;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool tried_ = false;
    bool available_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec format_{};        // the device's format, as the sounds give it
    std::uint32_t drain_ms_ = 0;    // what the device still holds once the queue is empty
    std::uint64_t generation_ = 0;  // sounds started and stops: a waiter's sound has ended
};

} // namespace platform::backend
