#pragma once

#include <QFrame>

#include <vector>

#include "qt/widgets/anchors.h"

namespace tessary {

// One of the window's two mirrored panels. Its children keep a fixed order, the one by which
// the window's shared handlers address them, independent of Qt's own child order. A double
// bevel (outer lowered, inner raised) frames it; a docked control spans its bottom inside it.
class Panel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag)

  public:
    static constexpr int kMinimumWidth = designed::kPanelMinimumWidth;
    static constexpr int kBevel = designed::kPanelBevel;

    Panel(int tag, QSize designedSize, QWidget* parent = nullptr);

    [[nodiscard]] int tag() const { return tag_; }

    // Appends control to the panel's child list at its designed place.
    void addChild(QWidget* control, const QRect& designed, const Anchors& anchors);
    void addChild(QWidget* control, const designed::Place& place) {
        addChild(control, ToQRect(place.rect), place.edges);
    }
    // Appends control to the child list, docked to the panel's bottom with the given height.
    void addDockedChild(QWidget* control, int height);

    [[nodiscard]] QWidget* child(int index) const {
        return children_.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void placeDocked();

    int tag_;
    AnchorLayout layout_;
    std::vector<QWidget*> children_;
    QWidget* docked_ = nullptr;
    int dockedHeight_ = 0;
};

}  // namespace tessary
