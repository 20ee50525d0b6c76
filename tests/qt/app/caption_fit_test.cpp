#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <string>
#include <vector>

#include "qt/widgets/fonts.h"
#include "qt/widgets/hex_box.h"
#include "qt/widgets/report_list.h"
#include "window_fixture.h"

// Every caption of the window shows whole at the designed geometry: the caption's width in the
// font its control draws it with is at most the width the control's style leaves for text.
namespace testmap {
namespace {

struct Caption {
    std::string control;  // the control's objectName, with the row for a list
    QString text;
    double textWidth = 0;  // as the text is laid out, in fractions of a pixel
    int room = 0;          // the width the style leaves for the text
};

void PrintTo(const Caption& caption, std::ostream* out) {
    *out << caption.control << " \"" << caption.text.toStdString() << "\": " << caption.textWidth
         << " px in " << caption.room << " px";
}

// A button's text area: what the style leaves inside the button's frame, or beside its
// indicator.
int ButtonRoom(const QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(contents, &option, button).width();
}

// A list row's caption cell (the first column less the grid line) less the margins the item
// delegate keeps on either side of the text.
int CaptionCellRoom(const tessary::ReportList* list, int row) {
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return list->visualRect(list->model()->index(row, 0)).width() - 2 * margin;
}

std::vector<Caption> WindowCaptions(const QWidget& window) {
    std::vector<Caption> captions;
    const auto add = [&captions](const QWidget* control, const std::string& name,
                                 const QString& text, int room) {
        captions.push_back(
            {name, text, QFontMetricsF(control->font()).horizontalAdvance(text), room});
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            add(label, label->objectName().toStdString(), label->text(),
                label->contentsRect().width() - 2 * std::max(label->margin(), 0));
        }
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        add(button, button->objectName().toStdString(), button->text(),
            ButtonRoom(button, QStyle::SE_PushButtonContents));
    }
    for (const QRadioButton* button : window.findChildren<QRadioButton*>()) {
        add(button, button->objectName().toStdString(), button->text(),
            ButtonRoom(button, QStyle::SE_RadioButtonContents));
    }
    for (const tessary::ReportList* list : window.findChildren<tessary::ReportList*>()) {
        for (int row = 0; row < list->rowCount(); ++row) {
            add(list, list->objectName().toStdString() + " row " + std::to_string(row),
                list->caption(row), CaptionCellRoom(list, row));
        }
    }
    return captions;
}

class Captions : public WindowFixture {};

TEST_F(Captions, EveryCaptionShowsWholeAtTheDesignedGeometry) {
    ASSERT_EQ(form_->size(), tessary::MainWindow::kClientSize);
    const std::vector<Caption> captions = WindowCaptions(*form_);
    // Both panels: two labels, two buttons, three kind buttons, 8 + 12 list rows.
    ASSERT_EQ(captions.size(), 2u * (2 + 2 + 3 + 8 + 12));
    for (const Caption& caption : captions) {
        EXPECT_LE(caption.textWidth, caption.room) << testing::PrintToString(caption);
    }
}

// The list rows are as high as the designed font's lines need.
TEST_F(Captions, ListRowsFitTheirTextsHeight) {
    for (const tessary::ReportList* list : form_->findChildren<tessary::ReportList*>()) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_GE(list->rowHeight(0), list->fontMetrics().height());
    }
}

// Where Debian's fonts-wine is installed, the window uses its metric twins of the designed
// faces: MS Sans Serif 8 pt (a 13-pixel line, 11 pixels above the base line) for the controls
// and Tahoma 8 pt (11 pixels) for the log. The hex boxes keep a fixed-pitch face.
TEST_F(Captions, DesignedFacesWhereInstalled) {
    const QFontInfo hexFace(BaseBox(1)->font());
    EXPECT_TRUE(hexFace.fixedPitch()) << hexFace.family().toStdString();
    const QFontMetricsF hexMetrics(BaseBox(1)->font());
    EXPECT_EQ(hexMetrics.horizontalAdvance(QStringLiteral("00 1F A0 ")),
              hexMetrics.horizontalAdvance(QStringLiteral("iiiiiiiii")));
    EXPECT_EQ(hexMetrics.horizontalAdvance(QStringLiteral("00 1F A0 ")),
              hexMetrics.horizontalAdvance(QStringLiteral("WWWWWWWWW")));
    if (!QDir(QStringLiteral("/usr/share/wine/fonts")).exists()) {
        GTEST_SKIP() << "fonts-wine is not installed";
    }
    const QFontInfo formFace(LoadButton(1)->font());
    EXPECT_EQ(formFace.family(), "MS Sans Serif");
    EXPECT_EQ(QFontMetrics(LoadButton(1)->font()).height(), 13);
    EXPECT_EQ(QFontMetrics(LoadButton(1)->font()).ascent(), 11);
    const QFontInfo logFace(Find<QWidget>(QStringLiteral("Memo1"))->font());
    EXPECT_EQ(logFace.family(), "Tahoma");
    EXPECT_EQ(logFace.pixelSize(), 11);
}

}  // namespace
}  // namespace testmap
