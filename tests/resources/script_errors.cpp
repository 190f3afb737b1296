// A malformed script fails with "file:line: message", a non-zero exit and no output.
#include "resources/image_files.h"
#include "resources/rc_tool.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace rc_test;

namespace {

// Feeds malformed scripts to the compiler and checks how it refuses them. Each BadScript row
// becomes one run of a parameterized test, which compiles the script in its own Workspace and
// compares the exit code, the position at the start of the output, part of the message and the
// absence of out.res. The tests after the table cover what a row cannot express: an error inside
// an included file, command lines that end with exit code 2, and nesting too deep to process.
struct BadScript {
    const char* name;
    const char* script;
    int line;
    const char* message;  // part of what the compiler says
};

class MalformedScript : public ::testing::TestWithParam<BadScript> {};

} // namespace

// Both damaged image files are written for every row, though only MalformedIcon and
// MalformedBitmap refer to them.
TEST_P(MalformedScript, FailsWithFileAndLine) {
    const BadScript& c = GetParam();
    Workspace w;
    // The length is given because the bytes start with a zero; without it the string would end
    // there and the file would be empty.
    w.write("broken.ico", std::string("\0\0\1\0\5\0", 6));
    w.write("text.bmp", std::string("not a bitmap at all, really"));
    const Result r = w.compile(c.script);
    EXPECT_EQ(r.exit_code, 1) << c.name;
    const std::string prefix = "script.rc:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(r.errors.rfind(prefix, 0), 0u) << c.name << ": " << r.errors;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.name << ": " << r.errors;
    EXPECT_FALSE(std::filesystem::exists(w.dir() / "out.res")) << c.name;
}

// The name of a row becomes part of the test's name, so it must be unique here and made of
// characters gtest accepts. Messages are matched as substrings, so a row may give only the part
// that matters, as "out of range" does.
INSTANTIATE_TEST_SUITE_P(All, MalformedScript, ::testing::Values(
    BadScript{"UnknownControl", "1 DIALOGEX 0, 0, 9, 9\nBEGIN\n  BUTTONISH \"x\", 1, 0, 0, 1, 1\nEND\n", 3, "unknown control statement 'BUTTONISH'"},
    BadScript{"MissingComma", "1 DIALOG 0, 0 9, 9\nBEGIN\nEND\n", 1, "expected ','"},
    BadScript{"UnterminatedString", "STRINGTABLE\nBEGIN\n  1 \"no end\nEND\n", 3, "unterminated string"},
    BadScript{"UndefinedSymbol", "1 DIALOGEX 0, 0, 9, 9\nSTYLE WS_POPUP | WS_MISSPELT\nBEGIN\nEND\n", 2, "undefined symbol 'WS_MISSPELT'"},
    BadScript{"IfWithoutEndif", "\n#ifdef _WIN32\n1 RCDATA { 1 }\n", 2, "#if without #endif"},
    BadScript{"ElseWithoutIf", "1 RCDATA { 1 }\n#else\n", 2, "#else without #if"},
    BadScript{"ElseAfterElse", "#if 1\n#else\n#else\n#endif\n", 3, "#else after #else"},
    BadScript{"MissingInclude", "\n\n#include \"nowhere.h\"\n", 3, "cannot open include file 'nowhere.h'"},
    BadScript{"MissingIconFile", "1 ICON \"absent.ico\"\n", 1, "cannot find file 'absent.ico'"},
    BadScript{"MalformedIcon", "\n1 ICON \"broken.ico\"\n", 2, "not an icon (.ico) file"},
    BadScript{"MalformedBitmap", "1 BITMAP \"text.bmp\"\n", 1, "not a bitmap (.bmp) file"},
    BadScript{"DuplicateResource", "1 RCDATA { 1 }\n\n1 RCDATA { 2 }\n", 3, "duplicate resource"},
    BadScript{"DuplicateString", "STRINGTABLE\nBEGIN\n 5 \"a\"\n 5 \"b\"\nEND\n", 4, "duplicate string id 5"},
    BadScript{"UnsupportedType", "1 ACCELERATORS\nBEGIN\nEND\n", 1, "ACCELERATORS resources are not supported"},
    BadScript{"MissingEnd", "1 MENU\nBEGIN\n  MENUITEM \"x\", 1\n", 3, "unexpected end of script"},
    BadScript{"EmptyMenu", "1 MENU\nBEGIN\nEND\n", 2, "a menu must have items"},
    BadScript{"BadMenuOption", "1 MENU\nBEGIN\n  MENUITEM \"x\", 1, GREYED\nEND\n", 3, "expected a menu item option"},
    BadScript{"CoordinateTooLarge", "1 DIALOG 0, 0, 40000, 9\nBEGIN\nEND\n", 1, "does not fit in 16 bits"},
    BadScript{"ErrorDirective", "#if 1\n#error stop here\n#endif\n", 2, "#error stop here"},
    BadScript{"NotOutsideStyle", "1 RCDATA { NOT 4 }\n", 1, "NOT is only allowed in a style"},
    BadScript{"MalformedNumber", "STRINGTABLE { 12ab \"x\" }\n", 1, "malformed number '12ab'"},
    BadScript{"DivisionByZero", "#if 1 / 0\n#endif\n", 1, "division by zero"},
    BadScript{"UnsupportedCodePage", "#pragma code_page(932)\n", 1, "unsupported code page 932"},
    BadScript{"UnknownDirective", "#frobnicate\n", 1, "unknown directive '#frobnicate'"},
    BadScript{"FontNeededBySetFont", "1 DIALOGEX 0, 0, 9, 9\nSTYLE DS_SETFONT\nBEGIN\nEND\n", 3, "DS_SETFONT needs a FONT statement"},
    BadScript{"HelpIdInPlainDialog", "1 DIALOG 0, 0, 9, 9, 5\nBEGIN\nEND\n", 1, "a help id needs DIALOGEX"},
    BadScript{"StringIdOutOfRange", "STRINGTABLE { 70000 \"x\" }\n", 1, "out of range"},
    BadScript{"MixedVersionValue", "1 VERSIONINFO\nBEGIN\n VALUE \"x\", \"a\", 1\nEND\n", 3, "either strings or numbers"},
    BadScript{"StrayCharacter", "1 RCDATA { 1 @ }\n", 1, "unexpected character '@'"},
    BadScript{"MissingType", "1\n", 1, "expected a resource type"}),
    [](const ::testing::TestParamInfo<BadScript>& p) { return std::string(p.param.name); });

TEST(MalformedScript, ErrorInAnIncludedFileNamesThatFile) {
    Workspace w;
    w.write("part.rc", "1 RCDATA { 1 }\n2 DIALOG 0, 0, 1\n3 RCDATA { 1 }\n");
    const Result r = w.compile("// top\n#include \"part.rc\"\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.errors.rfind("part.rc:3: expected ','", 0), 0u) << r.errors;
}

// Exit code 2 is for a command line that cannot be used, 1 for a usable one whose compilation
// fails.
TEST(MalformedScript, BadCommandLineIsAUsageError) {
    Workspace w;
    std::string errors;
    // No script.rc exists in this workspace, so getting 2 and not 1 shows that the arguments are
    // judged before the script is missed.
    EXPECT_EQ(w.run("script.rc", &errors), 2) << "no output named";
    EXPECT_NE(errors.find("usage:"), std::string::npos);
    EXPECT_EQ(w.run("-c 1 -o out.res script.rc", &errors), 2) << "unsupported code page";
    EXPECT_EQ(w.run("-o out.res missing.rc", &errors), 1);
    EXPECT_NE(errors.find("missing.rc"), std::string::npos) << errors;
}

// Each script drives a different kind of nesting: parentheses in an expression, popups within a
// menu, and macros that expand to further macros. All must end in an ordinary error with exit code
// 1.
TEST(MalformedScript, NestingDeepEnoughToExhaustTheStackIsRefused) {
    Workspace w;
    const std::string parentheses = "1 RCDATA { " + std::string(100000, '(') + "1" + std::string(100000, ')') + " }\n";
    std::string popups = "1 MENU\n";
    // Only the innermost BEGIN gets an END, so the depth must be refused on the way in, before the
    // parser can complain about the end of the script.
    for (int i = 0; i < 1000; ++i) popups += "BEGIN POPUP \"x\"\n";
    popups += "BEGIN MENUITEM \"a\", 1 END\n";
    std::string macros;
    // A0 becomes A1, then A2, and so on up to A5000, which has no definition: 5000 replacements
    // for one token.
    for (int i = 0; i < 5000; ++i) macros += "#define A" + std::to_string(i) + " A" + std::to_string(i + 1) + "\n";
    macros += "A0 RCDATA { 1 }\n";
    for (const std::string& script : {parentheses, popups, macros}) {
        const Result r = w.compile(script);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.errors.find("nested too deeply"), std::string::npos) << r.errors;
    }
}
