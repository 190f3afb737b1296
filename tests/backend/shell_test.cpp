/*
 * Checks how links and files are handed to the desktop's opener. The SpawnOpener tests start a
 * child process that runs a fake opener, then compare the arguments it received. The ShellExecute
 * tests call ShellExecuteExA and read what the headless screen recorded, without opening anything.
 * That fixture clears the records before each test and skips when the process has no headless
 * screen.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <platform/win32/kernel.h>
#include <platform/win32/shell.h>

#include "backend/headless/headless_screen.h"
#include "backend/link_opener.h"
#include "fake_opener.h"

namespace {

using namespace platform::backend;
using backend_tests::fake_opener_arguments;
using backend_tests::fake_opener_directory;

// Signal 0 sends nothing and only asks whether the process exists. A zombie still exists, so ESRCH
// comes only after the child has been waited for. Gives up with false after ten seconds.
bool reaped(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (kill(pid, 0) != 0 && errno == ESRCH) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Links reach xdg-open as exactly one argument, whatever they hold: nothing runs them
// through a shell.
TEST(SpawnOpener, TheTargetIsOneArgumentAndNoShellSeesIt) {
    // This file would appear if a shell ran one of the commands hidden in the links through a
    // semicolon, a substitution, backticks or a redirection. One check after the loop covers them
    // all.
    const std::string marker = fake_opener_directory() + "/pwned";
    for (const std::string& link : std::vector<std::string>{
             "http://x/;touch " + marker, "http://x/$(touch " + marker + ")",
             "http://x/`touch " + marker + "`", "a b\tc", "it's \"quoted\" | cat > " + marker,
             "line\nbreak", "/tmp/file with spaces.txt"}) {
        const auto pid = spawn_opener(link);
        ASSERT_TRUE(pid) << link;
        const auto arguments = fake_opener_arguments(*pid);
        ASSERT_TRUE(arguments) << link;
        // Comparing with a list of one element also shows that spaces, tabs, quotes and newlines
        // neither split nor change the target.
        EXPECT_EQ(*arguments, std::vector<std::string>{link});
        EXPECT_TRUE(reaped(*pid)) << "the child is reaped, no zombie is left";
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(SpawnOpener, OptionLikeTargetsStartNothing) {
    // The directory may already hold entries from other tests, so the count is compared with its
    // earlier value, not with zero.
    const auto runs_before =
        std::distance(std::filesystem::directory_iterator(fake_opener_directory()),
                      std::filesystem::directory_iterator{});
    // A target that starts with a dash would be read by the opener as an option. Passing it as a
    // single argument does not prevent that, so it must be refused before a child starts.
    for (const char* target : {"-", "--help", "-e sh", "--version", ""})
        EXPECT_FALSE(spawn_opener(target)) << target;
    const auto runs_after =
        std::distance(std::filesystem::directory_iterator(fake_opener_directory()),
                      std::filesystem::directory_iterator{});
    EXPECT_EQ(runs_after, runs_before);
}

// ShellExecuteExA through the process's headless screen, which records what it would open.
class ShellExecute : public ::testing::Test {
protected:
    void SetUp() override {
        screen = headless_screen();
        // The skip returns from SetUp, so a null screen is not used and the file is not written.
        // TearDown still runs, and removing a file that does not exist is no error for it.
        if (!screen) GTEST_SKIP() << "needs TANDRO_BACKEND=headless";
        screen->clear_records();
        std::ofstream(file) << "x";
    }
    void TearDown() override { std::filesystem::remove(file); }

    // Stores the pointer only, so the target string must live until the call is done. The default
    // mask keeps failures quiet; pass 0 to have them reported.
    SHELLEXECUTEINFOA request(LPCSTR target, ULONG mask = SEE_MASK_FLAG_NO_UI) {
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = mask;
        info.lpVerb = "open";
        info.lpFile = target;
        info.nShow = 3;
        return info;
    }

    // hInstApp holds a number here, not a usable handle: above 32 means success, and lower values
    // are SE_ERR codes.
    static UINT_PTR code(const SHELLEXECUTEINFOA& info) {
        return reinterpret_cast<UINT_PTR>(info.hInstApp);
    }

    HeadlessScreen* screen = nullptr;
    // The process id keeps test processes that run at the same time from sharing or deleting each
    // other's file.
    const std::string file = "/tmp/tandro-shell-" + std::to_string(getpid()) + ".txt";
};

TEST_F(ShellExecute, LinksAndFilesOpen) {
    auto link = request("https://example.org/?q=a;b");
    EXPECT_TRUE(ShellExecuteExA(&link));
    EXPECT_GT(code(link), 32u);
    EXPECT_EQ(link.hProcess, nullptr);

    auto document = request(file.c_str());
    document.cbSize = 60;  // as the 32-bit program writes it
    document.lpVerb = "Open";
    EXPECT_TRUE(ShellExecuteExA(&document));

    const auto slash = file.find_last_of('/');
    const std::string name = file.substr(slash + 1), directory = file.substr(0, slash);
    // A bare name is resolved against lpDirectory, and a null verb counts as open. The recorded
    // target is therefore the full path, the same as for the document above, which is why file
    // appears twice in the expected list.
    auto relative = request(name.c_str());
    relative.lpDirectory = directory.c_str();
    relative.lpVerb = nullptr;
    EXPECT_TRUE(ShellExecuteExA(&relative));

    EXPECT_EQ(screen->links(),
              (std::vector<std::string>{"https://example.org/?q=a;b", file, file}));
}

TEST_F(ShellExecute, FailuresSayWhy) {
    struct Case {
        LPCSTR verb;
        LPCSTR target;
        UINT_PTR shell_error;
        DWORD error;
    };
    const std::string missing_file = file + ".missing";
    // The rows depend on the order of checks: "--help=x:y" holds a colon like a link, yet its
    // leading dash decides. A missing file and a missing directory give different codes. Verbs are
    // compared whole, so "opener" does not pass as "open".
    for (const Case c :
         {Case{"open", "-e", SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED},
          Case{"open", "--help=x:y", SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED},
          Case{"open", missing_file.c_str(), SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
          Case{"open", "/no/such/dir/f.txt", SE_ERR_PNF, ERROR_PATH_NOT_FOUND},
          Case{"open", "relative-missing.txt", SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
          Case{"open", "", SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
          Case{"open", nullptr, SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
          Case{"print", "https://example.org", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
          Case{"opener", "https://example.org", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION}}) {
        auto info = request(c.target);
        info.lpVerb = c.verb;
        // Clears the error left by the previous row, so the value read below comes from this call.
        SetLastError(0);
        EXPECT_FALSE(ShellExecuteExA(&info)) << (c.target ? c.target : "(null)");
        // The reason is reported twice, as a shell code in the structure and as the thread's last
        // error, and the two must agree with the row.
        EXPECT_EQ(code(info), c.shell_error) << (c.target ? c.target : "(null)");
        EXPECT_EQ(GetLastError(), c.error) << (c.target ? c.target : "(null)");
    }
    EXPECT_TRUE(screen->links().empty()) << "nothing was opened";
}

TEST_F(ShellExecute, ADirectoryMakingAnOptionIsRefused) {
    auto info = request("x.txt");
    // The file name alone is harmless, but joined with this directory the path starts with a dash.
    // The check has to look at the joined path, not just lpFile.
    info.lpDirectory = "-dir";
    EXPECT_FALSE(ShellExecuteExA(&info));
    EXPECT_EQ(code(info), static_cast<UINT_PTR>(SE_ERR_ACCESSDENIED));
}

TEST_F(ShellExecute, BadRequestsFailCleanly) {
    SetLastError(0);
    EXPECT_FALSE(ShellExecuteExA(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    auto info = request("https://example.org");
    info.cbSize = 12;
    // 7 is planted to show whether the field gets overwritten. With a cbSize of 12 the call cannot
    // know that hInstApp exists, so the value must survive.
    info.hInstApp = reinterpret_cast<HINSTANCE>(7);
    EXPECT_FALSE(ShellExecuteExA(&info));
    EXPECT_EQ(code(info), 7u) << "a structure of unknown size is not written";
    EXPECT_TRUE(screen->links().empty());
}

TEST_F(ShellExecute, OnlyWithoutNoUiAFailureIsReported) {
    // Both requests use the same refused target, so the mask is the only difference between
    // silence and a message on stderr.
    auto quiet = request("-x");
    ::testing::internal::CaptureStderr();
    ShellExecuteExA(&quiet);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    auto loud = request("-x", 0);
    ::testing::internal::CaptureStderr();
    ShellExecuteExA(&loud);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot open -x"), std::string::npos) << said;
}

} // namespace
