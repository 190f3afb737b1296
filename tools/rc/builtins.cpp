/*
 * Supplies the fixed knowledge that takes the place of the platform's headers: a table of named
 * constants, and a list of header file names with a test for membership. builtin_symbols() hands
 * out the whole table as a view and does no look-up of its own. is_system_header() reduces a path
 * to its lower-case file name and searches the list for it. Both tables are compile-time
 * constants, so the two functions share no changing state and can be called in any order. The
 * tables are independent: recognising a header does not select or add constants.
 */
#include "builtins.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace rc {
namespace {

// Values are 64-bit and signed, so IDC_STATIC stays -1 while WS_POPUP stays the positive number
// 2147483648. Several names may share one value: WS_GROUP and WS_MINIMIZEBOX are both 0x00020000,
// so a number cannot be turned back into a single name. Combined styles are written out as
// finished numbers and do not follow a change to their parts. For example, WS_POPUPWINDOW is
// 0x80000000 | 0x00800000 | 0x00080000 = 0x80880000, and LBS_STANDARD is WS_BORDER | WS_VSCROLL |
// LBS_SORT | LBS_NOTIFY = 0xA00003.
constexpr Builtin symbols[] = {
    // Set for every script, as the platform's compiler does.
    {"RC_INVOKED", 1}, {"_WIN32", 1}, {"TRUE", 1}, {"FALSE", 0},

    // Dialog and command ids.
    {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6},
    {"IDNO", 7}, {"IDCLOSE", 8}, {"IDHELP", 9}, {"IDTRYAGAIN", 10}, {"IDCONTINUE", 11},
    {"IDC_STATIC", -1}, {"ID_HELP", 0xE146}, {"ID_CONTEXT_HELP", 0xE145},
    {"ID_DEFAULT_HELP", 0xE147}, {"ID_APP_ABOUT", 0xE140}, {"ID_APP_EXIT", 0xE141},
    {"ID_FILE_NEW", 0xE100}, {"ID_FILE_OPEN", 0xE101}, {"ID_FILE_CLOSE", 0xE102},
    {"ID_FILE_SAVE", 0xE103}, {"ID_FILE_SAVE_AS", 0xE104}, {"ID_EDIT_CUT", 0xE123},
    {"ID_EDIT_COPY", 0xE122}, {"ID_EDIT_PASTE", 0xE125}, {"AFX_IDS_APP_TITLE", 0xE000},

    // Languages.
    {"LANG_NEUTRAL", 0x00}, {"LANG_ENGLISH", 0x09}, {"LANG_GERMAN", 0x07}, {"LANG_FRENCH", 0x0C},
    {"LANG_SPANISH", 0x0A}, {"LANG_ITALIAN", 0x10}, {"LANG_JAPANESE", 0x11}, {"LANG_DUTCH", 0x13},
    {"SUBLANG_NEUTRAL", 0x00}, {"SUBLANG_DEFAULT", 0x01}, {"SUBLANG_SYS_DEFAULT", 0x02},
    {"SUBLANG_ENGLISH_US", 0x01}, {"SUBLANG_ENGLISH_UK", 0x02}, {"SUBLANG_GERMAN", 0x01},
    {"SUBLANG_FRENCH", 0x01},

    // Window styles.
    {"WS_OVERLAPPED", 0}, {"WS_TILED", 0}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000},
    {"WS_CHILDWINDOW", 0x40000000}, {"WS_MINIMIZE", 0x20000000}, {"WS_ICONIC", 0x20000000},
    {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000}, {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000}, {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000}, {"WS_DLGFRAME", 0x00400000}, {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000}, {"WS_SYSMENU", 0x00080000}, {"WS_THICKFRAME", 0x00040000},
    {"WS_SIZEBOX", 0x00040000}, {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000}, {"WS_TILEDWINDOW", 0x00CF0000},
    {"WS_POPUPWINDOW", 0x80880000},

    // Extended window styles.
    {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_TOPMOST", 0x8},
    {"WS_EX_ACCEPTFILES", 0x10}, {"WS_EX_TRANSPARENT", 0x20}, {"WS_EX_MDICHILD", 0x40},
    {"WS_EX_TOOLWINDOW", 0x80}, {"WS_EX_WINDOWEDGE", 0x100}, {"WS_EX_CLIENTEDGE", 0x200},
    {"WS_EX_CONTEXTHELP", 0x400}, {"WS_EX_RIGHT", 0x1000}, {"WS_EX_LEFT", 0},
    {"WS_EX_RTLREADING", 0x2000}, {"WS_EX_LTRREADING", 0}, {"WS_EX_LEFTSCROLLBAR", 0x4000},
    {"WS_EX_RIGHTSCROLLBAR", 0}, {"WS_EX_CONTROLPARENT", 0x10000}, {"WS_EX_STATICEDGE", 0x20000},
    {"WS_EX_APPWINDOW", 0x40000}, {"WS_EX_OVERLAPPEDWINDOW", 0x300}, {"WS_EX_PALETTEWINDOW", 0x188},
    {"WS_EX_LAYERED", 0x80000}, {"WS_EX_NOINHERITLAYOUT", 0x100000}, {"WS_EX_LAYOUTRTL", 0x400000},
    {"WS_EX_COMPOSITED", 0x2000000}, {"WS_EX_NOACTIVATE", 0x8000000},

    // Dialog styles.
    {"DS_ABSALIGN", 0x1}, {"DS_SYSMODAL", 0x2}, {"DS_3DLOOK", 0x4}, {"DS_FIXEDSYS", 0x8},
    {"DS_NOFAILCREATE", 0x10}, {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40},
    {"DS_MODALFRAME", 0x80}, {"DS_NOIDLEMSG", 0x100}, {"DS_SETFOREGROUND", 0x200},
    {"DS_CONTROL", 0x400}, {"DS_CENTER", 0x800}, {"DS_CENTERMOUSE", 0x1000},
    {"DS_CONTEXTHELP", 0x2000}, {"DS_SHELLFONT", 0x48},

    // Buttons.
    {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2},
    {"BS_AUTOCHECKBOX", 0x3}, {"BS_RADIOBUTTON", 0x4}, {"BS_3STATE", 0x5}, {"BS_AUTO3STATE", 0x6},
    {"BS_GROUPBOX", 0x7}, {"BS_USERBUTTON", 0x8}, {"BS_AUTORADIOBUTTON", 0x9}, {"BS_PUSHBOX", 0xA},
    {"BS_OWNERDRAW", 0xB}, {"BS_TYPEMASK", 0xF}, {"BS_LEFTTEXT", 0x20}, {"BS_RIGHTBUTTON", 0x20},
    {"BS_TEXT", 0x0}, {"BS_ICON", 0x40}, {"BS_BITMAP", 0x80}, {"BS_LEFT", 0x100},
    {"BS_RIGHT", 0x200}, {"BS_CENTER", 0x300}, {"BS_TOP", 0x400}, {"BS_BOTTOM", 0x800},
    {"BS_VCENTER", 0xC00}, {"BS_PUSHLIKE", 0x1000}, {"BS_MULTILINE", 0x2000},
    {"BS_NOTIFY", 0x4000}, {"BS_FLAT", 0x8000},

    // Statics.
    {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1}, {"SS_RIGHT", 0x2}, {"SS_ICON", 0x3},
    {"SS_BLACKRECT", 0x4}, {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6}, {"SS_BLACKFRAME", 0x7},
    {"SS_GRAYFRAME", 0x8}, {"SS_WHITEFRAME", 0x9}, {"SS_USERITEM", 0xA}, {"SS_SIMPLE", 0xB},
    {"SS_LEFTNOWORDWRAP", 0xC}, {"SS_OWNERDRAW", 0xD}, {"SS_BITMAP", 0xE},
    {"SS_ENHMETAFILE", 0xF}, {"SS_ETCHEDHORZ", 0x10}, {"SS_ETCHEDVERT", 0x11},
    {"SS_ETCHEDFRAME", 0x12}, {"SS_TYPEMASK", 0x1F}, {"SS_REALSIZECONTROL", 0x40},
    {"SS_NOPREFIX", 0x80}, {"SS_NOTIFY", 0x100}, {"SS_CENTERIMAGE", 0x200},
    {"SS_RIGHTJUST", 0x400}, {"SS_REALSIZEIMAGE", 0x800}, {"SS_SUNKEN", 0x1000},
    {"SS_EDITCONTROL", 0x2000}, {"SS_ENDELLIPSIS", 0x4000}, {"SS_PATHELLIPSIS", 0x8000},
    {"SS_WORDELLIPSIS", 0xC000}, {"SS_ELLIPSISMASK", 0xC000},

    // Edits, list boxes, combo boxes, scroll bars.
    {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_MULTILINE", 0x4},
    {"ES_UPPERCASE", 0x8}, {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20},
    {"ES_AUTOVSCROLL", 0x40}, {"ES_AUTOHSCROLL", 0x80}, {"ES_NOHIDESEL", 0x100},
    {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800}, {"ES_WANTRETURN", 0x1000},
    {"ES_NUMBER", 0x2000},
    {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_NOREDRAW", 0x4}, {"LBS_MULTIPLESEL", 0x8},
    {"LBS_OWNERDRAWFIXED", 0x10}, {"LBS_OWNERDRAWVARIABLE", 0x20}, {"LBS_HASSTRINGS", 0x40},
    {"LBS_USETABSTOPS", 0x80}, {"LBS_NOINTEGRALHEIGHT", 0x100}, {"LBS_MULTICOLUMN", 0x200},
    {"LBS_WANTKEYBOARDINPUT", 0x400}, {"LBS_EXTENDEDSEL", 0x800}, {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_NODATA", 0x2000}, {"LBS_NOSEL", 0x4000}, {"LBS_STANDARD", 0xA00003},
    {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3},
    {"CBS_OWNERDRAWFIXED", 0x10}, {"CBS_OWNERDRAWVARIABLE", 0x20}, {"CBS_AUTOHSCROLL", 0x40},
    {"CBS_OEMCONVERT", 0x80}, {"CBS_SORT", 0x100}, {"CBS_HASSTRINGS", 0x200},
    {"CBS_NOINTEGRALHEIGHT", 0x400}, {"CBS_DISABLENOSCROLL", 0x800}, {"CBS_UPPERCASE", 0x2000},
    {"CBS_LOWERCASE", 0x4000},
    {"SBS_HORZ", 0x0}, {"SBS_VERT", 0x1}, {"SBS_TOPALIGN", 0x2}, {"SBS_LEFTALIGN", 0x2},
    {"SBS_BOTTOMALIGN", 0x4}, {"SBS_RIGHTALIGN", 0x4}, {"SBS_SIZEBOX", 0x8}, {"SBS_SIZEGRIP", 0x10},

    // Fonts.
    {"FW_DONTCARE", 0}, {"FW_THIN", 100}, {"FW_EXTRALIGHT", 200}, {"FW_LIGHT", 300},
    {"FW_NORMAL", 400}, {"FW_MEDIUM", 500}, {"FW_SEMIBOLD", 600}, {"FW_BOLD", 700},
    {"FW_EXTRABOLD", 800}, {"FW_HEAVY", 900}, {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1},
    {"SYMBOL_CHARSET", 2}, {"SHIFTJIS_CHARSET", 128}, {"OEM_CHARSET", 255},

    // Version information.
    {"VS_VERSION_INFO", 1}, {"VS_FF_DEBUG", 0x1}, {"VS_FF_PRERELEASE", 0x2},
    {"VS_FF_PATCHED", 0x4}, {"VS_FF_PRIVATEBUILD", 0x8}, {"VS_FF_INFOINFERRED", 0x10},
    {"VS_FF_SPECIALBUILD", 0x20}, {"VS_FFI_FILEFLAGSMASK", 0x3F}, {"VOS_UNKNOWN", 0},
    {"VOS_DOS", 0x10000}, {"VOS_NT", 0x40000}, {"VOS__WINDOWS32", 0x4},
    {"VOS_DOS_WINDOWS32", 0x10004}, {"VOS_NT_WINDOWS32", 0x40004}, {"VFT_UNKNOWN", 0},
    {"VFT_APP", 1}, {"VFT_DLL", 2}, {"VFT_DRV", 3}, {"VFT_FONT", 4}, {"VFT_VXD", 5},
    {"VFT_STATIC_LIB", 7}, {"VFT2_UNKNOWN", 0},
};

// Entries must be lower-case bare file names, because is_system_header() lower-cases its argument
// and strips the directories before it compares. An entry with a capital letter or a slash could
// never match. The order does not matter, as the search is linear.
constexpr std::string_view system_headers[] = {
    "afxres.h", "afxres.rc", "afxprint.rc", "afxolecl.rc", "afxolesv.rc", "afxdb.rc",
    "afxctl.rc", "winres.h", "winresrc.h", "windows.h", "winuser.h", "winuser.rh", "winnt.h",
    "winver.h", "commctrl.h", "dlgs.h", "richedit.h", "prsht.h",
};

} // namespace

// The view points at a constant array that lives as long as the program, so a caller may keep it,
// and the names in it, without copying.
std::span<const Builtin> builtin_symbols() { return symbols; }

// Judges by the file name alone and never looks at the disk, so a path into any directory counts.
// For example, "sdk\Include\WinUser.h" becomes "winuser.h" and is found, while "mywinuser.h" is
// not, because the whole name has to match.
bool is_system_header(std::string_view name) {
    // Both kinds of slash end a directory. With no slash, find_last_of gives npos, and npos + 1
    // wraps to 0, so the whole name is kept. With a slash at the very end the result is an empty
    // string, which matches no entry. A copy is needed because the next step changes the letters
    // in place.
    std::string base(name.substr(name.find_last_of("/\\") + 1));
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which a plain char above 127 may have.
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(std::begin(system_headers), std::end(system_headers), base) != std::end(system_headers);
}

} // namespace rc
