#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "controller/fields_window_port.h"

namespace tessary {

// The fields window's rows as a table model: the texts of each FieldRow in the columns of
// kFieldColumnTitles, a differing row in pure red. The view asks only for the rows it paints,
// so a new set of rows costs no more than a reset.
class FieldRowModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit FieldRowModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setRows(std::vector<FieldRow> rows);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

  private:
    std::vector<FieldRow> rows_;
};

}  // namespace tessary
