// A scripted tour of the example dialog on the headless screen: it clicks through the
// dialog's features with real input, prints each message box as it appears, answers it, and
// writes screenshots.
//
//   tandro_layer_tour [DIRECTORY]   (the screenshots go there; default "tour")
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <platform/testing.h>

#include "example_dialog.h"
#include "owner_drawn_button.h"

namespace {

using namespace platform::testing;

class Tour {
public:
    Tour(Screen& screen, std::filesystem::path directory) : screen_(screen), directory_(std::move(directory)) {}

    void run() {
        dialog_ = Window{};
        expect(screen_.wait_until([&] {
                   dialog_ = screen_.find({.class_name = "#32770", .text = "tandro layer example",
                                           .visible_only = true});
                   return dialog_.visible();
               }),
               "the dialog did not open");
        // Shown is not yet on the screen: a window is mapped after its first frame, and its
        // controls paint in their own time. Wait until the screen shows OK's label and nothing of
        // the dialog waits to be painted again.
        const auto pending = [](HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; };
        expect(screen_.wait_until([&] {
                   if (screen_.picture().count(RGB(0, 0, 0), dialog_.item(IDOK).rect()) == 0 ||
                       pending(dialog_.handle()))
                       return false;
                   for (const Window& child : dialog_.children())
                       if (pending(child.handle())) return false;
                   return true;
               }),
               "the dialog's controls did not appear");
        say("the dialog \"" + dialog_.text() + "\" is open");
        shoot("dialog");

        click(IDC_HELLO);
        MessageBoxWindow hello = next_box(CExampleDlg::kHelloCaption);
        screen_.keyboard().chord({VK_CONTROL, 'C'});
        expect(screen_.wait_until([&] { return screen_.clipboard_text().find(hello.message()) != std::string::npos; }),
               "Ctrl+C put no text of the box on the clipboard");
        say("Ctrl+C copied the box as text (" + std::to_string(screen_.clipboard_text().size()) + " bytes)");
        answer(hello, "hello-box");

        click(IDC_WORKER_BOX);
        MessageBoxWindow worker = next_box(std::nullopt);
        move_aside(worker);
        click(IDC_CHECK);
        const Window check = dialog_.item(IDC_CHECK);
        expect(screen_.wait_until([&] { return SendMessageA(check.handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }),
               "the check box did not take the click while the worker's box was open");
        say("the dialog still works while the worker's box is open: \"&Check me\" is now checked");
        answer(worker, "worker-box");

        const Window owner_drawn = dialog_.item(IDC_OWNER_DRAWN);
        screen_.mouse().press_at(owner_drawn.centre());
        const POINT middle{owner_drawn.client_rect().right / 2, 3};
        expect(screen_.wait_until([&] { return owner_drawn.pixel(middle.x, middle.y) == COwnerDrawnButton::kPressedColour; }),
               "the owner-drawn button did not paint its pressed state");
        say("pressed \"Owner &drawn\": it paints itself dark while held");
        shoot("owner-drawn-pressed");
        screen_.mouse().release();
        expect(screen_.wait_until([&] { return owner_drawn.pixel(middle.x, middle.y) == COwnerDrawnButton::kUpColour; }),
               "the owner-drawn button did not paint itself up again");

        open_about_from_system_menu();
        answer(next_box(CExampleDlg::kAboutCaption), "about-box");

        click(IDOK);
        say("clicked OK: the dialog ends");
    }

private:
    static void expect(bool held, const std::string& what) {
        if (!held) throw std::runtime_error(what);
    }
    static void say(const std::string& line) {
        std::printf("tour: %s\n", line.c_str());
        std::fflush(stdout);
    }

    void click(int id) {
        const Window item = dialog_.item(id);
        expect(item.visible(), "the dialog has no control " + std::to_string(id));
        say("clicking \"" + item.text() + "\"");
        screen_.mouse().click_at(item.centre());
    }

    // Drags the box by its caption below the dialog, uncovering the dialog's controls.
    void move_aside(const Window& box) {
        const Rect from = box.rect();
        const POINT grip{from.left + 40, from.top + 8};
        const int below = dialog_.rect().bottom + 10 - from.top;
        // The box's thread takes the input in its own time, and a move that reaches it before
        // it starts dragging is lost, as a person's first twitch would be: nudge until it follows.
        screen_.mouse().press_at(grip);
        bool following = false;
        for (int nudge = 0; nudge < 50 && !following; ++nudge) {
            const int step = 4 + nudge % 2;
            screen_.mouse().move_to(POINT{grip.x, grip.y + step});
            following = screen_.wait_until([&] { return box.rect().top == from.top + step; },
                                           std::chrono::milliseconds(100));
        }
        expect(following, "the box did not follow the drag");
        screen_.mouse().move_to(POINT{grip.x, grip.y + below});
        expect(screen_.wait_until([&] { return box.rect().top == from.top + below; }), "the box did not move");
        screen_.mouse().release();
        // Nothing shows when the box's thread has taken the release and let the capture go.
        screen_.pump_for(std::chrono::milliseconds(200));
        say("dragged the box by its caption below the dialog");
    }

    // Alt+Space, then A for "&About example...".
    void open_about_from_system_menu() {
        char item[64] = {};
        GetMenuStringA(GetSystemMenu(dialog_.handle(), FALSE), IDM_ABOUTBOX, item, sizeof item, MF_BYCOMMAND);
        expect(item[0] != 0, "the system menu has no About item");
        say(std::string("the system menu holds \"") + item + "\"");
        screen_.keyboard().chord({VK_MENU, VK_SPACE});
        expect(screen_.wait_until([&] { return screen_.find({.class_name = "#32768", .visible_only = true}).visible(); }),
               "Alt+Space opened no system menu");
        say("Alt+Space opened the system menu; pressing A");
        shoot("system-menu");
        screen_.keyboard().tap('A');
    }

    MessageBoxWindow next_box(const std::optional<std::string>& caption) {
        MessageBoxWindow box = screen_.wait_for_message_box(caption);
        expect(box.visible(), "no message box appeared");
        say("a message box appeared: caption \"" + box.caption() + "\", text \"" + box.message() + "\"");
        return box;
    }

    void answer(const MessageBoxWindow& box, const std::string& shot) {
        shoot(shot);
        say("pressing \"" + box.buttons().front() + "\"");
        box.press(IDOK);
        expect(screen_.wait_until([&] { return !box.visible(); }), "the box did not close");
    }

    void shoot(const std::string& name) {
        const std::filesystem::path path = directory_ / (std::to_string(++shots_) + "-" + name + ".png");
        expect(screen_.screenshot(path.string()), "could not write " + path.string());
        say("screenshot " + path.string());
    }

    Screen& screen_;
    std::filesystem::path directory_;
    Window dialog_;
    int shots_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    // The tour is for the headless screen whatever the environment says.
    ::setenv("TANDRO_BACKEND", "headless", 1);
    const std::filesystem::path directory = argc > 1 ? argv[1] : "tour";
    try {
        std::filesystem::create_directories(directory);
        Screen screen;
        CExampleDlg dialog;
        INT_PTR result = 0;
        Tour tour(screen, directory);
        const bool ended = screen.run_modal([&] { result = dialog.DoModal(); }, [&] { tour.run(); }, std::chrono::seconds(30));
        if (!ended || result != IDOK) {
            std::fprintf(stderr, "tour: the dialog did not end with OK\n");
            return 1;
        }
        std::printf("tour: done; screenshots are in %s\n", std::filesystem::absolute(directory).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tour: %s\n", e.what());
        return 1;
    }
}
