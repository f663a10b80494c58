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
//   wincheck.exe wake TITLE     asks the window for its UI Automation
//                               provider, as a screen reader does first
//   wincheck.exe tree TITLE     the window's UI Automation elements, read
//                               from this process as a screen reader does:
//                               one a line, depth, control type, name, help
//                               text and full description, separated by tabs,
//                               then how the full description was read (its
//                               HRESULT and the VARIANT's type)
//   wincheck.exe listen TITLE SECONDS
//                               the focus changes and the notifications UI
//                               Automation delivers to this process meanwhile,
//                               one a line: "focus NAME", "notification TEXT"
#include <windows.h>

#include <dwmapi.h>
#include <initguid.h>
#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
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

void printLine(const std::wstring& text)
{
    printUtf8((text + L"\n").c_str());
    std::fflush(stdout);
}

std::wstring text(BSTR value)
{
    std::wstring out = value ? value : L"";
    SysFreeString(value);
    // One element a line.
    for (wchar_t& c : out)
        if (c == L'\n' || c == L'\t' || c == L'\r')
            c = L' ';
    return out;
}

int sendWake(HWND hwnd)
{
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(UiaRootObjectId), SMTO_ABORTIFHUNG, 10000, &answer);
    return 0;
}

IUIAutomation* automation()
{
    IUIAutomation* uia = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                reinterpret_cast<void**>(&uia))))
        return nullptr;
    return uia;
}

void printElement(IUIAutomationElement* element, int depth)
{
    BSTR name = nullptr, help = nullptr;
    CONTROLTYPEID type = 0;
    element->get_CurrentName(&name);
    element->get_CurrentHelpText(&help);
    element->get_CurrentControlType(&type);
    // Where Qt puts a control's description.
    VARIANT description;
    VariantInit(&description);
    BSTR full = nullptr;
    const HRESULT read = element->GetCurrentPropertyValue(UIA_FullDescriptionPropertyId, &description);
    // How it came: a text, or what UI Automation gave instead.
    wchar_t how[48];
    std::swprintf(how, 48, L"0x%08lx %d", static_cast<unsigned long>(read), static_cast<int>(description.vt));
    if (SUCCEEDED(read) && description.vt == VT_BSTR)
        full = SysAllocString(description.bstrVal);
    VariantClear(&description);
    printLine(std::to_wstring(depth) + L"\t" + std::to_wstring(type) + L"\t" + text(name) + L"\t" + text(help) + L"\t" +
              text(full) + L"\t" + how);
}

void walk(IUIAutomationTreeWalker* walker, IUIAutomationElement* element, int depth)
{
    printElement(element, depth);
    IUIAutomationElement* child = nullptr;
    walker->GetFirstChildElement(element, &child);
    // A tree that loops back on itself ends the walk rather than the check.
    for (int n = 0; child && n < 200; ++n) {
        walk(walker, child, depth + 1);
        IUIAutomationElement* next = nullptr;
        walker->GetNextSiblingElement(child, &next);
        child->Release();
        child = next;
    }
    if (child)
        child->Release();
}

int printTree(HWND hwnd)
{
    IUIAutomation* uia = automation();
    if (!uia) {
        std::fputs("wincheck: no IUIAutomation here\n", stderr);
        return 3;
    }
    IUIAutomationElement* root = nullptr;
    IUIAutomationTreeWalker* walker = nullptr;
    int status = 1;
    const HRESULT found = uia->ElementFromHandle(hwnd, &root);
    // Every element, as the raw view has them; wine has no raw view walker,
    // but makes one of a condition that every element meets.
    HRESULT walking = uia->get_RawViewWalker(&walker);
    if (FAILED(walking) || !walker) {
        IUIAutomationCondition* every = nullptr;
        walking = uia->CreateTrueCondition(&every);
        if (SUCCEEDED(walking) && every) {
            walking = uia->CreateTreeWalker(every, &walker);
            every->Release();
        }
    }
    if (SUCCEEDED(found) && root && SUCCEEDED(walking) && walker) {
        walk(walker, root, 0);
        status = 0;
    } else {
        std::fprintf(stderr, "wincheck: the window's element 0x%08lx, the tree walker 0x%08lx\n",
                     static_cast<unsigned long>(found), static_cast<unsigned long>(walking));
    }
    if (walker)
        walker->Release();
    if (root)
        root->Release();
    uia->Release();
    return status;
}

// What a screen reader registers for: the focus and the notifications.
class Listener : public IUIAutomationFocusChangedEventHandler, public IUIAutomationNotificationEventHandler {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IUIAutomationFocusChangedEventHandler)
            *out = static_cast<IUIAutomationFocusChangedEventHandler*>(this);
        else if (iid == IID_IUIAutomationNotificationEventHandler)
            *out = static_cast<IUIAutomationNotificationEventHandler*>(this);
        else
            return *out = nullptr, E_NOINTERFACE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) override
    {
        BSTR name = nullptr;
        if (sender)
            sender->get_CurrentName(&name);
        printLine(L"focus " + text(name));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement*, NotificationKind, NotificationProcessing,
                                                      BSTR display, BSTR) override
    {
        printLine(L"notification " + text(SysAllocString(display)));
        return S_OK;
    }
};

int listen(HWND hwnd, int seconds)
{
    IUIAutomation* uia = automation();
    if (!uia) {
        std::fputs("wincheck: no IUIAutomation here\n", stderr);
        return 3;
    }
    Listener listener;
    IUIAutomationElement* root = nullptr;
    uia->ElementFromHandle(hwnd, &root);
    const HRESULT focus = uia->AddFocusChangedEventHandler(nullptr, &listener);
    HRESULT notifications = E_NOINTERFACE;
    IUIAutomation5* uia5 = nullptr;
    if (root && SUCCEEDED(uia->QueryInterface(IID_IUIAutomation5, reinterpret_cast<void**>(&uia5))))
        notifications = uia5->AddNotificationEventHandler(root, TreeScope_Subtree, nullptr, &listener);
    std::fprintf(stderr, "wincheck: focus handler 0x%08lx, notification handler 0x%08lx\n",
                 static_cast<unsigned long>(focus), static_cast<unsigned long>(notifications));
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (GetTickCount() < end) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        Sleep(20);
    }
    uia->RemoveAllEventHandlers();
    if (uia5)
        uia5->Release();
    if (root)
        root->Release();
    uia->Release();
    return 0;
}

HWND firstTitled(const char* title)
{
    const auto found = windowsTitled(wide(title));
    return found.empty() ? nullptr : found.front();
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
    if ((what == "wake" || what == "tree" || what == "listen") && argc > 2) {
        HWND hwnd = firstTitled(argv[2]);
        if (!hwnd)
            return 1;
        if (what == "wake")
            return sendWake(hwnd);
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        return what == "tree" ? printTree(hwnd) : listen(hwnd, argc > 3 ? std::atoi(argv[3]) : 10);
    }
    std::fputs("usage: wincheck window TITLE | workarea | clipboard | wake TITLE | tree TITLE | listen TITLE SECONDS\n",
               stderr);
    return 2;
}
