// The fields window: Ctrl+I and the context menus open it, its rows are the catalogue's fields
// of the leading panel's kind with both panels' values, a click on a row selects the field's
// bytes, the filter keeps rows by name, the find box steps the leading panel.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "controller/fields_window_port.h"
#include "field_rooms.h"
#include "fields/field_catalogue.h"
#include "mapfile/utf8_path.h"
#include "window_driver.h"

namespace testmap {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

using tessary::RecordArea;
using tessary::fields::Catalogue;
using tessary::fields::FieldInfo;

// A field as the window lists it: its area and its catalogue entry.
struct ListedField {
    RecordArea area;
    const FieldInfo* info;
};

// The catalogue's fields of kind, the base record's first, in the catalogue's order.
std::vector<ListedField> CatalogueOf(tessary::ObjectKind kind) {
    std::vector<ListedField> fields;
    for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
        for (const FieldInfo& info : Catalogue(kind, area)) {
            fields.push_back({area, &info});
        }
    }
    return fields;
}

std::vector<std::string> NamesOf(const std::vector<ListedField>& fields) {
    std::vector<std::string> names;
    for (const ListedField& field : fields) {
        names.emplace_back(field.info->name);
    }
    return names;
}

int RowOf(const std::vector<ListedField>& fields, RecordArea area, std::string_view name) {
    for (std::size_t row = 0; row < fields.size(); ++row) {
        if (fields[row].area == area && fields[row].info->name == name) {
            return static_cast<int>(row);
        }
    }
    ADD_FAILURE() << "no field " << name;
    return -1;
}

// The first line of the selection list for count bytes from first, as the panel writes it.
std::string OffsetLine(int first, int count) {
    char line[64];
    std::snprintf(line, sizeof(line), "Offs: %d (0x%02X) Len: %d (0x%02X) ", first, first, count,
                  count);
    return line;
}

// The bytes a hex box shows, read back from its digits.
std::vector<std::uint8_t> BytesIn(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); ++at) {
        if (std::isxdigit(static_cast<unsigned char>(hex[at])) != 0 &&
            std::isxdigit(static_cast<unsigned char>(hex[at + 1])) != 0) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
            ++at;
        }
    }
    return bytes;
}

class FieldsWindows : public Win32Window {
  protected:
    // Ctrl+I in panel's base box, as a user would press it.
    tessary::win32::FieldsWindow* PressCtrlI(int panel) {
        SetFocus(Control(Named(L"RichEdit#_Base", panel)));
        PressWindowKey('I', VK_CONTROL);
        Pump();
        tessary::win32::FieldsWindow* fields = window_->FieldsWindowOf();
        EXPECT_NE(fields, nullptr) << "Ctrl+I opens the fields window";
        return fields;
    }

    [[nodiscard]] std::vector<std::string> Names() const { return Column(L"FieldList", 0); }

    // The rows the list shows selected: those the hex boxes' selection touches.
    [[nodiscard]] std::vector<int> MarkedRows() const {
        std::vector<int> rows;
        HWND list = Control(L"FieldList");
        for (int row = static_cast<int>(
                 SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
             row >= 0; row = static_cast<int>(SendMessageW(
                           list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) {
            rows.push_back(row);
        }
        return rows;
    }

    // Enter in the find box, Shift held or not.
    void PressEnterInFind(bool shift) {
        HWND find = Control(L"FieldFind");
        SetFocus(find);
        BYTE state[256] = {};
        GetKeyboardState(state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        SendMessageW(find, WM_KEYDOWN, VK_RETURN, 1);
        SendMessageW(find, WM_CHAR, L'\r', 1);
        SendMessageW(find, WM_KEYUP, VK_RETURN, 0xC0000001);
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
        Pump();
    }

    // Whether the list paints row's text in pure red: the list is painted into a bitmap here,
    // as it paints itself on the screen, and the row's pixels are read.
    [[nodiscard]] bool PaintedRed(int row) const {
        HWND list = Control(L"FieldList");
        RECT client;
        GetClientRect(list, &client);
        RECT rect{};
        rect.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect));
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
                     PRF_CLIENT | PRF_ERASEBKGND);
        bool red = false;
        for (int y = std::max(0L, rect.top); y < std::min(rect.bottom, client.bottom) && !red;
             ++y) {
            for (int x = 0; x < std::min(rect.right, client.right) && !red; ++x) {
                red = GetPixel(memory, x, y) == kRed;
            }
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return red;
    }

    [[nodiscard]] std::string Title() const { return Text(window_->FieldsWindowOf()->Handle()); }

    void LoadRooms(std::int64_t secondCstat) {
        LoadMap(1, FieldsRoom(0), "fields-1.map");
        LoadMap(2, FieldsRoom(secondCstat), "fields-2.map");
        for (int panel : {1, 2}) {
            ChooseKind(panel, L"Sprite");
            Retype(Named(L"SpinEdit#", panel), L"0");
        }
    }
};

TEST_F(FieldsWindows, CtrlIAndTheContextMenusOpenItOverThePanelThatHadTheFocus) {
    LoadRooms(0);
    ChooseKind(2, L"Wall");
    tessary::win32::FieldsWindow* fields = PressCtrlI(1);
    ASSERT_NE(fields, nullptr);
    EXPECT_TRUE(Title().starts_with("Fields")) << Title();
    EXPECT_EQ(Control(L"FieldsWindow"), fields->Handle());
    EXPECT_EQ(Control(L"FieldList"), fields->List());
    EXPECT_EQ(GetWindow(fields->Handle(), GW_OWNER), window_->Handle());
    wchar_t className[64] = {};
    GetClassNameW(fields->List(), className, 64);
    EXPECT_EQ(std::wstring(className), std::wstring(WC_LISTVIEWW));
    EXPECT_EQ(GetWindowLongW(fields->List(), GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
    std::vector<std::string> titles;
    for (int column = 0; column < static_cast<int>(tessary::kFieldColumnTitles.size()); ++column) {
        wchar_t title[64] = {};
        LVCOLUMNW get{};
        get.mask = LVCF_TEXT;
        get.pszText = title;
        get.cchTextMax = 64;
        SendMessageW(fields->List(), LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&get));
        titles.push_back(tessary::win32::Utf8(title));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Field", "Bits", "Panel 1", "Panel 2", "Note"}));
    EXPECT_EQ(Names(), NamesOf(CatalogueOf(tessary::Sprite)));

    // The focus in panel 2 makes it lead: its walls are listed.
    SetFocus(Control(L"RichEdit2_Base"));
    Pump();
    EXPECT_EQ(Names(), NamesOf(CatalogueOf(tessary::Wall)));
    EXPECT_NE(Title().find("panel 2"), std::string::npos) << Title();

    // A second Ctrl+I brings the same window to the front, with the focus.
    EXPECT_EQ(PressCtrlI(1), fields);
    EXPECT_EQ(GetAncestor(GetFocus(), GA_ROOT), fields->Handle());
    EXPECT_EQ(Names(), NamesOf(CatalogueOf(tessary::Sprite)));

    // Closed by the user: gone, its names with it.
    SendMessageW(fields->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(window_->FieldsWindowOf(), nullptr);
    EXPECT_EQ(window_->Control(L"FieldList"), nullptr);
    EXPECT_EQ(window_->Control(L"FieldFilter"), nullptr);

    // "Show fields" in panel 2's header list menu, over panel 2.
    EXPECT_EQ(ChooseFromMenu(L"ListView2_Header", L"Show fields"),
              (std::vector<std::wstring>{L"Show map", L"Show changes", L"Show fields"}));
    ASSERT_NE(window_->FieldsWindowOf(), nullptr);
    EXPECT_EQ(Names(), NamesOf(CatalogueOf(tessary::Wall)));
    EXPECT_NE(Title().find("panel 2"), std::string::npos) << Title();
}

// Every field of the leading panel's kind, each panel's value read from the record's bytes as
// its hex box shows them, red where the two differ.
TEST_F(FieldsWindows, TheRowsAreTheCataloguesFieldsWithBothPanelsValuesOnARealMap) {
    const std::string maps = SampleMapsFolder();
    if (maps.empty()) {
        GTEST_SKIP() << "no real maps beside the project";
    }
    const std::string map = tessary::Utf8FromPath(tessary::PathFromUtf8(maps) / "E1M1ZDF.map");
    // Two sprites of the map side by side: some of their fields differ, others not.
    for (int panel : {1, 2}) {
        Load(panel, map);
        ChooseKind(panel, L"Sprite");
        Retype(Named(L"SpinEdit#", panel), std::to_wstring(panel));
    }
    ASSERT_NE(PressCtrlI(1), nullptr);
    // A highlighted row is drawn in the highlight's colours: those are not looked at.
    const std::vector<int> marked = MarkedRows();
    const std::vector<ListedField> catalogue = CatalogueOf(tessary::Sprite);
    ASSERT_EQ(Names(), NamesOf(catalogue));
    const std::array<std::vector<std::uint8_t>, 2> bases = {BytesIn(Text(L"RichEdit1_Base")),
                                                            BytesIn(Text(L"RichEdit2_Base"))};
    bool sawRed = false;
    bool sawPlain = false;
    for (int row = 0; row < static_cast<int>(catalogue.size()); ++row) {
        const ListedField& field = catalogue.at(static_cast<std::size_t>(row));
        SCOPED_TRACE(std::string(field.info->name));
        EXPECT_FALSE(Cell(L"FieldList", row, 1).empty());
        EXPECT_EQ(Cell(L"FieldList", row, 4).empty(), !field.info->rewrittenOnLoad);
        if (field.area != RecordArea::Base ||
            std::find(marked.begin(), marked.end(), row) != marked.end()) {
            continue;
        }
        const std::int64_t value1 = tessary::fields::ReadField(*field.info, bases[0]);
        const std::int64_t value2 = tessary::fields::ReadField(*field.info, bases[1]);
        EXPECT_TRUE(Cell(L"FieldList", row, 2).starts_with(std::to_string(value1)));
        EXPECT_TRUE(Cell(L"FieldList", row, 3).starts_with(std::to_string(value2)));
        // Painting a row is slow under Wine: the first of each colour is looked at.
        if (value1 != value2 && !sawRed) {
            sawRed = true;
            EXPECT_TRUE(PaintedRed(row));
        } else if (value1 == value2 && !sawPlain) {
            sawPlain = true;
            EXPECT_FALSE(PaintedRed(row));
        }
    }
    EXPECT_TRUE(sawRed) << "sprites 1 and 2 differ";
    EXPECT_TRUE(sawPlain);
}

TEST_F(FieldsWindows, AClickOnARowSelectsItsBytesAndASelectionMarksTheRowsItTouches) {
    LoadRooms(1);
    ASSERT_NE(PressCtrlI(1), nullptr);
    const std::vector<ListedField> catalogue = CatalogueOf(tessary::Sprite);
    const int cstat = RowOf(catalogue, RecordArea::Base, "cstat");
    ASSERT_EQ(MarkedRows(), std::vector<int>{}) << "nothing selected yet";
    EXPECT_TRUE(PaintedRed(cstat)) << "the panels' cstat differ";
    const FieldInfo& field = *catalogue.at(static_cast<std::size_t>(cstat)).info;
    const int first = field.bitOffset / 8;
    const int count = (field.bitOffset + field.bitWidth - 1) / 8 - first + 1;

    ClickListRow(L"FieldList", cstat);
    EXPECT_EQ(Cell(L"ListView1", 0), OffsetLine(first, count));
    EXPECT_EQ(SelectionOf(L"RichEdit1_Base").first, 3 * first);
    EXPECT_EQ(MarkedRows(), std::vector<int>{cstat});

    // Bytes 0 and 1 selected in the box: the rows whose bits touch them.
    Select(L"RichEdit1_Base", 0, 5);
    std::vector<int> touching;
    for (int row = 0; row < static_cast<int>(catalogue.size()); ++row) {
        const ListedField& listed = catalogue.at(static_cast<std::size_t>(row));
        if (listed.area == RecordArea::Base && listed.info->bitOffset < 16) {
            touching.push_back(row);
        }
    }
    EXPECT_EQ(MarkedRows(), touching);
    EXPECT_EQ(Cell(L"ListView1", 0), OffsetLine(0, 2));
}

TEST_F(FieldsWindows, TheFilterKeepsTheRowsWhoseNameOrAliasHoldsItInAnyCase) {
    LoadRooms(0);
    ASSERT_NE(PressCtrlI(1), nullptr);
    struct Case {
        const wchar_t* typed;
        std::string part;
    };
    // Backspace over the whole text clears the filter.
    for (const Case& filter : {Case{L"STAT", "stat"}, Case{L"xyzzy", "xyzzy"}, Case{L"\b", ""}}) {
        SCOPED_TRACE(filter.part);
        Retype(L"FieldFilter", filter.typed);
        std::vector<std::string> kept;
        for (const ListedField& field : CatalogueOf(tessary::Sprite)) {
            std::string name(field.info->name);
            std::string alias(field.info->alias);
            for (std::string* text : {&name, &alias}) {
                std::transform(text->begin(), text->end(), text->begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            }
            if (name.find(filter.part) != std::string::npos ||
                (!alias.empty() && alias.find(filter.part) != std::string::npos)) {
                kept.emplace_back(field.info->name);
            }
        }
        EXPECT_EQ(Names(), kept);
    }
}

// Sprites 0 and 2 of the room are cultists with tommy guns (type 201).
TEST_F(FieldsWindows, TheFindBoxStepsTheLeadingPanelWhereTheExpressionHolds) {
    LoadRooms(0);
    ASSERT_NE(PressCtrlI(1), nullptr);
    struct Step {
        const wchar_t* expression;
        bool shift;
        std::string index;
        std::string status;
    };
    const std::vector<Step> steps = {
        {L"type == 201", false, "2", "Found sprite 2"},
        {L"type == 201", false, "2", "No sprite after 2 where it holds"},
        {L"type == 201", true, "0", "Found sprite 0"},
        {L"type == 201", true, "0", "No sprite before 0 where it holds"},
        {L"type == 201 &&", false, "0", "Column "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(tessary::win32::Utf8(step.expression) +
                     (step.shift ? " Shift+Enter" : " Enter"));
        Retype(L"FieldFind", step.expression);
        PressEnterInFind(step.shift);
        EXPECT_EQ(Text(L"SpinEdit1"), step.index);
        EXPECT_TRUE(Text(L"FieldsStatus").starts_with(step.status)) << Text(L"FieldsStatus");
        EXPECT_NE(Title().find("sprite " + step.index), std::string::npos) << Title();
        EXPECT_EQ(Text(L"FieldFind"), tessary::win32::Utf8(step.expression));
    }
}

}  // namespace
}  // namespace testmap
