// Profile files that are odd or damaged: read and written back, they keep every byte the
// change did not touch, and every value that could be read still reads the same.
#include "afx/profile/ini_document.h"
#include "afx/profile/profile.h"

#include <platform/win32/kernel.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "afx/profile_fixture.h"

namespace {

using platform::afx::IniDocument;
namespace profile = platform::afx::profile;

TEST(MalformedProfile, TheTextIsKeptByteForByte) {
    const std::string texts[] = {
        "[S]\r\r\nk=v\r\r\n",              // a CR of its own before the line end is content
        "[S]\nk=v",                        // no line end at the end
        "[S]\rk=v\r",                      // a lone CR inside a line, and one at the very end
        std::string("[S]\n\0=\0\nk=\xff\n", 11),
        "\xEF\xBB\xBF[S]\r\nk=v\r\n",      // a UTF-8 signature
        "\n\n\r\n",
    };
    for (const std::string& text : texts) EXPECT_EQ(IniDocument::parse(text).text(), text);
}

TEST(MalformedProfile, WritingOneValueChangesNoOther) {
    struct Case {
        const char* what;
        std::string text;
        std::string key;                     // in section S
        std::optional<std::string> value;    // what key reads before and after
        std::string written;                 // the text after writing S/new=1
    };
    const Case cases[] = {
        {"a CR of its own before the line end", "[S]\nk=v\r\r\n", "k", "v\r", "[S]\nk=v\r\r\nnew=1\n"},
        {"no line end at the end", "[S]\nk=v", "k", "v", "[S]\nk=v\nnew=1\n"},
        {"a CR at the very end", "[S]\r\nk=v\r", "k", "v", "[S]\r\nk=v\r\nnew=1\r\n"},
        {"a UTF-8 signature", "\xEF\xBB\xBF[S]\nk=v\n", "k", "v", "\xEF\xBB\xBF[S]\nk=v\nnew=1\n"},
        {"a duplicate section", "[S]\n[s]\nk=v\n", "k", std::nullopt, "[S]\nnew=1\n[s]\nk=v\n"},
        {"CR LF lines", "[T]\r\nk=v", "k", std::nullopt, "[T]\r\nk=v\r\n\r\n[S]\r\nnew=1\r\n"},
    };
    for (const Case& c : cases) {
        IniDocument doc = IniDocument::parse(c.text);
        EXPECT_EQ(doc.get("S", c.key), c.value) << c.what;
        doc.set("S", "new", "1");
        EXPECT_EQ(doc.text(), c.written) << c.what;
        const IniDocument again = IniDocument::parse(doc.text());
        EXPECT_EQ(again.get("S", c.key), c.value) << c.what;
        EXPECT_EQ(again.get("S", "new"), "1") << c.what;
    }
}

// Deleting reads as deleted: a duplicate behind the first match does not come to light.
TEST(MalformedProfile, DeletingTakesTheDuplicates) {
    IniDocument doc = IniDocument::parse("[S]\nk=1\nK=2\nj=3\n[T]\nk=4\n[s]\nk=5\n");
    EXPECT_TRUE(doc.remove_entry("S", "k"));
    EXPECT_EQ(doc.get("S", "k"), std::nullopt);
    EXPECT_EQ(doc.get("S", "j"), "3");
    EXPECT_TRUE(doc.remove_section("s"));
    EXPECT_EQ(doc.get("S", "k"), std::nullopt);
    EXPECT_EQ(doc.text(), "[T]\nk=4\n");
}

using MalformedProfileFile = tests::ProfileFixture;

// Beyond 1 MiB a file is not a profile: it reads as missing and is never replaced, and no
// write makes a file that large.
TEST_F(MalformedProfileFile, FilesBeyondTheSizeLimitAreRefused) {
    const std::string huge = "[S]\nk=v\n" + std::string(1 << 20, '\n');
    write_text(huge);
    EXPECT_EQ(profile::read(path(), "S", "k"), std::nullopt);
    ::SetLastError(0);
    EXPECT_FALSE(profile::write(path(), "S", "k", "w"));
    EXPECT_EQ(::GetLastError(), 223u);  // ERROR_FILE_TOO_LARGE
    EXPECT_EQ(read_text(), huge);

    write_text("[S]\nk=v\n");
    const std::string long_value((1 << 20) - 8, 'x');
    EXPECT_FALSE(profile::write(path(), "S", "big", long_value.c_str()));
    EXPECT_EQ(::GetLastError(), 223u);
    EXPECT_EQ(read_text(), "[S]\nk=v\n");
    EXPECT_TRUE(profile::write(path(), "S", "big", long_value.substr(0, 1000).c_str()));
}

} // namespace
