// The process entry of a class-library program. Returning from main lets exit-time
// destruction run in reverse order of construction, which the program's shutdown relies on.
#include <string>

#include <platform/afx/CWinApp.h>
#include <platform/win32/resource.h>
#include <platform/win32/window.h>

int main(int argc, char** argv) {
    // The arguments after the program name, separated by blanks, as the command line. It
    // stays valid until the process ends: exit-time code may still read m_lpCmdLine.
    static std::string* line = new std::string;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) *line += ' ';
        *line += argv[i];
    }
    return AfxWinMain(::GetModuleHandleA(nullptr), nullptr, line->data(), SW_SHOWNORMAL);
}
