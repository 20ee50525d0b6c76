#include "qt/widgets/report_list.h"

#include <QHeaderView>

#include "qt/widgets/classic_style.h"

namespace tessary {

ReportList::ReportList(const QStringList& captions, int captionWidth, bool gridLines,
                       QWidget* parent)
    : QTableWidget(parent) {
    setStyle(SharedClassicStyle());
    // The headers are hidden and their sizes set before there are rows and columns, so that
    // they never measure sections they will not show: that measuring was a good part of the
    // window's start-up.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    setColumnCount(2);
    setRowCount(static_cast<int>(captions.size()));
    setColumnWidth(0, captionWidth);
    setShowGrid(gridLines);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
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
