/*
 * A read-only table of two columns: fixed captions on the left, changeable texts on the right. The
 * constructor gives every row both of its items, and the other methods rely on that, as they use
 * item() without a null check. A row passed to them must therefore lie within 0 to rowCount() - 1.
 */
#include "widgets/report_list.h"

#include <QHeaderView>

#include "widgets/classic_metrics_style.h"

namespace tessary {

ReportList::ReportList(const QStringList& captions, int captionWidth, bool gridLines,
                       QWidget* parent)
    : QTableWidget(static_cast<int>(captions.size()), 2, parent) {
    // setStyle takes no ownership, so several lists can share the one style.
    setStyle(ClassicMetrics());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(gridLines);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnWidth(0, captionWidth);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Tab then moves on to the next control instead of from cell to cell.
    setTabKeyNavigation(false);
    for (int row = 0; row < captions.size(); ++row) {
        setItem(row, 0, new QTableWidgetItem(captions.at(row)));
        setItem(row, 1, new QTableWidgetItem());
    }
}

QString ReportList::caption(int row) const {
    return item(row, 0)->text();
}

QString ReportList::rowText(int row) const {
    return item(row, 1)->text();
}

QStringList ReportList::rowTexts() const {
    QStringList texts;
    for (int row = 0; row < rowCount(); ++row) {
        texts << rowText(row);
    }
    return texts;
}

void ReportList::setRowText(int row, const QString& text) {
    item(row, 1)->setText(text);
}

}  // namespace tessary
