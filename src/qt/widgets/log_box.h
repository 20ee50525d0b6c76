#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace tessary {

// The shared, read-only log: whole-text replacement and one line added at a time.
class LogBox : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

  public:
    explicit LogBox(QWidget* parent = nullptr);

    [[nodiscard]] QString text() const { return toPlainText(); }
    [[nodiscard]] QStringList lines() const;

    void replaceText(const QString& text);
    void addLine(const QString& line);
};

}  // namespace tessary
