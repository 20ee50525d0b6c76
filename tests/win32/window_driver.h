#pragma once

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map_writer.h"
#include "win32/gauge_control.h"
#include "win32/main_window.h"
#include "win32/wide_text.h"

namespace testmap {

// A rectangle in the client pixels of a control's parent.
struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Place&, const Place&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Place& place) {
        return out << "{" << place.x << ", " << place.y << ", " << place.width << ", "
                   << place.height << "}";
    }
};

// The real Win32 window, created in this process and driven through its controls' messages,
// as a user's clicks and keys reach them. The open dialog answers with the file the test
// chose.
class Win32Window : public ::testing::Test {
  public:
    // Delivers what the window posted to itself.
    static void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(tessary::win32::MainWindow::RegisterClasses(GetModuleHandleW(nullptr)));
    }

    void SetUp() override {
        window_ = std::make_unique<tessary::win32::MainWindow>(GetModuleHandleW(nullptr));
        window_->SetFileAsker([this](const std::string& /*startAt*/) { return chosen_; });
        ShowWindow(window_->Handle(), SW_SHOWNORMAL);
        Pump();
    }

    [[nodiscard]] HWND Control(const std::wstring& name) const {
        HWND control = window_->Control(name);
        EXPECT_NE(control, nullptr) << tessary::win32::Utf8(name);
        return control;
    }
    [[nodiscard]] static std::wstring Named(const wchar_t* pattern, int panel) {
        std::wstring name = pattern;
        name.replace(name.find(L'#'), 1, std::to_wstring(panel));
        return name;
    }

    [[nodiscard]] static std::string Text(HWND control) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
        return tessary::win32::Utf8(text);
    }
    [[nodiscard]] std::string Text(const std::wstring& name) const { return Text(Control(name)); }

    // Where a control stands in its parent's client area.
    [[nodiscard]] static Place PlaceOf(HWND control) {
        RECT rect;
        GetWindowRect(control, &rect);
        MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
        return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    }

    void Click(const std::wstring& name) {
        SendMessageW(Control(name), BM_CLICK, 0, 0);
        Pump();
    }

    // LOAD in a panel with the dialog answering path.
    void Load(int panel, const std::string& path) {
        chosen_ = path;
        Click(Named(L"Button#_LOAD", panel));
    }
    std::string LoadMap(int panel, const MapRecipe& recipe, const std::string& name) {
        const std::string path = WriteTempFile(name, WriteMap(recipe));
        Load(panel, path);
        return path;
    }
    void ChooseKind(int panel, const wchar_t* kind) {
        Click(Named(L"RadioButton#_", panel) + kind);
    }

    [[nodiscard]] std::vector<std::string> LogLines() const {
        const std::string log = Text(L"Memo1");
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start <= log.size()) {
            const std::size_t end = log.find("\r\n", start);
            lines.push_back(log.substr(start, end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 2;
        }
        return lines;
    }

    [[nodiscard]] std::string Cell(const std::wstring& list, int row, int column = 1) const {
        wchar_t buffer[256] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = 256;
        SendMessageW(Control(list), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        return tessary::win32::Utf8(buffer);
    }
    [[nodiscard]] std::vector<std::string> Column(const std::wstring& list, int column = 1) const {
        std::vector<std::string> texts;
        const int rows = static_cast<int>(SendMessageW(Control(list), LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row) {
            texts.push_back(Cell(list, row, column));
        }
        return texts;
    }

    // The format (what mask asks for) of the character at position in a RichEdit, read without
    // raising the box's selection event: the window must not see the test's reading as a
    // user's selection.
    [[nodiscard]] static CHARFORMAT2W FormatAt(HWND edit, int position, DWORD mask) {
        const LRESULT events = SendMessageW(edit, EM_SETEVENTMASK, 0, 0);
        CHARRANGE saved{};
        SendMessageW(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
        CHARRANGE one{position, position + 1};
        SendMessageW(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
        CHARFORMAT2W format{};
        format.cbSize = sizeof(format);
        format.dwMask = mask;
        SendMessageW(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        SendMessageW(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
        SendMessageW(edit, EM_SETEVENTMASK, 0, events);
        return format;
    }
    [[nodiscard]] COLORREF ColourAt(const std::wstring& box, int position) const {
        const CHARFORMAT2W format = FormatAt(Control(box), position, CFM_COLOR);
        return (format.dwEffects & CFE_AUTOCOLOR) != 0 ? GetSysColor(COLOR_WINDOWTEXT)
                                                       : format.crTextColor;
    }

    void Select(const std::wstring& box, int start, int length) {
        CHARRANGE range{start, start + length};
        SendMessageW(Control(box), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        Pump();
    }
    [[nodiscard]] std::pair<int, int> SelectionOf(const std::wstring& box) const {
        CHARRANGE range{};
        SendMessageW(Control(box), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return {range.cpMin, range.cpMax - range.cpMin};
    }

    // Keys typed into a control as the keyboard sends them: key down, the character, key up.
    void Type(const std::wstring& name, const std::wstring& keys) {
        HWND control = Control(name);
        SetFocus(control);
        for (wchar_t key : keys) {
            const auto virtualKey = static_cast<WPARAM>(VkKeyScanW(key) & 0xFF);
            SendMessageW(control, WM_KEYDOWN, virtualKey, 1);
            SendMessageW(control, WM_CHAR, key, 1);
            SendMessageW(control, WM_KEYUP, virtualKey, 0xC0000001);
        }
        Pump();
    }
    // Selects the control's text and types keys over it.
    void Retype(const std::wstring& name, const std::wstring& keys) {
        SendMessageW(Control(name), EM_SETSEL, 0, -1);
        Type(name, keys);
    }
    // A key of the window's own (Ctrl+O, F3, ...) as its message loop sees it, sent to the
    // control holding the focus with modifier (VK_CONTROL, VK_SHIFT or 0) held.
    void PressWindowKey(WPARAM key, BYTE modifier = 0, BYTE secondModifier = 0) const {
        BYTE state[256] = {};
        GetKeyboardState(state);
        for (BYTE held : {modifier, secondModifier}) {
            if (held != 0) {
                state[held] = 0x80;
            }
        }
        SetKeyboardState(state);
        MSG message{GetFocus(), WM_KEYDOWN, key, 1, 0, {0, 0}};
        EXPECT_TRUE(window_->TranslateKeys(message));
        for (BYTE held : {modifier, secondModifier}) {
            if (held != 0) {
                state[held] = 0;
            }
        }
        SetKeyboardState(state);
    }

    // A click on a row of a report list view, as the mouse makes it: the list view tracks the
    // button until it is let go, so the release waits in the queue.
    void ClickListRow(const std::wstring& name, int row) {
        HWND list = Control(name);
        SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        RECT rect{};
        rect.left = LVIR_LABEL;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect));
        const LPARAM at = MAKELPARAM(rect.left + 4, (rect.top + rect.bottom) / 2);
        PostMessageW(list, WM_LBUTTONUP, 0, at);
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        Pump();
    }

    // The menu key on a panel's control (the control hands the menu to its parents), item
    // chosen from the menu; the items the menu offered are returned.
    std::vector<std::wstring> ChooseFromMenu(const std::wstring& control,
                                             const std::wstring& item) {
        std::vector<std::wstring> shownItems;
        window_->SetMenuChooser([&](HMENU menu, POINT /*at*/) -> UINT {
            UINT chosen = 0;
            for (int at = 0; at < GetMenuItemCount(menu); ++at) {
                wchar_t text[64] = {};
                GetMenuStringW(menu, static_cast<UINT>(at), text, 64, MF_BYPOSITION);
                shownItems.emplace_back(text);
                if (shownItems.back() == item) {
                    chosen = GetMenuItemID(menu, at);
                }
            }
            return chosen;
        });
        SendMessageW(Control(control), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control(control)),
                     -1);
        Pump();
        window_->SetMenuChooser([](HMENU /*menu*/, POINT /*at*/) -> UINT { return 0; });
        return shownItems;
    }

    void PressKey(const std::wstring& name, WPARAM virtualKey) {
        HWND control = Control(name);
        SetFocus(control);
        SendMessageW(control, WM_KEYDOWN, virtualKey, 1);
        SendMessageW(control, WM_KEYUP, virtualKey, 0xC0000001);
        Pump();
    }

    std::unique_ptr<tessary::win32::MainWindow> window_;
    std::optional<std::string> chosen_;
};

// A compared record's document ends in a blank after its last cell.
inline std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Bytes as the hex boxes show them, written here independently of the program.
inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// A map with the given numbers of sectors, walls and sprites, none with an extra record.
inline MapRecipe PlainMapWith(int sectors, int walls, int sprites, std::uint8_t seed = 0x10) {
    MapRecipe recipe;
    const std::array<int, 3> counts = {sectors, walls, sprites};
    for (int kind = 0; kind < 3; ++kind) {
        for (int index = 0; index < counts.at(static_cast<std::size_t>(kind)); ++index) {
            recipe.records.at(static_cast<std::size_t>(kind))
                .push_back(MakeRecord(static_cast<Kind>(kind),
                                      static_cast<std::uint8_t>(seed + 0x20 * kind + index), -1));
        }
    }
    return recipe;
}

}  // namespace testmap
