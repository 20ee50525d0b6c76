#pragma once

#include <QLabel>

namespace tessary {

// A label that sizes itself to its caption.
class CaptionLabel : public QLabel {
    Q_OBJECT

  public:
    explicit CaptionLabel(const QString& caption, QWidget* parent = nullptr)
        : QLabel(caption, parent) {
        setTextFormat(Qt::PlainText);
    }

    void setCaption(const QString& caption) {
        setText(caption);
        resize(sizeHint());
    }
};

}  // namespace tessary
