/*
 * Holds the state of a panel's controls and passes events to the controller as the user or the
 * controller itself changes them. New state is stored before the controller is called, because the
 * controller reads it back through the port during that call. Calls can therefore nest: an index
 * change may refill boxes and move selections before it returns. A controller must be attached
 * before any action that raises an event.
 */
#include "fake_panel_view.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "controller/raised_flag.h"
#include "inspect/spin_value.h"
#include "qt/widgets/rtf/rtf_reader.h"

namespace testview {

using tessary::ObjectKind;
using tessary::RecordArea;
using tessary::TextSelection;

namespace {

const char* AreaName(RecordArea area) {
    return area == RecordArea::Base ? "Base" : "Extra";
}

constexpr tessary::rtf::Colour kRed{255, 0, 0};

}  // namespace

void FakePanelView::Note(const std::string& event) {
    journal_.push_back("panel " + std::to_string(number_) + ": " + event);
}

// A disabled kind ignores the click, as a disabled button would. Otherwise the kinds act as a
// radio group: the one clicked is checked and the others cleared before the controller hears of
// it.
void FakePanelView::ClickKind(ObjectKind kind) {
    if (!KindEnabled(kind)) {
        return;
    }
    for (ObjectKind each : tessary::kAllKinds) {
        kindChecked_.at(tessary::KindIndex(each)) = each == kind;
    }
    controller_->ChooseKind(kind);
}

// The focus leaves the hex boxes for the spin edit. The flag stays raised while the text is set,
// so a controller that asks during the change learns it came from the keyboard. The text is stored
// as typed, without being limited to the maximum.
void FakePanelView::TypeIndex(std::string_view text) {
    focus_.reset();
    const tessary::RaisedFlag typing(keyboardInput_);
    SetIndexText(std::string(text));
}

// Goes through the limited setter and leaves the keyboard flag down, so the controller can tell an
// arrow click from typing.
void FakePanelView::ClickIndexArrow(bool up) {
    focus_.reset();
    SetIndexValue(IndexValue() + (up ? 1 : -1));
}

// Entering a box raises an event of its own, still with the old selection; the drag then raises a
// second one. Each end is limited to the text, and the caret may lie before the anchor.
void FakePanelView::DragSelection(RecordArea area, int anchor, int caret) {
    if (focus_ != area) {
        focus_ = area;
        controller_->OnSelectionChanged(area);
    }
    const int length = static_cast<int>(Box(area).text.size());
    BoxAt(area).selection = {std::clamp(anchor, 0, length), std::clamp(caret, 0, length)};
    controller_->OnSelectionChanged(area);
}

// New content starts with an empty selection at the start, so the event is raised only if the old
// selection was something else. It must be read before the content is replaced.
void FakePanelView::ReplaceContent(RecordArea area, FakeHexBox content) {
    const TextSelection before = Box(area).selection;
    BoxAt(area) = std::move(content);
    if (!(before == TextSelection{})) {
        controller_->OnSelectionChanged(area);
    }
}

void FakePanelView::ShowHexDocument(RecordArea area, std::span<const std::uint8_t> rtf) {
    Note(std::string("document ") + AreaName(area));
    const tessary::rtf::Document document = tessary::rtf::ReadRtf(rtf);
    FakeHexBox content;
    content.rich = true;
    for (const tessary::rtf::TextRun& run : document.runs) {
        for (const char character : run.text) {
            if (character == '\n') {
                continue;  // the closing paragraph end holds no cell
            }
            // A cell takes three characters, so a length divisible by 3 means this character
            // begins one: at length 0 cell 0, at length 3 cell 1. Its run's colour decides for the
            // whole cell. The count carries on across runs, and the skipped line ends do not shift
            // it.
            if (content.text.size() % 3 == 0) {
                content.redCells.push_back(run.colour == kRed);
            }
            content.text += character;
        }
    }
    ReplaceContent(area, std::move(content));
}

void FakePanelView::ShowHexText(RecordArea area, std::string_view text) {
    Note(std::string("text ") + AreaName(area));
    // The flag is cleared as it is read, so just one refill fails. The exception comes before the
    // content is replaced: the box keeps its old text, though the journal already has the call.
    if (std::exchange(failNextRefill_, false)) {
        throw std::runtime_error("the box could not be refilled");
    }
    FakeHexBox content;
    content.text = text;
    ReplaceContent(area, std::move(content));
}

TextSelection FakePanelView::HexSelection(RecordArea area) const {
    return Box(area).selection;
}

void FakePanelView::SelectHex(RecordArea area, int start, int length) {
    const int textLength = static_cast<int>(Box(area).text.size());
    const int anchor = std::clamp(start, 0, textLength);
    // The length is limited to what follows the anchor: in a text of 6, start 4 and length 5
    // select from 4 to 6. The journal gets the values asked for, not the limited ones.
    BoxAt(area).selection = {anchor, anchor + std::clamp(length, 0, textLength - anchor)};
    Note(std::string("select ") + AreaName(area) + " " + std::to_string(start) + "+" +
         std::to_string(length));
    controller_->OnSelectionChanged(area);
}

void FakePanelView::FocusHexBox(RecordArea area) {
    if (focus_ == area) {
        return;
    }
    focus_ = area;
    // A box that takes the focus is entered, which inspects its selection.
    controller_->OnSelectionChanged(area);
}

void FakePanelView::SetAreaCaption(RecordArea area, std::string_view caption) {
    captions_.at(Slot(area)) = caption;
}

void FakePanelView::SetKindEnabled(ObjectKind kind, bool enabled) {
    kindEnabled_.at(tessary::KindIndex(kind)) = enabled;
}

void FakePanelView::SetKindChecked(ObjectKind kind, bool checked) {
    kindChecked_.at(tessary::KindIndex(kind)) = checked;
}

int FakePanelView::IndexValue() const {
    return tessary::SpinValue(indexText_, 0);
}

void FakePanelView::SetIndexValue(int value) {
    SetIndexText(std::to_string(tessary::ClampSpinValue(value, 0, indexMaximum_)));
}

void FakePanelView::SetIndexText(const std::string& text) {
    // Setting the same text raises no event. This also ends the nesting when the controller,
    // called for a change, writes the same index back.
    if (text == indexText_) {
        return;
    }
    indexText_ = text;
    Note("index " + text);
    controller_->OnIndexChanged();
}

void FakePanelView::SetSelectionInfoRow(int row, std::string_view text) {
    selectionInfo_.at(static_cast<std::size_t>(row)) = text;
}

void FakePanelView::SetHeaderRow(int row, std::string_view text) {
    headerRows_.at(static_cast<std::size_t>(row)) = text;
}

// A cancelled dialog still counts as shown but leaves the file name as it was.
std::optional<std::string> FakePanelView::AskForMapFile() {
    ++dialogsShown_;
    if (dialogAnswer_) {
        dialogFileName_ = *dialogAnswer_;
    }
    return dialogAnswer_;
}

void FakePanelView::ReplaceLog(std::string_view text) {
    // Each load starts its log afresh.
    log_ = {std::string(text)};
    barPeaks_ = {};
}

void FakePanelView::SetKindBar(ObjectKind kind, int percent) {
    const std::size_t slot = tessary::KindIndex(kind);
    bars_.at(slot) = percent;
    // After 40, 100 and 0 the bar stands at 0 and its peak at 100.
    barPeaks_.at(slot) = std::max(barPeaks_.at(slot), percent);
}

}  // namespace testview
