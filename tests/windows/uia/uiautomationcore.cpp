// A stand-in for Windows' UI Automation core (uiautomationcore.dll), for the
// tests under Wine: Wine's own has no client side, so it says that no client
// listens and a program raises nothing. This one answers that a client
// listens, and records what the program tells it, one JSON object a line, in
// the file that TOLVEK_UIA_RECORD names (a Windows path; nothing is recorded
// without it):
//
//   {"look": ELEMENT, "focus": ELEMENT}        a client's first look at a window
//                                              (WM_GETOBJECT with UiaRootObjectId):
//                                              the window's whole tree, and the
//                                              element the window says has the focus
//   {"event": "focus", "element": ELEMENT}     UiaRaiseAutomationEvent
//   {"property": "name", "value": V, "element": ELEMENT}
//                                              UiaRaiseAutomationPropertyChangedEvent
//   {"notification": TEXT, "kind": "other", "processing": "important most recent",
//    "activity": TEXT, "element": ELEMENT}     UiaRaiseNotificationEvent
//
// ELEMENT is {"name", "type" (the control type: "Button", "Edit", ...),
// "description" (UIA's full description), "help" (its help text), "focused",
// "children"}, the last four only when not empty; an event's element has no
// children. The tree is walked in the program's own process, on the thread that
// calls, as Windows' core does for a client in another process: through the
// provider's Navigate, skipping nothing of what it gives.
//
// Only what a program's provider calls is here; a client's side (the
// IUIAutomation interfaces, UiaGetRootNode, ...) is not.

#include <windows.h>

#include <ole2.h>
#include <uiautomationcore.h>

#include <string>

namespace {

// The identifiers of UI Automation's documentation (uiautomationclient.h
// names them UIA_..._Id); only those recorded by name.
constexpr PROPERTYID kControlType = 30003;
constexpr PROPERTYID kName = 30005;
constexpr PROPERTYID kHasKeyboardFocus = 30008;
constexpr PROPERTYID kHelpText = 30013;
constexpr PROPERTYID kFullDescription = 30159;
constexpr LPARAM kRootObjectId = -25; // UiaRootObjectId

struct Named {
    int id;
    const char* name;
};

// clang-format off
constexpr Named kControlTypes[] = {
    {50000, "Button"},   {50002, "CheckBox"},  {50003, "ComboBox"},   {50004, "Edit"},
    {50006, "Image"},    {50007, "ListItem"},  {50008, "List"},       {50009, "Menu"},
    {50011, "MenuItem"}, {50013, "RadioButton"}, {50014, "ScrollBar"}, {50017, "StatusBar"},
    {50020, "Text"},     {50021, "ToolBar"},   {50022, "ToolTip"},    {50025, "Custom"},
    {50026, "Group"},    {50028, "DataGrid"},  {50029, "DataItem"},   {50030, "Document"},
    {50032, "Window"},   {50033, "Pane"},      {50036, "Table"},      {50037, "TitleBar"},
};
// clang-format on

// clang-format off
constexpr Named kEvents[] = {
    {20002, "structure changed"},    {20003, "menu opened"},           {20005, "focus"},
    {20007, "menu closed"},          {20009, "invoked"},               {20012, "element selected"},
    {20014, "text selection changed"}, {20015, "text changed"},        {20016, "window opened"},
    {20017, "window closed"},
};
// clang-format on

// clang-format off
constexpr Named kProperties[] = {
    {30005, "name"},  {30008, "has keyboard focus"}, {30013, "help text"}, {30045, "value"},
    {30047, "range value"}, {30086, "toggle state"}, {30159, "full description"},
};
// clang-format on

// NotificationKind and NotificationProcessing, in their order.
constexpr const char* kKinds[] = {"item added", "item removed", "action completed", "action aborted", "other"};
constexpr const char* kProcessings[] = {"important all", "important most recent", "all", "most recent",
                                        "current then most recent"};

// Deep and wide enough for any window of ours; a tree past them is cut
// short there rather than walked for ever.
constexpr int kMostDepth = 12;
constexpr int kMostChildren = 500;

template <std::size_t N>
std::string nameOf(const Named (&table)[N], int id, const char* unknown)
{
    for (const Named& entry : table)
        if (entry.id == id)
            return entry.name;
    return std::string(unknown) + " " + std::to_string(id);
}

template <std::size_t N>
std::string nameOf(const char* const (&table)[N], int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < N)
        return table[index];
    return std::to_string(index);
}

// ---- JSON ------------------------------------------------------------------

std::string utf8(const wchar_t* text, int length)
{
    if (!text || length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string utf8(BSTR text)
{
    return text ? utf8(text, static_cast<int>(SysStringLen(text))) : std::string();
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonOf(const VARIANT& value)
{
    switch (value.vt) {
    case VT_BSTR: return quoted(utf8(value.bstrVal));
    case VT_I4: return std::to_string(value.lVal);
    case VT_R8: return std::to_string(value.dblVal);
    case VT_BOOL: return value.boolVal ? "true" : "false";
    default: return "null";
    }
}

// ---- the record ------------------------------------------------------------

SRWLOCK g_recordLock = SRWLOCK_INIT;

void record(const std::string& line)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TOLVEK_UIA_RECORD", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    AcquireSRWLockExclusive(&g_recordLock);
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        const std::string text = line + "\n";
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
    ReleaseSRWLockExclusive(&g_recordLock);
}

// ---- the provider's elements -----------------------------------------------

VARIANT property(IRawElementProviderSimple* element, PROPERTYID id)
{
    VARIANT value{};
    value.vt = VT_EMPTY;
    if (FAILED(element->GetPropertyValue(id, &value)))
        value.vt = VT_EMPTY;
    return value;
}

// What a property's value holds, given back: interfaces are released; the
// few strings of a look stay until the program ends, which spares the stand-in
// the system's string library.
void release(VARIANT& value)
{
    if ((value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH) && value.punkVal)
        value.punkVal->Release();
    value.vt = VT_EMPTY;
}

std::string stringProperty(IRawElementProviderSimple* element, PROPERTYID id)
{
    VARIANT value = property(element, id);
    std::string text = value.vt == VT_BSTR ? utf8(value.bstrVal) : std::string();
    release(value);
    return text;
}

// The element's own fields, without the closing brace.
std::string fieldsOf(IRawElementProviderSimple* element)
{
    std::string out = "{\"name\": " + quoted(stringProperty(element, kName));
    VARIANT type = property(element, kControlType);
    out += ", \"type\": " + quoted(type.vt == VT_I4 ? nameOf(kControlTypes, type.lVal, "control") : std::string());
    release(type);
    if (const std::string text = stringProperty(element, kFullDescription); !text.empty())
        out += ", \"description\": " + quoted(text);
    if (const std::string text = stringProperty(element, kHelpText); !text.empty())
        out += ", \"help\": " + quoted(text);
    VARIANT focused = property(element, kHasKeyboardFocus);
    if (focused.vt == VT_BOOL && focused.boolVal)
        out += ", \"focused\": true";
    release(focused);
    return out;
}

std::string elementOf(IRawElementProviderSimple* element)
{
    return element ? fieldsOf(element) + "}" : "null";
}

// The fragment that Navigate gives in `direction`, or null.
IRawElementProviderFragment* navigate(IRawElementProviderFragment* from, NavigateDirection direction)
{
    IRawElementProviderFragment* to = nullptr;
    if (FAILED(from->Navigate(direction, &to)))
        return nullptr;
    return to;
}

std::string treeOf(IRawElementProviderSimple* element, int depth)
{
    std::string out = fieldsOf(element);
    IRawElementProviderFragment* fragment = nullptr;
    if (depth >= kMostDepth
        || FAILED(element->QueryInterface(IID_IRawElementProviderFragment, reinterpret_cast<void**>(&fragment))))
        return out + "}";
    std::string children;
    int count = 0;
    for (IRawElementProviderFragment* child = navigate(fragment, NavigateDirection_FirstChild); child;) {
        IRawElementProviderSimple* simple = nullptr;
        if (SUCCEEDED(child->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&simple)))) {
            children += (children.empty() ? "" : ", ") + treeOf(simple, depth + 1);
            simple->Release();
        }
        IRawElementProviderFragment* next =
            ++count < kMostChildren ? navigate(child, NavigateDirection_NextSibling) : nullptr;
        child->Release();
        child = next;
    }
    fragment->Release();
    if (!children.empty())
        out += ", \"children\": [" + children + "]";
    return out + "}";
}

// The element the window's root says has the focus, as a client's first
// question after the root.
std::string focusOf(IRawElementProviderSimple* root)
{
    IRawElementProviderFragmentRoot* fragmentRoot = nullptr;
    if (FAILED(root->QueryInterface(IID_IRawElementProviderFragmentRoot, reinterpret_cast<void**>(&fragmentRoot))))
        return "null";
    std::string out = "null";
    IRawElementProviderFragment* focus = nullptr;
    if (SUCCEEDED(fragmentRoot->GetFocus(&focus)) && focus) {
        IRawElementProviderSimple* simple = nullptr;
        if (SUCCEEDED(focus->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&simple)))) {
            out = elementOf(simple);
            simple->Release();
        }
        focus->Release();
    }
    fragmentRoot->Release();
    return out;
}

} // namespace

// ---- what a program's provider calls ---------------------------------------

extern "C" {

// The reply to WM_GETOBJECT. A client's look at the window is recorded here,
// where Windows' core would hand the provider to the client; the provider's
// reference stays the caller's, as there. Nonzero: the window answered.
__declspec(dllexport) LRESULT WINAPI
    UiaReturnRawElementProvider(HWND, WPARAM, LPARAM lParam, IRawElementProviderSimple* provider)
{
    if (!provider)
        return 0;
    if (lParam == kRootObjectId)
        record("{\"look\": " + treeOf(provider, 0) + ", \"focus\": " + focusOf(provider) + "}");
    return 1;
}

// No provider of its own for a window: the program's provider is all there is.
__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** provider)
{
    if (!provider)
        return E_INVALIDARG;
    *provider = nullptr;
    return S_OK;
}

// A client listens, as a screen reader does.
__declspec(dllexport) BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID id)
{
    if (!provider)
        return E_INVALIDARG;
    record("{\"event\": " + quoted(nameOf(kEvents, id, "event")) + ", \"element\": " + elementOf(provider) + "}");
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* provider, PROPERTYID id, VARIANT, VARIANT value)
{
    if (!provider)
        return E_INVALIDARG;
    record("{\"property\": " + quoted(nameOf(kProperties, id, "property")) + ", \"value\": " + jsonOf(value)
           + ", \"element\": " + elementOf(provider) + "}");
    return S_OK;
}

// Windows 10 1709 and later. The kind and processing are the enumerations
// NotificationKind and NotificationProcessing.
__declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IRawElementProviderSimple* provider, int kind, int processing, BSTR text, BSTR activity)
{
    if (!provider)
        return E_INVALIDARG;
    record("{\"notification\": " + quoted(utf8(text)) + ", \"kind\": " + quoted(nameOf(kKinds, kind))
           + ", \"processing\": " + quoted(nameOf(kProcessings, processing))
           + ", \"activity\": " + quoted(utf8(activity)) + ", \"element\": " + elementOf(provider) + "}");
    return S_OK;
}

} // extern "C"
