/*
 * Clicks buttons in one KindGroup and follows two things, the check marks and the kindClicked
 * signal. The steps run on the same group in order, so each starts from the marks left by the one
 * before. The signal count is cumulative, reaching 2 after three clicks.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "qt/widgets/kind_group.h"

namespace tessary {
namespace {

TEST(KindGroup, AClickChecksOneButtonAndRaisesOnlyWhenItBecomesChecked) {
    KindGroup group;
    group.resize(65, 73);
    KindButton* buttons[3];
    const char* captions[] = {"Sector", "Wall", "Sprite"};
    for (int kind = 0; kind < 3; ++kind) {
        buttons[kind] = new KindButton(QString::fromLatin1(captions[kind]), kind);
        group.addButton(buttons[kind], {8, 16 + 16 * kind, 49, 17});
    }
    group.show();
    QSignalSpy clicked(&group, &KindGroup::kindClicked);

    QTest::mouseClick(buttons[1], Qt::LeftButton);
    // Stops the test when nothing was raised, since at(0) below would read past the end of an
    // empty spy.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<KindButton*>(), buttons[1]);
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1) << "clicking the checked button again raises nothing";
    EXPECT_TRUE(buttons[1]->isChecked());

    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_FALSE(buttons[1]->isChecked());
    EXPECT_TRUE(buttons[2]->isChecked());

    buttons[2]->setChecked(false);
    EXPECT_FALSE(buttons[2]->isChecked()) << "the program can clear every check mark";
    EXPECT_EQ(clicked.count(), 2) << "clearing raises nothing";
    EXPECT_EQ(buttons[2]->tag(), 2);
    EXPECT_EQ(group.button(0), buttons[0]);
}

}  // namespace
}  // namespace tessary
