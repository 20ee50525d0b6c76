/*
 * Shows the controller's change list in a window of its own and hands clicks back as row numbers,
 * so a row's position is its line number in both directions. The constructor attaches the window
 * to the controller as its port, and the destructor detaches it.
 */
#include "qt/app/changes_window.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "controller/change_list_controller.h"
#include "qt/widgets/status_line.h"

namespace tessary {

namespace {

constexpr QSize kStartSize{640, 480};

}  // namespace

ChangesWindow::ChangesWindow(ChangeListController& controller, QWidget* parent)
    : QWidget(parent, Qt::Window), controller_(controller) {
    setObjectName(QStringLiteral("ChangesWindow"));
    setWindowTitle(QStringLiteral("Changes from panel 1's map (A) to panel 2's (B)"));
    // Closing destroys the window, so a pointer kept elsewhere has to notice that, as a QPointer
    // does.
    setAttribute(Qt::WA_DeleteOnClose);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ChangeList"));
    list_->setUniformItemSizes(true);
    status_ = new StatusLine(this);
    status_->setObjectName(QStringLiteral("ChangesStatus"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(list_, 1);
    column->addWidget(status_);

    // Only the user's click comes back: the line the controller selects raises nothing.
    connect(list_, &QListWidget::clicked, this,
            [this](const QModelIndex& index) { controller_.ClickLine(index.row()); });
    resize(kStartSize);
    // The base is private, so only the class itself can make this conversion. Attaching comes
    // last, when list_ and status_ are ready for calls.
    ChangeListPort& port = *this;
    controller_.Attach(&port);
}

ChangesWindow::~ChangesWindow() {
    // The controller lives on and would otherwise keep a pointer to a destroyed window.
    controller_.Attach(nullptr);
}

void ChangesWindow::ShowLines(const std::vector<std::string>& lines) {
    list_->clear();
    for (const std::string& line : lines) {
        list_->addItem(QString::fromStdString(line));
    }
}

void ChangesWindow::SelectLine(int line) {
    list_->setCurrentRow(line);
    // For a line outside the list, such as -1, item() gives null and nothing is scrolled to.
    if (QListWidgetItem* item = list_->item(line)) {
        list_->scrollToItem(item);
    }
}

void ChangesWindow::SetStatusText(std::string_view text) {
    status_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace tessary
