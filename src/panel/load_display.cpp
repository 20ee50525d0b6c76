/*
 * Passes the events of a running map load on to the panel's widgets: text to the log, byte offsets
 * to the gauge, header values to the list rows and record progress to the bars.
 */
#include "panel/load_display.h"

#include <QFile>
#include <QWidget>

#include <cmath>

#include "mapfile/header_values.h"
#include "mapfile/map_decoder.h"
#include "widgets/gauge.h"
#include "widgets/log_box.h"
#include "widgets/report_list.h"
#include "widgets/smooth_bar.h"

namespace tessary {

namespace {

QString Text(std::string_view text) {
    // The bytes are decoded as a file name in the platform's encoding, and the size is passed
    // because a string_view need not end in a null.
    return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

void LoadDisplay::ReplaceLog(std::string_view text) {
    strip_.log->replaceText(Text(text));
}

void LoadDisplay::AddLogLine(std::string_view line) {
    strip_.log->addLine(Text(line));
}

void LoadDisplay::DecodeStarting(std::int32_t fileSize) {
    strip_.gauge->setMaxValue(fileSize - 1);
}

void LoadDisplay::ByteConsumed(std::int32_t offset) {
    // Offsets count from zero, so the first byte already shows as 1.
    strip_.gauge->setProgress(offset + 1);
}

void LoadDisplay::CountsRead(const MapHeader& header) {
    headerList_.setRowText(kMapRevisionsRow, QString::number(header.MapRevisions));
    for (ObjectKind kind : kAllKinds) {
        headerList_.setRowText(CountRow(kind), QString::number(header.Count(kind)));
    }
    // Paints at once, without waiting for the event loop to deliver a paint event.
    strip_.window->repaint();
}

void LoadDisplay::ExtraLengthsRead(const MapHeader& header) {
    for (ObjectKind kind : kAllKinds) {
        headerList_.setRowText(ExtraLengthRow(kind), QString::number(header.ExtraLength(kind)));
    }
}

void LoadDisplay::RecordRead(ObjectKind kind, std::int32_t index, std::int32_t headerCount,
                             std::int32_t runningOffset) {
    strip_.gauge->setProgress(runningOffset + 1);
    strip_.bars.at(KindIndex(kind))->setValue(RecordPercent(index, headerCount));
}

}  // namespace tessary
