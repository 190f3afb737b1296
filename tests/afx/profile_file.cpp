// The profile store on its own: INI parsing and editing, atomic replacement, bad input.
#include "afx/profile/profile.h"
#include "afx/profile/file_io.h"

#include <platform/win32/kernel.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "afx/profile_fixture.h"

namespace profile = platform::afx::profile;

namespace {

using ProfileFile = tests::ProfileFixture;

// Applies all writes first, then reads the values back, then compares the file's exact text. The
// last part catches damage to comments, order or spelling that reading values would miss.
TEST_F(ProfileFile, RoundTripFollowsTheIniRules) {
    write_text("; settings\n[Window]\nLeft = 10 \n[Other]\nx=1\n");
    struct Step { const char* section; const char* entry; const char* value; };
    // An empty value and a null one differ: "" keeps an entry with nothing in it, while nullptr
    // removes the entry.
    const Step steps[] = {
        {"window", "LEFT", "12"},        // names ignore case: replaces Left
        {"Window", "Title", "  padded  "},
        {"Window", "Quoted", "\"q\""},
        {"New Section", "a", ""},
        {"Other", "x", nullptr},          // deletes the entry
    };
    for (const Step& s : steps) ASSERT_TRUE(profile::write(path(), s.section, s.entry, s.value));

    // The optional keeps "no such entry" apart from "entry with an empty value", as the rows for x
    // and A need.
    struct Read { const char* section; const char* entry; std::optional<std::string> value; };
    // Names are matched without regard to case or outer spaces. A null section or entry finds
    // nothing and is no error.
    const Read reads[] = {
        {"WINDOW", "left", "12"},
        {" Window ", " Title ", "  padded  "},
        {"Window", "Quoted", "\"q\""},
        {"new section", "A", ""},
        {"Other", "x", std::nullopt},
        {"Missing", "x", std::nullopt},
        {"Window", nullptr, std::nullopt},
        {nullptr, "Left", std::nullopt},
    };
    for (const Read& r : reads)
        EXPECT_EQ(profile::read(path(), r.section, r.entry), r.value)
            << (r.section ? r.section : "(null)") << "/" << (r.entry ? r.entry : "(null)");

    // The existing spelling, the comment and the order stay; new entries join their section.
    EXPECT_EQ(read_text(),
              "; settings\n[Window]\nLeft=12\nTitle=\"  padded  \"\nQuoted=\"\"q\"\"\n"
              "[Other]\n\n[New Section]\na=\n");

    // A null entry removes the header and all entries under it. The comment above the header
    // stays, as it stands before the section begins.
    ASSERT_TRUE(profile::write(path(), "window", nullptr, nullptr));  // deletes the section
    EXPECT_EQ(read_text(), "; settings\n[Other]\n\n[New Section]\na=\n");
}

TEST_F(ProfileFile, ValuesAsOtherProgramsWriteThem) {
    // Covers single quotes, which protect spaces as double ones do, line ends with \r, which must
    // not become part of a value, and a section that occurs twice.
    write_text("[S]\r\nquoted='  x  '\r\n  spaced  =  y z  \r\nempty=\r\n[S]\r\nspaced=second\r\n");
    EXPECT_EQ(profile::read(path(), "S", "quoted"), "  x  ");
    EXPECT_EQ(profile::read(path(), "S", "spaced"), "y z");  // the first section and entry win
    EXPECT_EQ(profile::read(path(), "S", "empty"), "");
}

TEST_F(ProfileFile, CorruptLinesAreIgnoredAndKept) {
    using namespace std::string_literals;
    // The s suffix matters: the text contains a NUL, and a plain literal would end there when
    // turned into a string.
    const std::string garbage = "\x01\x02 binary\0junk\n"s
                                "[unterminated\nno equals sign\n=no name\n[Good]\n"
                                "\xff\xfe=odd\nkey=value\n; key=commented\n[]\nkey=empty section\n";
    write_text(garbage);
    EXPECT_EQ(profile::read(path(), "Good", "key"), "value");
    // A line starting with ; is a comment even when the caller asks for its exact text as a name.
    EXPECT_EQ(profile::read(path(), "Good", "; key"), std::nullopt);
    // Without the closing bracket no section opens, so the lines below it belong to none.
    EXPECT_EQ(profile::read(path(), "unterminated", "no equals sign"), std::nullopt);
    ASSERT_TRUE(profile::write(path(), "Good", "added", "1"));
    // Added at the end of its section, after the section's own comment line.
    const std::size_t next_section = garbage.find("[]");
    // The empty header [] still ends [Good], so the new entry goes in front of it. All other
    // bytes, the NUL and the invalid ones included, stay as they were.
    EXPECT_EQ(read_text(), garbage.substr(0, next_section) + "added=1\n" + garbage.substr(next_section));
}

TEST_F(ProfileFile, BadInputFailsAndChangesNothing) {
    write_text("[S]\nk=v\n");
    struct Case { const char* section; const char* entry; const char* value; };
    // Names and values that would change the structure of the file if written as they are: a ]
    // would close the header early, an = would split the name, a leading [ or ; would turn the
    // entry into a header or comment, and a line break would add lines. Blank or missing names
    // could not be found again.
    const Case cases[] = {
        {nullptr, "k", "v"}, {"", "k", "v"}, {"a]b", "k", "v"}, {"S", "a=b", "v"},
        {"S", "  ", "v"}, {"S", "[k", "v"}, {"S", ";k", "v"}, {"S", "k", "two\nlines"},
        {"S\n[T]", "k", "v"}, {"S", "k\r", "v"},
    };
    // The last error is reset for each row, so the code left by one row can't satisfy the check of
    // the next.
    for (const Case& c : cases) {
        ::SetLastError(0);
        EXPECT_FALSE(profile::write(path(), c.section, c.entry, c.value))
            << (c.section ? c.section : "(null)") << "/" << c.entry;
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(read_text(), "[S]\nk=v\n");
}

TEST_F(ProfileFile, AFileThatCannotBeReadGivesDefaultsAndIsNeverReplaced) {
    ASSERT_EQ(::mkdir(path().c_str(), 0700), 0);  // a directory where the file should be
    // Reading reports an unreadable file just as it does a missing entry; writing is where the
    // failure shows.
    EXPECT_EQ(profile::read(path(), "S", "k"), std::nullopt);
    EXPECT_FALSE(profile::write(path(), "S", "k", "v"));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The directory must still be there: a failed write may not remove or rename what it found.
    struct stat st {};
    ASSERT_EQ(::stat(path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    // The directory made above lets p.ini/.. resolve to the test directory. The path then needs a
    // folder called blocker, which is a regular file, so the folder can't be made.
    const std::string under_a_file = path() + "/../blocker/x.ini";
    write_text_at(dir() + "/blocker", "not a directory");
    EXPECT_FALSE(profile::write(under_a_file, "S", "k", "v"));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(ProfileFile, DeletingFromAMissingFileCreatesNothing) {
    // Deleting what isn't there counts as success, since the wanted state already holds, and it
    // must not leave an empty file behind.
    EXPECT_TRUE(profile::write(path(), "S", "k", nullptr));
    EXPECT_TRUE(profile::write(path(), "S", nullptr, nullptr));
    EXPECT_FALSE(exists(path()));
    // A real write, by contrast, makes the missing folders on the way.
    EXPECT_TRUE(profile::write(dir() + "/deep/er/p.ini", "S", "k", "v"));
    EXPECT_EQ(profile::read(dir() + "/deep/er/p.ini", "s", "K"), "v");
}

TEST(ProfilePath, BareNamesLiveUnderTheConfigDirectory) {
    tests::ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(profile::file_path("Demo", "demo.INI"), "/cfg/Demo/demo.INI");
    // A slash in the application's name becomes an underscore, so the name stays a single folder.
    EXPECT_EQ(profile::file_path("a/b", "p.INI"), "/cfg/a_b/p.INI");
    // With no application name, the file's own name serves as the folder.
    EXPECT_EQ(profile::file_path("", "p.INI"), "/cfg/p.INI/p.INI");
    EXPECT_EQ(profile::file_path("Demo", "/abs/x.ini"), "/abs/x.ini");
    // A relative XDG_CONFIG_HOME is ignored and the path falls back to .config under HOME. The
    // overrides are undone in reverse order: this one brings back /cfg, and the first then
    // restores the outer value.
    tests::ScopedEnv relative("XDG_CONFIG_HOME", "relative");
    tests::ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(profile::file_path("Demo", "demo.INI"), "/home/u/.config/Demo/demo.INI");
}

// A writer killed at a random moment leaves the file exactly as one of the versions it wrote.
TEST_F(ProfileFile, AWriteKilledHalfWayLeavesACompleteVersion) {
    const std::string header = "; kept\n[Other]\nstays=here\n";
    write_text(header);
    // The complete file expected after write k. For k = 1 the payload is "1:" and then 256 KiB of
    // 'b'. The letter repeats after 26 writes, but the number still tells the versions apart.
    const auto version_text = [&](int k) {
        return header + "\n[Big]\npayload=" + std::to_string(k) + ":" +
               std::string(256 * 1024, static_cast<char>('a' + k % 26)) + "\n";
    };
    // A fixed seed repeats the delays from run to run, although the point each kill hits still
    // depends on scheduling.
    std::mt19937 random(12345);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child never returns into the test framework; SIGKILL is
            // what stops it.
            for (int k = 1;; ++k) {
                const std::string value = std::to_string(k) + ":" +
                                          std::string(256 * 1024, static_cast<char>('a' + k % 26));
                profile::write(path(), "Big", "payload", value.c_str());
            }
        }
        // Once the loop has replaced the file, kill it at a random moment of a later write.
        for (int waited = 0; read_text() == header && waited < 20000; ++waited) ::usleep(500);
        ::usleep(random() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Shows that a signal ended the child and that it did not leave the loop in some other
        // way.
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = read_text();
        const auto payload = profile::read(path(), "Big", "payload");
        ASSERT_TRUE(payload.has_value()) << "round " << round;
        // atoi stops at the colon, so "12:mmm..." gives 12. Text without a leading number gives 0,
        // which the next check rejects.
        const int k = std::atoi(payload->c_str());
        ASSERT_GT(k, 0);
        EXPECT_EQ(text, version_text(k)) << "round " << round;
        // Puts the starting text back, because the wait in the next round looks for the file to
        // differ from it.
        write_text(header);
    }
}

} // namespace
