/*
 * Checks the sound path at three levels: the RIFF WAVE parser on images built in memory,
 * PlaySoundA over the headless screen, and SdlSound over SDL's own audio drivers. The `wave`
 * helper makes the input for each level, 8 bytes per millisecond, so sizes and durations can be
 * worked out from its argument. The PlaySoundA tests share one process-wide screen, whose records
 * and device switch the fixture resets around each test. The SDL tests choose a driver by hint
 * before an SdlSound exists, then judge playback by elapsed time.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_hints.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <platform/win32/sound.h>

#include "backend/headless/headless_screen.h"
#include "backend/sdl/sdl_sound.h"
#include "backend/wave.h"
#include "user/resource/resource_store.h"
#include "wave_image.h"

namespace {

using namespace platform::backend;
using backend_tests::wave;

TEST(ParseWave, FindsFormatAndSamples) {
    const auto image = wave(10);
    const auto format = parse_wave(image);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->format_tag, 1);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->samples_per_second, 8000u);
    EXPECT_EQ(format->bits_per_sample, 8);
    EXPECT_EQ(format->data.size(), 80u);
    // The parsed samples are a view into the image, not a copy, so the image must outlive the
    // format.
    EXPECT_EQ(format->data.data(), image.data() + image.size() - 80);
    // The RIFF field counts what follows its own 8-byte header: 4 + 24 + 8 + 80 = 116, and 116 + 8
    // gives the 124 bytes of the image.
    EXPECT_EQ(declared_riff_size(image.data()), image.size());
}

TEST(ParseWave, SkipsOtherChunksWithTheirPadding) {
    std::vector<std::uint8_t> list;
    backend_tests::put_tag(list, "LIST");
    // The chunk declares 3 bytes but 4 follow, because chunks start on even offsets and the pad
    // byte is not counted. A parser stepping by 3 would read the next tag one byte early and miss
    // "data".
    backend_tests::put32(list, 3);
    for (char c : {'a', 'b', 'c', '\0'})
        list.push_back(static_cast<std::uint8_t>(c));  // odd: padded
    const auto image = wave(5, list);
    const auto format = parse_wave(image);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->data.size(), 40u);
}

TEST(ParseWave, RefusesWhatIsNotASound) {
    auto cut = wave(10);
    // The data chunk still declares 80 bytes while 79 are left.
    cut.pop_back();
    auto not_wave = wave(10);
    not_wave[8] = 'X';
    auto no_channels = wave(10);
    // Offset 22 is the low byte of the channel count: 12 for the RIFF header, 8 for the chunk
    // header, 2 for the format tag. The high byte is already 0.
    no_channels[22] = 0;
    auto short_format = wave(10);
    // Offset 16 is the low byte of the format chunk's size, which drops from 16 to 8, too short
    // for the fields up to bits per sample.
    short_format[16] = 8;
    // The sizes here are consistent; the fault is a data chunk with no format chunk before it.
    std::vector<std::uint8_t> data_first;
    backend_tests::put_tag(data_first, "RIFF");
    backend_tests::put32(data_first, 12);
    backend_tests::put_tag(data_first, "WAVE");
    backend_tests::put_tag(data_first, "data");
    backend_tests::put32(data_first, 0);
    const std::vector<std::uint8_t> tiny{'R', 'I', 'F', 'F'};
    for (const auto* image : std::vector<const std::vector<std::uint8_t>*>{
             &cut, &not_wave, &no_channels, &short_format, &data_first, &tiny})
        EXPECT_FALSE(parse_wave(*image));
    // One byte in, the image starts with "IFF", so no RIFF tag is found and the size is 0.
    EXPECT_EQ(declared_riff_size(not_wave.data() + 1), 0u);
    EXPECT_EQ(declared_riff_size(nullptr), 0u);
}

// PlaySoundA through the process's headless screen, which records what plays.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        screen = headless_screen();
        // A skip in SetUp still runs TearDown, which is why TearDown tests `screen` for null.
        if (!screen) GTEST_SKIP() << "needs TANDRO_BACKEND=headless";
        screen->clear_records();
        screen->set_sound_device(true);
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test opens the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(sound.data()),
                   static_cast<std::streamsize>(sound.size()));
        std::ofstream(text_path) << "not a sound";
    }
    void TearDown() override {
        std::remove(path.c_str());
        std::remove(text_path.c_str());
        if (screen) screen->set_sound_device(true);
    }

    HeadlessScreen* screen = nullptr;
    const std::vector<std::uint8_t> sound = wave(20);
    // The process id keeps test processes running side by side from overwriting or removing each
    // other's files.
    const std::string path = "/tmp/tandro-sound-" + std::to_string(getpid()) + ".wav";
    const std::string text_path = "/tmp/tandro-sound-" + std::to_string(getpid()) + ".txt";
};

TEST_F(Sounds, FilesPlayAsTheyAre) {
    EXPECT_TRUE(PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
    // SND_SYNC is 0, so this call names no kind of source, and the path must still be found as a
    // file.
    EXPECT_TRUE(PlaySoundA(path.c_str(), nullptr, SND_SYNC));
    const auto played = screen->sounds();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].wave, sound);
    EXPECT_TRUE(played[0].async);
    EXPECT_FALSE(played[1].async);
}

TEST_F(Sounds, MissingOrUnreadableSoundsFail) {
    EXPECT_FALSE(PlaySoundA("/nonexistent/x.wav", nullptr, SND_FILENAME | SND_NODEFAULT));
    // Without SND_NODEFAULT a default sound would be permitted; here the call still fails and
    // records nothing.
    EXPECT_FALSE(PlaySoundA("/nonexistent/x.wav", nullptr, SND_FILENAME));
    EXPECT_FALSE(PlaySoundA(text_path.c_str(), nullptr, SND_FILENAME | SND_NODEFAULT));
    EXPECT_FALSE(PlaySoundA("/tmp", nullptr, SND_FILENAME | SND_NODEFAULT));
    EXPECT_FALSE(PlaySoundA("SystemAsterisk", nullptr, SND_ALIAS | SND_NODEFAULT));
    EXPECT_FALSE(PlaySoundA("NOSUCHSOUND", nullptr, SND_RESOURCE | SND_NODEFAULT));
    // SND_MEMORY passes a pointer with no length, so the refusal has to come from the leading
    // bytes.
    const std::string not_riff = "not a riff image";
    EXPECT_FALSE(PlaySoundA(not_riff.c_str(), nullptr, SND_MEMORY));
    EXPECT_TRUE(screen->sounds().empty());
}

TEST_F(Sounds, WithoutADeviceNothingPlays) {
    screen->set_sound_device(false);
    EXPECT_FALSE(PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
    EXPECT_FALSE(PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NOWAIT));
    EXPECT_TRUE(screen->sounds().empty());
}

TEST_F(Sounds, MemoryAndResources) {
    EXPECT_TRUE(
        PlaySoundA(reinterpret_cast<LPCSTR>(sound.data()), nullptr, SND_MEMORY | SND_ASYNC));
    namespace resources = platform::user::resources;
    const auto resource = wave(30);
    // The static makes the additions happen once per process, even when the test is repeated.
    // Later runs build an identical `resource`, so the comparisons below still hold.
    static const bool added = [&] {
        resources::store().add(resources::key_of("WAVE"), resources::key_of("CLICK"), 0x0409,
                               resource);
        resources::store().add(resources::key_of("WAVE"), resources::key_of(MAKEINTRESOURCEA(301)),
                               0x0409, resource);
        return true;
    }();
    ASSERT_TRUE(added);
    EXPECT_TRUE(PlaySoundA("CLICK", nullptr, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT));
    EXPECT_TRUE(PlaySoundA(MAKEINTRESOURCEA(301), nullptr, SND_RESOURCE | SND_NODEFAULT));
    const auto played = screen->sounds();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].wave, sound);
    EXPECT_EQ(played[1].wave, resource);
    EXPECT_EQ(played[2].wave, resource);
}

TEST_F(Sounds, NullNameAndPurgeStop) {
    EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
    // The file exists and could play, but SND_PURGE turns the call into a stop.
    EXPECT_TRUE(PlaySoundA(path.c_str(), nullptr, SND_PURGE));
    EXPECT_EQ(screen->sounds_stopped(), 2);
    EXPECT_TRUE(screen->sounds().empty());
}

// SDL audio itself, with a driver chosen through SDL's hint (a test cannot change the
// environment safely once threads run).
class SdlAudio : public ::testing::Test {
protected:
    static void use_driver(const char* driver) {
        // Override priority makes the hint win over an SDL_AUDIODRIVER environment variable. It
        // has to be set before SDL opens its audio.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    void TearDown() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE);
    }
};

TEST_F(SdlAudio, NoDeviceIsFalseAndNothingElse) {
    use_driver("no-such-driver");
    SdlSound sound;
    EXPECT_FALSE(sound.play(wave(20), true));
    EXPECT_FALSE(sound.play(wave(20), false));
    // Stopping when nothing ever played must be harmless.
    sound.stop();
}

TEST_F(SdlAudio, PlaysSynchronouslyAsynchronouslyAndStops) {
    using namespace std::chrono;
    use_driver("dummy");
    SdlSound sound;
    const std::uint8_t garbage[] = {1, 2, 3};
    EXPECT_FALSE(sound.play(garbage, true));

    auto start = steady_clock::now();
    EXPECT_TRUE(sound.play(wave(300), false));
    // The bound is 100 ms below the sound's 300 ms, which leaves room for timing slack.
    EXPECT_GE(steady_clock::now() - start, milliseconds(200)) << "a synchronous sound plays out";

    start = steady_clock::now();
    EXPECT_TRUE(sound.play(wave(2000), true));
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000))
        << "an asynchronous one does not wait";

    // A synchronous sound ends early when another thread stops it.
    std::thread stopper([&] {
        std::this_thread::sleep_for(milliseconds(100));
        sound.stop();
    });
    start = steady_clock::now();
    EXPECT_TRUE(sound.play(wave(5000), false));
    // If the stop had no effect, the call would last about 5 seconds. Being stopped early still
    // counts as success, so `play` returns true.
    EXPECT_LT(steady_clock::now() - start, milliseconds(3000));
    // The thread uses `sound` by reference and must end before it is destroyed. The checks above
    // are EXPECT, since an ASSERT returning early would destroy a joinable thread and terminate
    // the process.
    stopper.join();
}

} // namespace
