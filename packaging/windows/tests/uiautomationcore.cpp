// A stand-in for Windows' uiautomationcore.dll, put beside the program for the
// checks under wine: it answers that a client listens, as Narrator or NVDA
// would, and writes each event the program raises to the file named by
// KALMENO_UIA_RECORD, one JSON object a line, with the automation name of the
// element it is raised on:
//   {"raise": "notification", "kind": 4, "processing": 2, "text": "…", "activity": "", "name": "…",
//    "window": "KALMENO", "foreground": "KALMENO"}
//   {"raise": "event", "id": 20005, "name": "…"}
//   {"raise": "property", "id": 30005, "value": "…", "name": "…"}
//   {"raise": "root", "object": -25}       a window's provider handed over
//   {"raise": "element", "depth": 1, "name": "…", "help": "…", "description": "…"}
//                                          each element under the first
//                                          provider handed over, as the
//                                          program itself gives it
// "window" is the title of the window UI Automation would reach from the
// element, up its parents to the provider that has a window handle (null when
// none can be reached: a screen reader then drops the notification), and
// "foreground" that of the window with the focus. Nothing is delivered
// anywhere: a real client in another process is checked with wine's own
// library instead.
#include <windows.h>

#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex recordLock;
// The window a host provider was last asked for: Qt asks for it when the
// element that stands for a window is asked for its host.
HWND askedHost = nullptr;

void append(std::string& out, const wchar_t* text)
{
    out += '"';
    for (const wchar_t* p = text; p && *p; ++p) {
        const unsigned c = *p;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7e) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// A text property of an element, null when it has none.
std::string textOf(IRawElementProviderSimple* provider, PROPERTYID id)
{
    std::string out;
    VARIANT value;
    VariantInit(&value);
    if (provider && SUCCEEDED(provider->GetPropertyValue(id, &value)) && value.vt == VT_BSTR)
        append(out, value.bstrVal);
    else
        out = "null";
    VariantClear(&value);
    return out;
}

// What the element a raise is made on calls itself.
std::string nameOf(IRawElementProviderSimple* provider)
{
    return textOf(provider, UIA_NamePropertyId);
}

std::string titleOf(HWND hwnd)
{
    if (!hwnd)
        return "null";
    wchar_t title[256] = {};
    GetWindowTextW(hwnd, title, 256);
    std::string out;
    append(out, title);
    return out;
}

// Up the element's parents to the one that has a window, as UI Automation
// does to place an element and a screen reader to know whose it is.
HWND windowOf(IRawElementProviderSimple* provider)
{
    IRawElementProviderFragment* fragment = nullptr;
    if (!provider ||
        FAILED(provider->QueryInterface(IID_IRawElementProviderFragment, reinterpret_cast<void**>(&fragment))))
        return nullptr;
    HWND found = nullptr;
    for (int depth = 0; fragment && depth < 50; ++depth) {
        IRawElementProviderSimple* simple = nullptr;
        if (SUCCEEDED(fragment->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&simple)))) {
            IRawElementProviderSimple* host = nullptr;
            askedHost = nullptr;
            simple->get_HostRawElementProvider(&host);
            if (host)
                host->Release();
            simple->Release();
            if (askedHost) {
                found = askedHost;
                break;
            }
        }
        IRawElementProviderFragment* parent = nullptr;
        fragment->Navigate(NavigateDirection_Parent, &parent);
        fragment->Release();
        fragment = parent;
    }
    if (fragment)
        fragment->Release();
    return found;
}

void record(const std::string& fields)
{
    const std::lock_guard<std::mutex> hold(recordLock);
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(L"KALMENO_UIA_RECORD", path, MAX_PATH))
        return;
    if (FILE* f = _wfopen(path, L"ab")) {
        std::fprintf(f, "{%s}\n", fields.c_str());
        std::fclose(f);
    }
}

void recordTree(IRawElementProviderFragment* fragment, int depth)
{
    IRawElementProviderSimple* simple = nullptr;
    if (SUCCEEDED(fragment->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&simple)))) {
        record("\"raise\": \"element\", \"depth\": " + std::to_string(depth) + ", \"name\": " + nameOf(simple) +
               ", \"help\": " + textOf(simple, UIA_HelpTextPropertyId) +
               ", \"description\": " + textOf(simple, UIA_FullDescriptionPropertyId));
        simple->Release();
    }
    IRawElementProviderFragment* child = nullptr;
    fragment->Navigate(NavigateDirection_FirstChild, &child);
    // A tree that loops back on itself ends the walk rather than the program.
    for (int n = 0; child && n < 200 && depth < 20; ++n) {
        recordTree(child, depth + 1);
        IRawElementProviderFragment* next = nullptr;
        child->Navigate(NavigateDirection_NextSibling, &next);
        child->Release();
        child = next;
    }
    if (child)
        child->Release();
}

bool treeRecorded = false;

}  // namespace

extern "C" {

BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM lParam, IRawElementProviderSimple* provider)
{
    record("\"raise\": \"root\", \"object\": " + std::to_string(static_cast<long>(lParam)));
    IRawElementProviderFragment* fragment = nullptr;
    if (!treeRecorded && provider &&
        SUCCEEDED(provider->QueryInterface(IID_IRawElementProviderFragment, reinterpret_cast<void**>(&fragment)))) {
        treeRecorded = true;
        recordTree(fragment, 0);
        fragment->Release();
    }
    return 0;
}

HRESULT WINAPI UiaHostProviderFromHwnd(HWND hwnd, IRawElementProviderSimple** provider)
{
    askedHost = hwnd;
    if (provider)
        *provider = nullptr;
    return E_NOTIMPL;
}

HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID id)
{
    record("\"raise\": \"event\", \"id\": " + std::to_string(id) + ", \"name\": " + nameOf(provider));
    return S_OK;
}

HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* provider, PROPERTYID id, VARIANT,
                                                      VARIANT newValue)
{
    std::string value = "null";
    if (newValue.vt == VT_BSTR) {
        value.clear();
        append(value, newValue.bstrVal);
    }
    record("\"raise\": \"property\", \"id\": " + std::to_string(id) + ", \"value\": " + value +
           ", \"name\": " + nameOf(provider));
    return S_OK;
}

HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple* provider, NotificationKind kind,
                                         NotificationProcessing processing, BSTR text, BSTR activity)
{
    std::string fields = "\"raise\": \"notification\", \"kind\": " + std::to_string(kind) +
                         ", \"processing\": " + std::to_string(processing) + ", \"text\": ";
    append(fields, text);
    fields += ", \"activity\": ";
    append(fields, activity);
    record(fields + ", \"name\": " + nameOf(provider) + ", \"window\": " + titleOf(windowOf(provider)) +
           ", \"foreground\": " + titleOf(GetForegroundWindow()));
    return S_OK;
}

}  // extern "C"
