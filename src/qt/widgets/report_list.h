#pragma once

#include <QStringList>
#include <QTableWidget>

namespace tessary {

// A two-column list of fixed rows: a caption in the first column and one text, written by
// row, in the second. Rows are never added or removed.
class ReportList : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList rowTexts READ rowTexts)

  public:
    ReportList(const QStringList& captions, int captionWidth, bool gridLines,
               QWidget* parent = nullptr);

    [[nodiscard]] QString caption(int row) const;
    [[nodiscard]] QString rowText(int row) const;
    // The second column of every row, first row first.
    [[nodiscard]] QStringList rowTexts() const;
    void setRowText(int row, const QString& text);
};

}  // namespace tessary
