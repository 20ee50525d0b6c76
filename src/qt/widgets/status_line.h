#pragma once

#include <QLabel>

namespace tessary {

// A status bar with a single text field, sunken like a window's status bar.
class StatusLine : public QLabel {
    Q_OBJECT

  public:
    explicit StatusLine(QWidget* parent = nullptr) : QLabel(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setTextFormat(Qt::PlainText);
        setFocusPolicy(Qt::NoFocus);
    }
};

}  // namespace tessary
