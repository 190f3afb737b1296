// The preprocessor and the statements around resources: #define, #include, conditionals,
// LANGUAGE, command-line definitions, and what the compiler writes besides the resources.
#include "resources/image_files.h"
#include "resources/rc_tool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace rc_test;

namespace {

// Compiles small scripts and compares the resources that come out, so that preprocessing is judged
// by its effect. Most tests give each RCDATA resource a telling number and use rcdata() to reduce
// the result to id and value pairs; a branch wrongly taken or skipped then shows as an extra or
// absent pair. The Language tests look at the language stored with each resource, and the last
// test runs the compiler directly and reads the C++ source and dependency file as text.
constexpr std::uint16_t rt_string = 6, rt_rcdata = 10;

// The RCDATA resources of a result as (id, first word) pairs, in script order.
std::vector<std::pair<std::uint16_t, std::uint32_t>> rcdata(const Result& r) {
    std::vector<std::pair<std::uint16_t, std::uint32_t>> out;
    for (const Compiled& c : r.resources) {
        // Only the first two bytes are read, so a value is seen modulo 65536 and each RCDATA
        // resource needs at least one number.
        if (c.type == ordinal(rt_rcdata)) out.emplace_back(c.name.ordinal, u16(c.data, 0));
    }
    return out;
}

// A file that cannot be opened gives an empty string, so the caller's search fails with an
// expectation and not an exception.
std::string read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Macros are replaced as text when used: ID_SECOND becomes (100 + 1) * 2, which is 202. The
// declarations in the .h file are dropped, while the resource in the included .rc file is
// compiled.
TEST(Preprocessor, DefinesFromHeadersWithCodeIgnored) {
    Workspace w;
    w.write("include/ids.h", R"(
#pragma once
#define ID_BASE 100
#define ID_FIRST (ID_BASE + 1)
#define ID_SECOND ID_FIRST * 2   /* a comment */
#define VALUE_OF(x) (x)
struct Ignored { int not_a_resource; };
extern const char* also_ignored(int);
)");
    // The script asks for "sub\more.rc", so finding this file takes both a backslash as separator
    // and a match that ignores case.
    w.write("Sub/More.RC", "ID_SECOND RCDATA { ID_BASE }\n");
    // ID_FIRST must be used before the #undef, since its own text still refers to ID_BASE.
    // Afterwards #ifndef lets 303 through, and -1 is stored as the word 0xFFFF. A macro with
    // parameters counts as defined, hence 304.
    const Result ok = w.compile(R"(
#include "include/ids.h"
#include "sub\more.rc"
ID_FIRST RCDATA { 0x7 | 0x10 }
#undef ID_BASE
#ifndef ID_BASE
303 RCDATA { -1 }
#endif
#ifdef VALUE_OF
304 RCDATA { 4 }
#endif
)");
    ASSERT_EQ(ok.exit_code, 0) << ok.errors;
    EXPECT_EQ(rcdata(ok), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{
                              {202, 100}, {101, 0x17}, {303, 0xFFFF}, {304, 4}}));
}

// Resource 2 sits in a true #if inside a false one and must stay out. Resource 3 needs _WIN32 and
// RC_INVOKED, which the compiler defines by itself. Resource 6 is skipped although its condition
// is true, because the branch before it was taken. The two definitions cover -D with a space and a
// value, and -D joined to a bare name.
TEST(Preprocessor, ConditionalsAsGeneratedScriptsUseThem) {
    Workspace w;
    const Result r = w.compile(R"(
#if !defined(AFX_RESOURCE_DLL) || defined(AFX_TARG_ENU)
1 RCDATA { 1 }
#endif
#ifdef APSTUDIO_INVOKED
this would not parse { at all
#endif
#if 0
#  if 1
2 RCDATA { 2 }
#  endif
#elif defined _WIN32 && RC_INVOKED
3 RCDATA { 3 }
#else
4 RCDATA { 4 }
#endif
#if (2 + 3) * 2 == 10 && !(1 > 2) && (7 % 4) == 3 && (1 << 4) == 16
5 RCDATA { 5 }
#elif 1
6 RCDATA { 6 }
#endif
#if FROM_COMMAND_LINE == 42
7 RCDATA { 7 }
#endif
#ifdef FLAG_ONLY
8 RCDATA { 8 }
#endif
)",
                               "-D FROM_COMMAND_LINE=42 -DFLAG_ONLY");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(rcdata(r), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{1, 1}, {3, 3}, {5, 5}, {7, 7}, {8, 8}}));
}

// The workspace holds neither windows.h nor afxres.h, so the compiler has to supply them; IDOK,
// which is 1, comes from there. The directory after -I is relative to the workspace.
TEST(Preprocessor, IncludeDirectoriesAndSystemHeaders) {
    Workspace w;
    w.write("shared/common.h", "#define SHARED_ID 55\n");
    const Result r = w.compile("#include <windows.h>\n#include \"afxres.h\"\n#include \"common.h\"\nSHARED_ID RCDATA { IDOK }\n",
                               "-I shared");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(rcdata(r), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{55, 1}}));
}

// A language is the sublanguage times 1024 plus the primary one, so German is 1 * 1024 + 7 =
// 0x0407. Resource 1 gets the default 0x0409. The statement inside resource 3 holds for that
// resource alone, and 4 is German again.
TEST(Language, TopLevelAndPerResource) {
    Workspace w;
    const Result r = w.compile(R"(
1 RCDATA { 1 }
LANGUAGE LANG_GERMAN, SUBLANG_GERMAN
2 RCDATA { 2 }
3 RCDATA
LANGUAGE LANG_NEUTRAL, SUBLANG_NEUTRAL
BEGIN 3 END
4 RCDATA { 4 }
)");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    std::vector<std::uint16_t> languages;
    for (const Compiled& c : r.resources) languages.push_back(c.language);
    EXPECT_EQ(languages, (std::vector<std::uint16_t>{0x0409, 0x0407, 0x0000, 0x0407}));
}

// Language is part of a resource's identity; with the same language the second one would be
// refused as a duplicate.
TEST(Language, SameNameInTwoLanguagesIsNoDuplicate) {
    Workspace w;
    const Result r = w.compile("1 RCDATA { 1 }\nLANGUAGE 7, 1\n1 RCDATA { 2 }\n");
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(r.resources.size(), 2u);
}

TEST(Output, SourceAndDependencyFile) {
    Workspace w;
    w.write("ids.h", "#define IDI_APP 128\n");
    w.write("app.ico", icon_file({{16, 4, 0xFF}}));
    w.write("script.rc", "#include \"ids.h\"\nIDI_APP ICON \"app.ico\"\nSTRINGTABLE { 1 \"quote\\\" and \\\\ and ?\" }\n");
    std::string errors;
    ASSERT_EQ(w.run("-o out.cpp --depfile out.d script.rc", &errors), 0) << errors;

    const std::string source = read(w.dir() / "out.cpp");
    EXPECT_NE(source.find("extern \"C\" const platform::resources::LinkedTable tandro_linked_resources"), std::string::npos);
    // 128 is IDI_APP after replacement, and 0x409 is the default language.
    EXPECT_NE(source.find("{nullptr, 14, nullptr, 128, 0x409, "), std::string::npos) << source;

    const std::string deps = read(w.dir() / "out.d");
    // The output file comes first as the target, then everything that was read: the script, the
    // header and the icon, each with its full path although the command line used relative names.
    EXPECT_EQ(deps.rfind("out.cpp:", 0), 0u) << deps;
    for (const char* file : {"script.rc", "ids.h", "app.ico"}) {
        EXPECT_NE(deps.find((w.dir() / file).string()), std::string::npos) << file << " in " << deps;
    }
}
