/*
 * Puts the field table, a filter box and a find box into one window and passes what the user does
 * to a FieldsWindowController. Filter text goes out at each change, a click as its row number, and
 * Enter in the find box through an event filter. The controller answers through the port, where
 * ShowRows fills the model and MarkRows selects rows in the table. The port is attached at the end
 * of the constructor and detached in the destructor.
 */
#include "qt/app/fields_window.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "controller/fields_window_controller.h"
#include "qt/app/field_row_model.h"
#include "qt/widgets/status_line.h"

namespace tessary {

namespace {

constexpr QSize kStartSize{720, 560};

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FieldsWindow::FieldsWindow(FieldsWindowController& controller, QWidget* parent)
    : QWidget(parent, Qt::Window), controller_(controller) {
    setObjectName(QStringLiteral("FieldsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);

    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("FieldFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filter by name"));
    find_ = new QLineEdit(this);
    find_->setObjectName(QStringLiteral("FieldFind"));
    find_->setPlaceholderText(QStringLiteral("Find: type == 201 && cstat & 1"));
    // QLineEdit's returnPressed signal does not tell whether Shift was held, so the key press
    // itself is caught.
    find_->installEventFilter(this);

    model_ = new FieldRowModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("FieldTable"));
    table_->setModel(model_);
    // Marks come from the selected bytes alone; a click selects bytes, not rows.
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);

    status_ = new StatusLine(this);
    status_->setObjectName(QStringLiteral("FieldsStatus"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(filter_);
    column->addWidget(table_, 1);
    column->addWidget(find_);
    column->addWidget(status_);

    connect(table_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { controller_.ClickRow(index.row()); });
    connect(filter_, &QLineEdit::textChanged, this,
            [this](const QString& text) { controller_.SetFilter(text.toStdString()); });
    resize(kStartSize);
    // Attached only now, so that a call from the controller finds the model, table and status line
    // in place.
    FieldsWindowPort& port = *this;
    controller_.Attach(&port);
}

FieldsWindow::~FieldsWindow() {
    // The controller outlives the window and must not keep a pointer to it.
    controller_.Attach(nullptr);
}

bool FieldsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == find_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports the main key as Key_Return and the one on the keypad as Key_Enter. With Shift
        // either searches backward.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            controller_.Find(find_->text().toStdString(),
                             key->modifiers().testFlag(Qt::ShiftModifier)
                                 ? SearchDirection::Backward
                                 : SearchDirection::Forward);
            // Ends the key press here, so the line edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FieldsWindow::ShowRows(const std::vector<FieldRow>& rows) {
    model_->setRows(rows);
    // An empty set does not count as the first: its columns would be fitted to the titles alone.
    // Later sets leave the widths as they are, including those the user has dragged.
    if (!fitted_ && !rows.empty()) {
        table_->resizeColumnsToContents();
        fitted_ = true;
    }
}

// Entry n marks row n of the model, so marks belong after the ShowRows they were made for; a model
// reset also clears the selection.
void FieldsWindow::MarkRows(const std::vector<bool>& marked) {
    QItemSelection selection;
    const int lastColumn = model_->columnCount() - 1;
    for (int row = 0; row < static_cast<int>(marked.size()); ++row) {
        if (marked.at(static_cast<std::size_t>(row))) {
            selection.select(model_->index(row, 0), model_->index(row, lastColumn));
        }
    }
    // NoSelection restrains only the user, so the selection model can still be set from code.
    // ClearAndSelect replaces the earlier marks, and with no row marked it just removes them.
    table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void FieldsWindow::SetTitle(std::string_view title) {
    setWindowTitle(Utf8(title));
}

void FieldsWindow::SetStatusText(std::string_view text) {
    status_->setText(Utf8(text));
}

}  // namespace tessary
