// RIFF WAVE images through the reader and PlaySoundA (from memory and from a file) on the
// headless screen, whose record of played sounds is emptied after each input.
#include "backend/headless/headless_screen.h"
#include "backend/wave.h"

#include <platform/win32.h>
#include <platform/win32/sound.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& scratch_path() {
    static const std::string* const path =
        new std::string("/tmp/fuzz_wave_" + std::to_string(getpid()) + ".wav");
    return *path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> image(data, size);
    if (const auto wave = platform::backend::parse_wave(image)) {
        // The samples must lie inside the image; reading them lets ASan check that.
        if (!wave->data.empty() &&
            (wave->data.data() < data || wave->data.data() + wave->data.size() > data + size))
            std::abort();
        unsigned sum = 0;
        for (std::uint8_t b : wave->data) sum += b;
        if (wave->channels == 0 || wave->samples_per_second == 0) std::abort();
        (void)sum;
    }

    // From memory the caller vouches for the length the RIFF header gives.
    if (size >= 8 && platform::backend::declared_riff_size(data) <= size)
        PlaySoundA(reinterpret_cast<LPCSTR>(data), nullptr, SND_MEMORY | SND_ASYNC);
    if (std::FILE* f = std::fopen(scratch_path().c_str(), "wb")) {
        const bool written = std::fwrite(data, 1, size, f) == size;
        if (std::fclose(f) == 0 && written) PlaySoundA(scratch_path().c_str(), nullptr, SND_FILENAME);
    }
    if (auto* screen = platform::backend::headless_screen()) screen->clear_records();
    return 0;
}
