/*
 * Keeps a list of the differences between two panels' maps and moves the panels along it. Loading
 * a map in either panel marks the list stale, and List() rebuilds it when it is next needed.
 * Clicks and steps both end in ShowLine, which turns the panels to the line's records, remembers
 * the line and updates the port if one is attached.
 */
#include "controller/change_list_controller.h"

#include "controller/change_list_port.h"

namespace tessary {

ChangeListController::ChangeListController(PanelController& panelA, PanelController& panelB)
    : panelA_(panelA), panelB_(panelB) {
    listeners_[0] =
        panelA_.AddListener([this](PanelController::Event event) { OnPanelEvent(event); });
    // A constructor that throws never gets its destructor run, so the first listener is removed
    // here; panel A would otherwise keep a callback into a dead object.
    try {
        listeners_[1] =
            panelB_.AddListener([this](PanelController::Event event) { OnPanelEvent(event); });
    } catch (...) {
        panelA_.RemoveListener(listeners_[0]);
        throw;
    }
}

// The listeners capture this, so they must go before the controller does, and both panels must
// still exist here.
ChangeListController::~ChangeListController() {
    panelA_.RemoveListener(listeners_[0]);
    panelB_.RemoveListener(listeners_[1]);
}

void ChangeListController::OnPanelEvent(PanelController::Event event) {
    if (event != PanelController::Event::MapLoaded) {
        return;
    }
    stale_ = true;
    // The remembered line is an index into the old list and means nothing in the new one.
    shownLine_.reset();
    if (port_ != nullptr) {
        ShowLinesInPort();
    }
}

const ChangeList& ChangeListController::List() {
    if (stale_) {
        const Map* a = panelA_.Decoded();
        const Map* b = panelB_.Decoded();
        // Until both maps are decoded the list is empty. The flag is cleared only after the build,
        // so if that throws, the next call tries again.
        list_ = a != nullptr && b != nullptr ? ChangeList(*a, *b) : ChangeList{};
        stale_ = false;
    }
    return list_;
}

void ChangeListController::ShowLinesInPort() {
    std::vector<std::string> texts;
    for (const ChangeLine& line : List().Lines()) {
        texts.push_back(line.Text);
    }
    port_->ShowLines(texts);
    port_->SetStatusText({});
}

// Null detaches the port. The lines go in before the selection, which is an index into them.
void ChangeListController::Attach(ChangeListPort* port) {
    port_ = port;
    if (port_ != nullptr) {
        ShowLinesInPort();
        if (shownLine_) {
            port_->SelectLine(static_cast<int>(*shownLine_));
        }
    }
}

ShownRecord ChangeListController::Shown(const PanelController& panel) const {
    if (panel.CurrentRecord() == nullptr) {
        return {};
    }
    const ObjectKind kind = panel.Store().SelectedKind;
    return {kind, panel.Store().Table(kind).CurrentIndex};
}

void ChangeListController::ClickLine(int line) {
    if (line >= 0 && static_cast<std::size_t>(line) < List().Lines().size()) {
        ShowLine(static_cast<std::size_t>(line));
    }
}

void ChangeListController::ShowLine(std::size_t at) {
    const ChangeLine& line = List().Lines().at(at);
    std::string status;
    // A run of several records shows only its first. A line naming none leaves the panels alone
    // but is still selected and remembered.
    if (line.A.Any() && line.B.Any()) {
        panelA_.ShowPair(line.Kind, line.A.First, line.B.First);
    } else if (line.A.Any()) {
        panelA_.ShowRecordOf(line.Kind, line.A.First);
        status = NoPartnerText(line);
    } else if (line.B.Any()) {
        panelB_.ShowRecordOf(line.Kind, line.B.First);
        status = NoPartnerText(line);
    }
    shownLine_ = at;
    if (port_ != nullptr) {
        port_->SelectLine(static_cast<int>(at));
        port_->SetStatusText(status);
    }
}

bool ChangeListController::Step(SearchDirection direction) {
    const ChangeList& list = List();
    const ShownRecord a = Shown(panelA_);
    const ShownRecord b = Shown(panelB_);
    // The line shown last is where a step goes on from while the panels still show it: a
    // deleted record's panel 2 may show a record some other line names.
    std::optional<std::size_t> from;
    if (shownLine_ && list.Lines().at(*shownLine_).Shows(a, b)) {
        from = shownLine_;
    }
    const std::optional<std::size_t> next = list.Next(from, a, b, direction);
    if (!next) {
        return false;
    }
    ShowLine(*next);
    return true;
}

void ChangeListController::StepFrom(PanelController& panel, SearchDirection direction) {
    if (!Step(direction)) {
        panel.Beep();
    }
}

// Meant for a line with records on one side only, and names the first: a deleted run from 12 gives
// "A 12 has no partner in B" after the kind's name.
std::string NoPartnerText(const ChangeLine& line) {
    const bool inA = line.A.Any();
    const std::int32_t index = inA ? line.A.First : line.B.First;
    return std::string(KindName(line.Kind)) + (inA ? " A " : " B ") + std::to_string(index) +
           " has no partner in " + (inA ? "B" : "A");
}

}  // namespace tessary
