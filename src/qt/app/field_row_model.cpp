/*
 * Serves the field rows to a table view and keeps its updates small. setRows compares the new rows
 * with the old ones: other fields mean a model reset, the same fields only dataChanged signals for
 * what differs. The view then fetches texts, tooltips and colours through data, which reads rows_
 * afresh at each call.
 */
#include "qt/app/field_row_model.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace tessary {

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The result refers into row and is valid only as long as row is. Columns past 3 give the note.
const std::string& ColumnText(const FieldRow& row, int column) {
    switch (column) {
        case 0:
            return row.Field;
        case 1:
            return row.Bits;
        case 2:
            return row.Value1;
        case 3:
            return row.Value2;
        default:
            return row.Note;
    }
}

}  // namespace

void FieldRowModel::setRows(std::vector<FieldRow> rows) {
    // equal also compares the lengths, so past this test both sets have the same number of rows
    // and can be walked by one index. An empty model, or a filter that adds or drops a row, takes
    // the reset.
    const bool sameFields =
        !rows_.empty() && std::ranges::equal(rows, rows_, [](const FieldRow& a, const FieldRow& b) {
            return a.Field == b.Field && a.Bits == b.Bits;
        });
    if (!sameFields) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // An index step changes some values of the same fields: the view keeps its rows, scroll
    // position and layout, and repaints only the cells that changed, a whole row where its
    // colour did.
    std::vector<FieldRow> before = std::exchange(rows_, std::move(rows));
    const int lastColumn = columnCount() - 1;
    for (int row = 0; row < rowCount(); ++row) {
        const FieldRow& old = before.at(static_cast<std::size_t>(row));
        const FieldRow& now = rows_.at(static_cast<std::size_t>(row));
        // The colour belongs to the whole row, so one signal covers all its columns and the cell
        // checks are skipped.
        if (old.Differs != now.Differs) {
            emit dataChanged(index(row, 0), index(row, lastColumn));
            continue;
        }
        // Field and Bits were found equal above, so columns 0 and 1 need no check. If Value2 goes
        // from 5 to 6 in a row that differed before and still does, only column 3 is signalled.
        for (int column = 2; column <= 3; ++column) {
            if (ColumnText(old, column) != ColumnText(now, column)) {
                emit dataChanged(index(row, column), index(row, column));
            }
        }
    }
}

int FieldRowModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FieldRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kFieldColumnTitles.size());
}

QVariant FieldRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const FieldRow& row = rows_.at(static_cast<std::size_t>(index.row()));
    switch (role) {
        case Qt::DisplayRole:
            return Utf8(ColumnText(row, index.column()));
        case Qt::ToolTipRole:
            return row.Note.empty() ? QVariant() : Utf8(row.Note);
        case Qt::ForegroundRole:
            // An empty QVariant leaves the view its default colour.
            return row.Differs ? QVariant(QBrush(QColor(255, 0, 0))) : QVariant();
        default:
            return {};
    }
}

QVariant FieldRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        return {};
    }
    return Utf8(kFieldColumnTitles.at(static_cast<std::size_t>(section)));
}

}  // namespace tessary
