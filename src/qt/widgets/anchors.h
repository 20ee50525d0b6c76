#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

#include "layout/designed_places.h"

namespace tessary {

// Which edges of its parent a control keeps its distance to when the parent is resized.
using Anchors = designed::Edges;

[[nodiscard]] inline QRect ToQRect(const designed::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Where a control designed at designed inside a parent of designedParent size stands when the
// parent has size parent. Anchored to both opposite edges it stretches; to the far edge only it
// moves; to the near edge only it stays.
[[nodiscard]] QRect AnchoredGeometry(const QRect& designedPlace, const QSize& designedParent,
                                     const QSize& parent, const Anchors& anchors);

// Keeps a parent's children at their anchored places.
class AnchorLayout {
  public:
    explicit AnchorLayout(QSize designedParent) : designedParent_(designedParent) {}

    // Places control at designed and remembers it.
    void add(QWidget* control, const QRect& designed, const Anchors& anchors);
    // Puts every control at its place for the parent's new size.
    void apply(const QSize& parent) const;

  private:
    struct Entry {
        QWidget* control;
        QRect designed;
        Anchors anchors;
    };
    QSize designedParent_;
    std::vector<Entry> entries_;
};

}  // namespace tessary
