// What the program did beyond its windows, as the headless screen recorded it for one test.
#include <gtest/gtest.h>

#include "probe.h"

namespace {

using platform::testing::MessageBoxWindow;
using platform::testing::Screen;

// These tests act through ordinary Win32 calls and then read what the Screen object recorded:
// opened links, played sounds and clipboard text. A Screen must exist before the call it is to
// record, and its records end with its scope, which is why two tests build a second Screen after
// an inner block. Where a call blocks, as a message box does, run_modal runs it beside a script
// that supplies the input.
bool open_link(const char* link) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.lpVerb = "open";
    info.lpFile = link;
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExA(&info);
}

TEST(Records, EachScreenStartsWithNone) {
    {
        Screen screen;
        ASSERT_TRUE(open_link("https://example.org/first"));
        EXPECT_EQ(screen.links(), std::vector<std::string>{"https://example.org/first"});
    }
    Screen screen;
    // The link opened under the inner screen must not show here, so the records cannot simply be
    // kept for the whole process.
    EXPECT_TRUE(screen.links().empty());
    EXPECT_EQ(screen.clipboard_text(), "");
}

// A RIFF WAVE image: PCM, mono, 8 bits, 8000 Hz, four samples.
std::vector<std::uint8_t> tiny_wave() {
    std::vector<std::uint8_t> wave;
    const auto text = [&](const char* four) { wave.insert(wave.end(), four, four + 4); };
    const auto le = [&](std::uint32_t value, int bytes) {
        // Low byte first, as RIFF wants: 0x80807F7F becomes the samples 7F 7F 80 80.
        for (int i = 0; i < bytes; ++i) wave.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    // The RIFF size counts what follows its own field: 36 bytes of headers plus 4 samples is 40,
    // in an image of 48 bytes.
    text("RIFF"), le(36 + 4, 4), text("WAVE");
    text("fmt "), le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(8000, 4), le(1, 2), le(8, 2);
    text("data"), le(4, 4), le(0x80807F7F, 4);
    return wave;
}

TEST(Records, SoundsPlayedAndTheMissingDevice) {
    const std::vector<std::uint8_t> wave = tiny_wave();
    const auto play = [&] {
        // SND_MEMORY makes the first argument the image itself, not a name. An asynchronous sound
        // may be read after the call returns, so the vector is declared outside both screens'
        // scopes.
        return PlaySoundA(reinterpret_cast<LPCSTR>(wave.data()), nullptr, SND_MEMORY | SND_ASYNC);
    };
    {
        Screen screen;
        ASSERT_TRUE(play());
        const auto sounds = screen.sounds();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].wave, wave);
        EXPECT_TRUE(sounds[0].async);
        screen.set_sound_device(false);
        EXPECT_FALSE(play());
        // The refused call leaves no record, so the count stays at one.
        EXPECT_EQ(screen.sounds().size(), 1u);
    }
    // The device comes back with the next test.
    Screen screen;
    EXPECT_TRUE(play());
}

TEST(Records, TheClipboardHoldsWhatCtrlCCopiedFromABox) {
    Screen screen;
    int answer = 0;
    std::string copied;
    EXPECT_TRUE(screen.run_modal([&] { answer = MessageBoxA(nullptr, "Text", "Caption", MB_OK); },
                                 [&] {
                                     const MessageBoxWindow box = screen.wait_for_message_box("Caption");
                                     ASSERT_TRUE(box);
                                     // The box has to be up first, since the chord goes to
                                     // whatever has the keyboard.
                                     screen.keyboard().chord({VK_CONTROL, 'C'});
                                     // Keys are handled later on the box's own thread, so the
                                     // script waits for the text before it closes the box.
                                     screen.wait_until([&] { return !screen.clipboard_text().empty(); });
                                     copied = screen.clipboard_text();
                                     box.press(IDOK);
                                 }));
    EXPECT_EQ(answer, IDOK);
    EXPECT_NE(copied.find("Caption"), std::string::npos) << copied;
    EXPECT_NE(copied.find("Text"), std::string::npos) << copied;
}

} // namespace
