// What Windows itself says of the program's windows, for the checks under
// wine: where they are and how big, and what a box copies on Ctrl+C.
//   wincheck.exe window TITLE   the frame and the client area of the visible
//                               top-level windows titled TITLE, one a line:
//                               left top width height cleft ctop cwidth cheight
//                               (the frame as Windows 10 and 11 draw it: the
//                               window less the resize borders they keep
//                               invisible round it)
//   wincheck.exe workarea       the work area of the primary screen
//   wincheck.exe clipboard      the text on the clipboard (a box copies its
//                               title, text and buttons there on Ctrl+C)
#include <windows.h>

#include <dwmapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::vector<HWND> windowsTitled(const std::wstring& title)
{
    struct Search {
        std::wstring title;
        std::vector<HWND> found;
    } search{title, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t text[256] = {};
            GetWindowTextW(hwnd, text, 256);
            if (IsWindowVisible(hwnd) && s.title == text)
                s.found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int printWindows(const std::wstring& title)
{
    const auto found = windowsTitled(title);
    for (HWND hwnd : found) {
        RECT outer{}, client{};
        GetWindowRect(hwnd, &outer);
        RECT drawn{};
        if (SUCCEEDED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &drawn, sizeof drawn)) &&
            !EqualRect(&drawn, &outer)) {
            outer = drawn;
        } else {
            // Where the compositor does not tell them, the borders are those
            // Windows 10 sizes for a resizable frame.
            const int gap = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
            outer.left += gap;
            outer.right -= gap;
            outer.bottom -= gap;
        }
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        std::printf("%ld %ld %ld %ld %ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
                    outer.bottom - outer.top, origin.x, origin.y, client.right, client.bottom);
    }
    return found.empty() ? 1 : 0;
}

int printWorkArea()
{
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    std::printf("%ld %ld %ld %ld\n", area.left, area.top, area.right - area.left, area.bottom - area.top);
    return 0;
}

void printUtf8(const wchar_t* text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    std::fputs(out.c_str(), stdout);
}

int printClipboard()
{
    if (!OpenClipboard(nullptr))
        return 1;
    int status = 1;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            printUtf8(text);
            GlobalUnlock(data);
            status = 0;
        }
    CloseClipboard();
    return status;
}

std::wstring wide(const char* text)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
    return out;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Line ends as written, not doubled by the text mode's own.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "window" && argc > 2)
        return printWindows(wide(argv[2]));
    if (what == "workarea")
        return printWorkArea();
    if (what == "clipboard")
        return printClipboard();
    std::fputs("usage: wincheck window TITLE | workarea | clipboard\n", stderr);
    return 2;
}
