/*
 * Forwards a decoder's progress calls to the panel's view as they arrive, turning byte offsets
 * into gauge positions and record indexes into percentages. It holds nothing but a reference to
 * the view, which must outlive it.
 */
#include "controller/load_report.h"

#include <string>

#include "controller/panel_view_port.h"
#include "inspect/progress_percent.h"
#include "mapfile/header_values.h"
#include "mapfile/map_decoder.h"

namespace tessary {

void LoadReport::ReplaceLog(std::string_view text) {
    view_.ReplaceLog(text);
}

void LoadReport::AddLogLine(std::string_view line) {
    view_.AddLogLine(line);
}

void LoadReport::DecodeStarting(std::int32_t fileSize) {
    view_.SetGaugeMaximum(fileSize - 1);
}

void LoadReport::ByteConsumed(std::int32_t offset) {
    // Offsets count from 0, so the byte at offset 0 moves the gauge to 1.
    view_.SetGaugeProgress(offset + 1);
}

void LoadReport::CountsRead(const MapHeader& header) {
    view_.SetHeaderRow(kMapRevisionsRow, std::to_string(header.MapRevisions));
    for (ObjectKind kind : kAllKinds) {
        view_.SetHeaderRow(CountRow(kind), std::to_string(header.Count(kind)));
    }
    // Asked for once, after the last count row is set, rather than for each row.
    view_.RepaintWindow();
}

void LoadReport::ExtraLengthsRead(const MapHeader& header) {
    for (ObjectKind kind : kAllKinds) {
        view_.SetHeaderRow(ExtraLengthRow(kind), std::to_string(header.ExtraLength(kind)));
    }
}

void LoadReport::RecordRead(ObjectKind kind, std::int32_t index, std::int32_t headerCount,
                            std::int32_t runningOffset) {
    // One record moves two displays: the gauge by its place in the file, the kind's bar by its
    // index against the header's count.
    view_.SetGaugeProgress(runningOffset + 1);
    view_.SetKindBar(kind, RecordPercent(index, headerCount));
}

}  // namespace tessary
