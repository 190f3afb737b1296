// The application object: its registration, its names and profile, and the program's life as
// AfxWinMain runs it (in child processes, since that life ends the process).
#include <platform/afx/CWinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "afx/app_profile_fixture.h"

namespace {

// An application object a test can make as a local, so that scope decides when it registers and
// when it goes.
class NamedApp : public CWinApp {
public:
    explicit NamedApp(LPCTSTR name) : CWinApp(name) {}
};

class AppProfile : public tests::AppProfileFixture {
protected:
    AppProfile() : AppProfileFixture("Tandro Test") {}
    // The folder is the application's name and the file its m_pszProfileName, so this path has to
    // change with either of them.
    std::string profile_file() const { return dir() + "/Tandro Test/afx_tests.INI"; }
};

TEST_F(AppProfile, NamesComeFromTheProgram) {
    EXPECT_STREQ(app().m_pszAppName, "Tandro Test");
    EXPECT_STREQ(app().m_pszExeName, "afx_tests");
    EXPECT_STREQ(app().m_pszProfileName, "afx_tests.INI");
    EXPECT_EQ(AfxGetApp(), &app());
}

TEST_F(AppProfile, StringsAndNumbersRoundTripThroughTheIniFile) {
    EXPECT_TRUE(app().WriteProfileString("Window", "Placement", "1,2,3,4,1,0"));
    EXPECT_TRUE(app().WriteProfileInt("Window", "Count", -12));
    // Section and key are asked for in another case than they were written: look-ups ignore case,
    // while the file keeps the spelling of the write.
    EXPECT_STREQ(app().GetProfileString("window", "placement"), "1,2,3,4,1,0");
    // GetProfileInt returns a UINT, so -12 comes back as 4294967284 until it is cast.
    EXPECT_EQ(static_cast<int>(app().GetProfileInt("WINDOW", "count", 5)), -12);
    EXPECT_EQ(read_text_at(profile_file()), "[Window]\nPlacement=1,2,3,4,1,0\nCount=-12\n");

    EXPECT_STREQ(app().GetProfileString("Window", "Missing"), "");
    EXPECT_STREQ(app().GetProfileString("Window", "Missing", "dflt"), "dflt");
    // A null value removes the key, so the next read falls back to 5. A null key, further down,
    // removes the whole section with the Placement still in it, which leaves the file empty.
    EXPECT_TRUE(app().WriteProfileString("Window", "Count", nullptr));
    EXPECT_EQ(app().GetProfileInt("Window", "Count", 5), 5u);
    EXPECT_TRUE(app().WriteProfileString("Window", nullptr, nullptr));
    EXPECT_EQ(read_text_at(profile_file()), "");
}

TEST_F(AppProfile, NumbersReadAsThePlatformReadsThem) {
    struct Case { const char* text; int fallback; UINT expected; };
    // Reading stops at the first character that is no digit. Text without a number gives 0, not
    // the fallback; only the empty value gives the fallback. Large values wrap at 32 bits:
    // 4294967297 is 2^32 + 1 and reads as 1.
    const Case cases[] = {
        {"42", 0, 42u}, {"-5", 0, static_cast<UINT>(-5)}, {"+7", 0, 7u}, {"42abc", 0, 42u},
        {"abc", 9, 0u}, {"", 9, 9u}, {"4294967297", 0, 1u}, {"  13  ", 0, 13u},
    };
    for (const Case& c : cases) {
        // Every case reuses one key, so a failed write has to stop the test: the read would
        // otherwise see the value of the case before.
        ASSERT_TRUE(app().WriteProfileString("N", "v", c.text));
        EXPECT_EQ(app().GetProfileInt("N", "v", c.fallback), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(AppProfile, ACorruptFileGivesDefaultsAndKeepsItsLinesWhenWritten) {
    write_text_at(dir() + "/Tandro Test", "");  // a file where the folder should be
    EXPECT_STREQ(app().GetProfileString("S", "k", "d"), "d");
    EXPECT_FALSE(app().WriteProfileString("S", "k", "v"));
    EXPECT_EQ(read_text_at(dir() + "/Tandro Test"), "");
}

TEST(AppObject, TheLastConstructedIsCurrentUntilItGoes) {
    CWinApp* before = AfxGetApp();
    {
        NamedApp outer("outer");
        {
            NamedApp inner("inner");
            EXPECT_EQ(AfxGetApp(), &inner);
        }
        // Destroying the inner object makes the one before it current again; it does not just
        // clear the registration.
        EXPECT_EQ(AfxGetApp(), &outer);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    EXPECT_EQ(AfxGetApp(), before);
}

// The program is the only module: every resource look-up names it.
TEST(AppObject, ResourcesComeFromTheProgramsModule) {
    const HINSTANCE program = GetModuleHandleA(nullptr);
    EXPECT_EQ(AfxGetInstanceHandle(), program);
    EXPECT_EQ(AfxGetResourceHandle(), program);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(128), RT_GROUP_ICON), program);
    // A name that is found nowhere still yields the program's handle, so a handle from this call
    // is no proof that the resource exists.
    EXPECT_EQ(AfxFindResourceHandle("NO_SUCH_NAME", RT_MENU), program);
}

// The program's life in a child process; the child reports through its exit code and a pipe.
struct Life {
    // Stays -1 if the child is ended by a signal; a normal exit gives 0 to 255.
    int exit_code = -1;
    std::string events;
};

// Forks, runs App in the child, collects what it writes until the pipe closes, then fetches its
// exit code. App needs a static `report` for the descriptor.
template <class App>
Life run_program() {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        App::report = fds[1];
        // Only the child gets here, so the parent never registers this object. It is complete
        // before InitInstance runs and therefore outlives the statics made there.
        static App app;  // constructed like a global, destroyed at exit
        const int code = AfxWinMain(nullptr, nullptr, nullptr, 0);
        std::exit(code);  // the same exit-time destruction as returning from main
    }
    ::close(fds[1]);
    Life life;
    char buffer[256];
    // read returns 0 only once every write end is closed, so the parent must have closed its own
    // copy by now or this would never end. Reading before waitpid also keeps a child with much to
    // say from blocking on a full pipe.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) life.events.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) life.exit_code = WEXITSTATUS(status);
    return life;
}

// Writes straight to the descriptor with no buffer, so the text arrives in call order, even during
// exit-time destruction.
void say(int fd, const char* what) { (void)!::write(fd, what, std::char_traits<char>::length(what)); }

// Exit-time objects made during InitInstance, to show the order they go in.
struct Farewell {
    const char* name;
    int fd;
    ~Farewell() { say(fd, name); }
};

struct EndsAtOnce : CWinApp {
    static inline int report = -1;
    BOOL InitInstance() override {
        say(report, "init ");
        static Farewell first{"first ", report};
        static Farewell second{"second ", report};
        return FALSE;
    }
    // Must not be reached when InitInstance returns FALSE; a call would show as "run " among the
    // events.
    int Run() override { say(report, "run "); return 99; }
    int ExitInstance() override { say(report, "exit "); return 7; }
    ~EndsAtOnce() override { say(report, "app"); }
};

struct RunsItsLoop : CWinApp {
    static inline int report = -1;
    // The message is posted before the loop starts, so it is already waiting in the thread's queue
    // when Run first looks.
    BOOL InitInstance() override {
        say(report, "init ");
        ::PostThreadMessageA(::GetCurrentThreadId(), WM_USER, 0, 0);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_USER) say(report, "message ");
        return CWinApp::PreTranslateMessage(msg);
    }
    int ExitInstance() override {
        say(report, "exit ");
        // The sum keeps the base's result visible: an exit code of 3 means the base returned 0.
        return CWinApp::ExitInstance() + 3;
    }
};

TEST(ProgramLife, InitInstanceFalseEndsWithExitInstanceAndReverseDestruction) {
    const Life life = run_program<EndsAtOnce>();
    EXPECT_EQ(life.exit_code, 7);
    EXPECT_EQ(life.events, "init exit second first app");
}

TEST(ProgramLife, WithoutAMainWindowTheLoopRunsPendingMessagesAndQuits) {
    const Life life = run_program<RunsItsLoop>();
    EXPECT_EQ(life.exit_code, 3);
    EXPECT_EQ(life.events, "init message exit ");
}

} // namespace

namespace {

TEST(AppObject, MissingIconsAndCursorsLoadAsNull) {
    NamedApp app("icons");
    EXPECT_EQ(app.LoadIcon(4321), nullptr) << "this program has no icon 4321";
    EXPECT_EQ(app.LoadCursor("NoSuchCursor"), nullptr);
}

} // namespace
