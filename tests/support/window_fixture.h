#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "map_writer.h"
#include "qt/app/main_window.h"
#include "qt/widgets/hex_box.h"
#include "qt/widgets/kind_group.h"
#include "qt/widgets/log_box.h"
#include "qt/widgets/open_dialog.h"
#include "qt/widgets/report_list.h"
#include "qt/widgets/spin_edit.h"
#include "qt/widgets/status_line.h"
#include "qt_print.h"
#include "test_maps.h"

namespace testmap {

// The real main window, shown and active, with helpers that act as a user would: clicking its
// buttons, answering its open dialog, typing into its spin edits.
class WindowFixture : public testing::Test {
  protected:
    WindowFixture() : form_(std::make_unique<tessary::MainWindow>()) {
        form_->show();
        Activate();
    }

    template <typename Control>
    Control* Find(const QString& name) const {
        auto* control = form_->findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    template <typename Control>
    Control* Find(const char* pattern, int panel) const {
        return Find<Control>(QString::fromLatin1(pattern).arg(panel));
    }

    QPushButton* LoadButton(int panel) const { return Find<QPushButton>("Button%1_LOAD", panel); }
    QPushButton* ReloadButton(int panel) const {
        return Find<QPushButton>("Button%1_RELOAD", panel);
    }
    tessary::KindButton* KindButton(int panel, tessary::ObjectKind kind) const {
        const char* names[] = {"RadioButton%1_Sector", "RadioButton%1_Wall",
                               "RadioButton%1_Sprite"};
        return Find<tessary::KindButton>(names[tessary::KindIndex(kind)], panel);
    }
    tessary::SpinEdit* Spin(int panel) const {
        return Find<tessary::SpinEdit>("SpinEdit%1", panel);
    }
    tessary::HexBox* BaseBox(int panel) const {
        return Find<tessary::HexBox>("RichEdit%1_Base", panel);
    }
    tessary::HexBox* ExtraBox(int panel) const {
        return Find<tessary::HexBox>("RichEdit%1_Extra", panel);
    }
    tessary::ReportList* SelectionList(int panel) const {
        return Find<tessary::ReportList>("ListView%1", panel);
    }
    tessary::ReportList* HeaderList(int panel) const {
        return Find<tessary::ReportList>("ListView%1_Header", panel);
    }
    QString StatusText(int panel) const {
        return Find<tessary::StatusLine>("StatusBar%1", panel)->text();
    }
    tessary::OpenDialog* Dialog() const {
        return Find<tessary::OpenDialog>(QStringLiteral("OpenDialog1"));
    }
    QStringList Log() const { return Find<tessary::LogBox>(QStringLiteral("Memo1"))->lines(); }
    tessary::PanelStore& Store(int panel) const { return form_->state().Store(panel); }
    // The hex box a panel's selection memory names, or none.
    tessary::HexBox* RememberedBox(int panel) const {
        const auto& remembered = form_->state().Memory(panel).LastHexBox;
        if (!remembered) {
            return nullptr;
        }
        return *remembered == tessary::RecordArea::Base ? BaseBox(panel) : ExtraBox(panel);
    }
    // Reads a map into a panel as LOAD does once a file is chosen, without the dialog.
    void ReadMap(int panel, const std::string& path) { form_->controller(panel).LoadMap(path); }

    // Clicks LOAD in a panel and answers the open dialog with path (or cancels it when empty).
    void Load(int panel, const std::string& path) {
        AnswerOpenDialog(path,
                         [this, panel] { QTest::mouseClick(LoadButton(panel), Qt::LeftButton); });
    }

    // Runs action, which is to bring up the open dialog, and answers the dialog with path (or
    // cancels it when empty).
    template <typename Action>
    void AnswerOpenDialog(const std::string& path, Action action) {
        QString seenName;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "LOAD shows the open dialog";
            shown = true;
            seenName = dialog->selectedFiles().value(0);
            if (path.empty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        action();
        if (!shown) {
            // Let the answer run now, while seenName and shown still exist, and fail there.
            QApplication::processEvents();
        }
        EXPECT_TRUE(shown) << "the open dialog came up";
        lastDialogSelection_ = seenName;
        Activate();  // as the desktop does when a modal dialog closes
    }

    void Activate() {
        // On a real X server the window can take the focus only once it is mapped, and only
        // by asking the server for it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QApplication::setActiveWindow(form_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    // Writes a map to a temporary file and loads it into a panel through the dialog.
    std::string LoadMap(int panel, const MapRecipe& recipe, const std::string& name) {
        const std::string path = WriteTempFile(name, WriteMap(recipe));
        Load(panel, path);
        return path;
    }

    void ClickKind(int panel, tessary::ObjectKind kind) {
        QTest::mouseClick(KindButton(panel, kind), Qt::LeftButton);
    }

    // Clicks a panel's spin edit's up or down arrow button with the mouse.
    void ClickSpinArrow(int panel, bool up) {
        tessary::SpinEdit* spin = Spin(panel);
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.rect = spin->rect();
        option.subControls = QStyle::SC_All;
        option.buttonSymbols = spin->buttonSymbols();
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect button = spin->style()->subControlRect(
            QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
        QTest::mouseClick(spin, Qt::LeftButton, {}, button.center());
    }

    // Types text into a panel's spin edit as a user would, replacing what it holds.
    void TypeIndex(int panel, const QString& text) {
        tessary::SpinEdit* spin = Spin(panel);
        auto* editor = spin->findChild<QLineEdit*>();
        spin->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
    }

    std::unique_ptr<tessary::MainWindow> form_;
    QString lastDialogSelection_;  // the file the dialog showed as selected when it came up
};

}  // namespace testmap
