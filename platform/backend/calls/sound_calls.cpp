// PlaySoundA: finds the WAVE image the flags name and hands it to the backend.
#include <platform/win32/sound.h>

#include <platform/win32/resource.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "backend/backend.h"
#include "backend/wave.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// Larger files are not sounds anyone plays through PlaySound; refusing them bounds memory.
constexpr std::streamoff max_file_size = 256 << 20;

std::optional<std::vector<std::uint8_t>> read_file(LPCSTR path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0 || size > max_file_size) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

Bytes wave_resource(LPCSTR name, HMODULE module) {
    HRSRC found = FindResourceA(module, name, "WAVE");
    if (!found) return {};
    const void* data = LockResource(LoadResource(module, found));
    if (!data) return {};
    return Bytes(static_cast<const std::uint8_t*>(data), SizeofResource(module, found));
}

// The caller vouches for the memory, as on the platform; its RIFF header gives the length.
Bytes wave_in_memory(LPCSTR image) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image);
    return Bytes(bytes, platform::backend::declared_riff_size(bytes));
}

} // namespace

BOOL PlaySoundA(LPCSTR name, HMODULE module, DWORD flags) {
    auto& backend = platform::backend::backend();
    if (!name || (flags & SND_PURGE)) {
        backend.stop_sound();
        return TRUE;
    }
    std::optional<std::vector<std::uint8_t>> file;
    Bytes wave;
    if ((flags & SND_RESOURCE) == SND_RESOURCE) {
        wave = wave_resource(name, module);
    } else if (flags & SND_MEMORY) {
        wave = wave_in_memory(name);
    } else if (!(flags & SND_ALIAS) && (file = read_file(name))) {
        wave = *file;
    }
    if (wave.empty()) return FALSE;
    return backend.play_sound(wave, (flags & SND_ASYNC) != 0) ? TRUE : FALSE;
}
