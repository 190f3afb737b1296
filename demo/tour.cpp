// A scripted tour of tandro_demo on the headless screen: it clicks every button of every pane
// with real input, prints each message box as it appears and which thread shows it, answers
// it, opens the About box, and writes screenshots.
//
//   tandro_demo_tour [DIRECTORY]   (the screenshots go there; default "tour")
//
// The clock runs ten times faster unless TANDRO_TIME_SCALE says otherwise, so the program's
// ten-second sleeps take one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "driver/demo_driver.h"
#include "res/resource.h"
#include "tandro_demo.h"

namespace {

using namespace demo_driver;
using platform::testing::Rect;

// Plays the script against the running dialog and checks each step before it takes the next. It
// finds windows through demo_, while screen_ supplies the raw input and the pictures.
class Tour {
public:
    // The screen is kept by reference here and in demo_, so it must outlive the tour.
    Tour(Screen& screen, std::filesystem::path directory)
        : screen_(screen), demo_(screen), directory_(std::move(directory)) {}

    // The order matters: each box is answered before the script moves on, with one deliberate
    // exception on the fourth pane. A step that fails throws, and the rest of the script is
    // skipped.
    void run() {
        // This wait also stores the dialog's window in demo_, which everything after it looks up.
        expect(demo_.wait_for_main_dialog(), "the main dialog did not open");
        // next_box compares each box's thread with this id to tell the caller from a worker.
        main_thread_ = demo_.main_dialog().thread();
        say("the main dialog \"" + demo_.main_dialog().text() + "\" is open; the main thread is " +
            hex(main_thread_) + ", and the fifth pane is open");
        expect(demo_.main_dialog().screenshot((directory_ / "main-dialog.png").string()), "could not write the dialog");
        say("screenshot " + (directory_ / "main-dialog.png").string() + " (the dialog alone)");
        shoot("start");

        pane(0);
        click(0, button1);
        answer(next_box("Hello!"), "hello");
        click(0, button2);
        answer(next_box("Ready to sleep!"));
        say("the worker sleeps 10 s, then reports");
        answer(next_box("::Sleep( 10000 ) is completed."));

        pane(1);
        click(1, button1);
        answer(next_box("Ready to sleep!"));
        // The whole text must match, since wait_for_box compares for equality and not for a part.
        answer(next_box("Completion Routine=&CExampleDlg2::OnCompleteMyFunction1\n"
                        "Message=::Sleep( 10000 ) is completed.\nReturn Value=345\nError Code=0\nCompletion Key=777"),
               "completion");

        pane(2);
        click(2, button1);
        answer(next_box("Completion Routine=&CExampleDlg3::OnCompleteMyFunctionThrow\n"
                        "Return Value=0\nError Code=-1\nCompletion Key=777"));
        click(2, button2);
        // MyExceptionHandler shows this box on the worker, and only after it is closed returns 456
        // and sets error code 333. The completion box below must carry both numbers.
        answer(next_box("Custom Exception Handler"), "custom-handler");
        answer(next_box("Completion Routine=&CExampleDlg3::OnCompleteMyFunctionThrow\n"
                        "Return Value=456\nError Code=333\nCompletion Key=888"));

        pane(3);
        click(3, button1);
        // This box stays open on purpose. SleepAndReport starts its sleep only once the box is
        // closed, so the worker cannot finish within the caller's 5 s wait and WAIT_TIMEOUT is
        // certain to come first. Only then is the box answered and the sleep let run.
        const MessageBoxWindow ready = next_box("Ready to sleep!");
        say("the main thread waits 5 s for the worker, its windows still working");
        answer(next_box("WAIT_TIMEOUT"), "wait-timeout");
        answer(ready);
        answer(next_box("::Sleep( 10000 ) is completed."));

        pane(4);
        click(4, button1);
        say("the worker checks for an abort once a second, ten times");
        answer(next_box("Completion Routine=&CExampleDlg5::OnCompleteMyFunctionWait\n"
                        "Return Value=100\nError Code=0\nCompletion Key=777"));
        // The same button starts a second worker, this time stopped early: the result must be 999
        // instead of the 100 of a full run.
        click(4, button1);
        click(4, button2);
        say("asked the worker to stop; it sees the request within a second");
        answer(next_box("Completion Routine=&CExampleDlg5::OnCompleteMyFunctionWait\n"
                        "Return Value=999\nError Code=0\nCompletion Key=777"),
               "aborted");

        open_about_box();

        const Window ok = demo_.main_dialog().item(IDOK);
        say("clicking \"" + ok.text() + "\": the dialog ends");
        // Ending the dialog lets DoModal and then InitInstance return, which main needs to finish
        // normally.
        screen_.mouse().click_at(ok.centre());
    }

private:
    static void expect(bool held, const std::string& what) {
        if (!held) throw std::runtime_error(what);
    }
    // Flushed line by line, so that progress shows at once even when the output goes to a pipe or
    // a file.
    static void say(const std::string& line) {
        std::printf("tour: %s\n", line.c_str());
        std::fflush(stdout);
    }
    // Cuts the 11 characters of the prefix from the caption, so "Thread ID: 1a2b" gives "1a2b" in
    // the same form as the boxes show.
    static std::string hex(DWORD id) { return thread_caption(id).substr(std::string("Thread ID: ").size()); }

    // Panes count from 0 in the code but from 1 in the picture names: index 0 is shot as "pane-1".
    void pane(int index) {
        say("clicking the caption \"" + demo_.caption(index).text() + "\"");
        expect(demo_.show_pane(index), "the pane did not open");
        shoot("pane-" + std::to_string(index + 1));
    }

    void click(int index, int id) {
        // Looked up here just for its label; the driver's click finds the button again, after
        // opening the pane if needed.
        const Window target = demo_.button(index, id);
        say("clicking \"" + target.text() + "\"");
        expect(demo_.click(index, id), "the button is not there");
    }

    // Waits for a box with exactly this text and throws if none comes in the driver's default
    // time. The box is returned still open, so the caller decides when to answer it.
    MessageBoxWindow next_box(const std::string& text) {
        const MessageBoxWindow box = demo_.wait_for_box(text);
        expect(bool(box), "no box saying \"" + text + "\" appeared");
        const bool caller = box.thread() == main_thread_;
        std::string shown = box.message();
        // Puts the message on one line of output. Each newline becomes three characters, and
        // stepping on by two lands on the last of them: "A\nB" turns into "A | B" and the search
        // resumes at index 3, just before the B.
        for (std::size_t at = 0; (at = shown.find('\n', at)) != std::string::npos; at += 2) shown.replace(at, 1, " | ");
        say("a box appeared, shown by the " + std::string(caller ? "main (caller)" : "worker") + " thread " +
            hex(box.thread()) + ": caption \"" + box.caption() + "\", text \"" + shown + "\"");
        // Program and system must agree: the caption holds the id the showing thread wrote, while
        // box.thread() is the thread that owns the window.
        expect(box.caption() == thread_caption(box.thread()), "the caption does not name the box's thread");
        return box;
    }

    void answer(const MessageBoxWindow& box, const std::string& shot = {}) {
        // The picture has to come before the press, which closes the box. Without a name none is
        // taken.
        if (!shot.empty()) shoot(shot);
        expect(box.press(IDOK), "the box did not close");
    }

    // Alt+Space, then A for "&About tandro_demo...".
    void open_about_box() {
        // Zeroed, so that it reads as an empty string if the menu has no such item.
        char item[64] = {};
        GetMenuStringA(GetSystemMenu(demo_.main_dialog().handle(), FALSE), IDM_ABOUTBOX, item, sizeof item,
                       MF_BYCOMMAND);
        say(std::string("the system menu ends with \"") + item + "\"; pressing Alt+Space");
        screen_.keyboard().chord({VK_MENU, VK_SPACE});
        // "#32768" is the system's window class for menus. The A below is meant for the menu, so
        // it must be open first.
        expect(screen_.wait_until([&] { return screen_.find({.class_name = "#32768", .visible_only = true}).visible(); }),
               "Alt+Space opened no system menu");
        shoot("system-menu");
        say("pressing A");
        screen_.keyboard().tap('A');
        Window about;
        expect(screen_.wait_until([&] {
                   // Dialogs share the class "#32770", the main dialog included, so the title is
                   // what tells this one apart.
                   about = screen_.find({.class_name = "#32770", .text = "About tandro_demo", .visible_only = true});
                   return about.visible();
               }),
               "the About box did not open");
        std::string lines;
        // Gathers the static texts for the log. The control type sits in the style's low bits,
        // hence the mask; icons are left out as they have no text to show.
        for (const Window& child : about.children())
            if (child.class_name() == "Static" && (child.style() & SS_TYPEMASK) != SS_ICON) lines += " \"" + child.text() + "\"";
        say("the About box is open:" + lines);
        shoot("about");
        screen_.mouse().click_at(about.item(IDOK).centre());
        // Either a destroyed or a merely hidden window counts as closed.
        expect(screen_.wait_until([&] { return !about.exists() || !about.visible(); }), "the About box did not close");
    }

    // Numbers the pictures in the order taken, so they sort that way: the first is "01-start.png".
    // The picture of the dialog alone, written by run, is outside this count.
    void shoot(const std::string& name) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d-", ++shots_);
        const std::filesystem::path path = directory_ / (number + name + ".png");
        // A click's repaint is the dialog's own business: let it settle first.
        screen_.pump_for(std::chrono::milliseconds(100));
        // The windows on show with a margin of the desktop: the rest of the screen is empty.
        Rect area = demo_.main_dialog().rect();
        // Only top-level windows are needed, as children lie within them. A dialog spanning 100 to
        // 500 and a box spanning 450 to 700 give 100 to 700, and 84 to 716 with the margin.
        for (const Window& window : screen_.find_all({.descend = false, .visible_only = true}))
            area = united(area, window.rect());
        constexpr LONG margin = 16;
        area = {area.left - margin, area.top - margin, area.right + margin, area.bottom + margin};
        expect(screen_.picture().crop(area).save_png(path.string()), "could not write " + path.string());
        say("screenshot " + path.string());
    }

    // The smallest rectangle holding both, including any gap between them.
    static Rect united(const Rect& a, const Rect& b) {
        return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    }

    Screen& screen_;
    DemoDriver demo_;
    std::filesystem::path directory_;
    DWORD main_thread_ = 0;
    int shots_ = 0;
};

} // namespace

// Returns 0 after a complete tour and 1 on any failure reported below. The last argument of setenv
// decides who wins: 1 replaces a value already set, 0 keeps it.
int main(int argc, char** argv) {
    // The tour is for the headless screen whatever the environment says.
    ::setenv("TANDRO_BACKEND", "headless", 1);
    ::setenv("TANDRO_TIME_SCALE", "10", 0);
    const std::filesystem::path directory = argc > 1 ? argv[1] : "tour";
    try {
        // An existing directory is no error, so a repeated tour writes into the same place.
        std::filesystem::create_directories(directory);
        // Declared first and so destroyed last, after the application and the tour that use it.
        Screen screen;
        CDemoApp app;
        Tour tour(screen, directory);
        // InitInstance blocks in the modal dialog, while the tour drives that dialog and finally
        // closes it.
        const bool ended = screen.run_modal([&] { app.InitInstance(); }, [&] { tour.run(); }, std::chrono::seconds(30));
        if (!ended) {
            std::fprintf(stderr, "tour: the program did not end after OK\n");
            return 1;
        }
        // Made absolute so that the default "tour" is printed as a full path.
        std::printf("tour: done; screenshots are in %s\n", std::filesystem::absolute(directory).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tour: %s\n", e.what());
        return 1;
    }
}
