// A stand-in for Windows' uiautomationcore.dll, put beside the program for the
// checks under wine: it answers that a client listens, as Narrator or NVDA
// would, and writes each event the program raises to the file named by
// KALMENO_UIA_RECORD, one JSON object a line, with the automation name of the
// element it is raised on:
//   {"raise": "notification", "kind": 4, "processing": 2, "text": "…", "activity": "", "name": "…"}
//   {"raise": "event", "id": 20005, "name": "…"}
//   {"raise": "property", "id": 30005, "value": "…", "name": "…"}
//   {"raise": "root", "object": -25}       a window's provider handed over
// Nothing is delivered anywhere: a real client in another process is checked
// with wine's own library instead.
#include <windows.h>

#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex recordLock;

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

// What the element a raise is made on calls itself.
std::string nameOf(IRawElementProviderSimple* provider)
{
    std::string out;
    VARIANT name;
    VariantInit(&name);
    if (provider && SUCCEEDED(provider->GetPropertyValue(UIA_NamePropertyId, &name)) && name.vt == VT_BSTR)
        append(out, name.bstrVal);
    else
        out = "null";
    VariantClear(&name);
    return out;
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

}  // namespace

extern "C" {

BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM lParam, IRawElementProviderSimple*)
{
    record("\"raise\": \"root\", \"object\": " + std::to_string(static_cast<long>(lParam)));
    return 0;
}

HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** provider)
{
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
    record(fields + ", \"name\": " + nameOf(provider));
    return S_OK;
}

}  // extern "C"
