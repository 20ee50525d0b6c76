/*
 * Hands each controller call to a Qt widget, turning std::string_view into QString on the way in
 * and QString into UTF-8 on the way out. Calls about one panel go through view_, which finds hex
 * boxes by area and buttons by kind. The log, gauge, bars and window come from progress_, which
 * the other panel's load writes to as well. The port holds only references, so the view, strip and
 * dialog must outlive it.
 */
#include "qt/views/qt_panel_view_port.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTextCursor>

#include "qt/views/panel_view.h"
#include "qt/views/progress_strip.h"
#include "qt/widgets/caption_label.h"
#include "qt/widgets/gauge.h"
#include "qt/widgets/hex_box.h"
#include "qt/widgets/kind_group.h"
#include "qt/widgets/log_box.h"
#include "qt/widgets/open_dialog.h"
#include "qt/widgets/report_list.h"
#include "qt/widgets/smooth_bar.h"
#include "qt/widgets/spin_edit.h"
#include "qt/widgets/status_line.h"

namespace tessary {

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A load's log names the file as the file system spells it.
QString FileSystemText(std::string_view text) {
    return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

void QtPanelViewPort::ShowHexDocument(RecordArea area, std::span<const std::uint8_t> rtf) {
    view_.hexBox(area)->loadRichText(rtf);
}

void QtPanelViewPort::ShowHexText(RecordArea area, std::string_view text) {
    view_.hexBox(area)->setPlainContent(Utf8(text));
}

TextSelection QtPanelViewPort::HexSelection(RecordArea area) const {
    const QTextCursor cursor = view_.hexBox(area)->textCursor();
    // Anchor may be greater than Caret: a drag from character 9 back to 3 gives Anchor 9 and Caret
    // 3.
    return {.Anchor = cursor.anchor(), .Caret = cursor.position()};
}

// HexBox clamps the range to its text: start 27 and length 10 in 30 characters select 27 to 30. It
// emits selectionChange even when nothing moved, so a handler of that signal that calls this must
// expect to be entered again.
void QtPanelViewPort::SelectHex(RecordArea area, int start, int length) {
    view_.hexBox(area)->setSelection(start, length);
}

void QtPanelViewPort::FocusHexBox(RecordArea area) {
    view_.hexBox(area)->setFocus();
}

void QtPanelViewPort::SetAreaCaption(RecordArea area, std::string_view caption) {
    (area == RecordArea::Base ? view_.baseLabel : view_.extraLabel)->setCaption(Utf8(caption));
}

void QtPanelViewPort::SetKindEnabled(ObjectKind kind, bool enabled) {
    view_.kindButton(kind)->setEnabled(enabled);
}

void QtPanelViewPort::SetKindChecked(ObjectKind kind, bool checked) {
    view_.kindButton(kind)->setChecked(checked);
}

int QtPanelViewPort::IndexValue() const {
    return view_.indexSpinEdit->value();
}

void QtPanelViewPort::SetIndexValue(int value) {
    view_.indexSpinEdit->setValue(value);
}

void QtPanelViewPort::SetIndexMaximum(int maximum) {
    view_.indexSpinEdit->setMaxValue(maximum);
}

void QtPanelViewPort::SetIndexEnabled(bool enabled) {
    view_.indexSpinEdit->setEnabled(enabled);
}

bool QtPanelViewPort::IndexChangedFromKeyboard() const {
    return view_.indexSpinEdit->changeFromKeyboard();
}

void QtPanelViewPort::SetSelectionInfoRow(int row, std::string_view text) {
    view_.selectionInfoList->setRowText(row, Utf8(text));
}

void QtPanelViewPort::SetHeaderRow(int row, std::string_view text) {
    view_.headerList->setRowText(row, Utf8(text));
}

std::string QtPanelViewPort::StatusText() const {
    return view_.statusBar->text().toStdString();
}

void QtPanelViewPort::SetStatusText(std::string_view text) {
    view_.statusBar->setText(Utf8(text));
}

void QtPanelViewPort::EnableReload() {
    view_.reloadButton->setEnabled(true);
}

std::optional<std::string> QtPanelViewPort::AskForMapFile() {
    if (!openDialog_.execute(view_.window())) {
        return std::nullopt;
    }
    // The name leaves as UTF-8, which SetDialogFileName also reads, while the log methods decode
    // with the file system's encoding.
    return openDialog_.fileName().toStdString();
}

void QtPanelViewPort::SetDialogFileName(std::string_view fileName) {
    openDialog_.setFileName(Utf8(fileName));
}

void QtPanelViewPort::ReplaceLog(std::string_view text) {
    progress_.log->replaceText(FileSystemText(text));
}

void QtPanelViewPort::AddLogLine(std::string_view line) {
    progress_.log->addLine(FileSystemText(line));
}

// Set the maximum before the progress: progress is clamped to the maximum in force, so 250 against
// 100 is stored as 100, and raising the maximum to 500 then shows 20%, not 50%.
void QtPanelViewPort::SetGaugeMaximum(int maximum) {
    progress_.gauge->setMaxValue(maximum);
}

void QtPanelViewPort::SetGaugeProgress(int progress) {
    progress_.gauge->setProgress(progress);
}

void QtPanelViewPort::SetKindBar(ObjectKind kind, int percent) {
    // at() throws std::out_of_range for an index beyond the bars instead of reading past the
    // array.
    progress_.bars.at(KindIndex(kind))->setValue(percent);
}

void QtPanelViewPort::RepaintWindow() {
    // repaint() paints before it returns, where update() would wait for the event loop, so
    // progress shows even while the caller keeps that loop waiting.
    progress_.window->repaint();
}

void QtPanelViewPort::Beep() {
    QApplication::beep();
}

}  // namespace tessary
