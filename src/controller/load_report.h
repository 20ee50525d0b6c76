#pragma once

#include "inspect/progress_percent.h"
#include "mapfile/map_observer.h"

namespace tessary {

class PanelViewPort;

// Shows a load as it runs: log lines in the log, bytes on the gauge, records on the kind's bar,
// header values in the panel's header list.
class LoadReport : public MapObserver {
  public:
    explicit LoadReport(PanelViewPort& view) : view_(view) {}

    void ReplaceLog(std::string_view text) override;
    void AddLogLine(std::string_view line) override;
    void DecodeStarting(std::int32_t fileSize) override;
    void ByteConsumed(std::int32_t offset) override;
    void CountsRead(const MapHeader& header) override;
    void ExtraLengthsRead(const MapHeader& header) override;
    void RecordRead(ObjectKind kind, std::int32_t index, std::int32_t headerCount,
                    std::int32_t runningOffset) override;

  private:
    PanelViewPort& view_;
};

}  // namespace tessary
