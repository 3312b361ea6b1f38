/*
 * Checks that markup given to a status panel is displayed literally and comes back unchanged from
 * text().
 */
#include "shell/StatusPanels.h"

#include <QLabel>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

TEST(StatusPanels, TextsAreShownAsPlainText)
{
    QStatusBar bar;
    StatusPanels panels(&bar);
    panels.setText("sbrCoordinate", QStringLiteral("<b>/tmp/<i>x</i></b>"));
    // findChild() matches object names, so each label must carry its panel's key as its name.
    for (const char* key : {"sbrCoordinate", "sbrNum", "sbrDate", "sbrTime"}) {
        auto* label = bar.findChild<QLabel*>(QString::fromLatin1(key));
        ASSERT_NE(label, nullptr) << key;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << key;
    }
    EXPECT_EQ(panels.text("sbrCoordinate"), "<b>/tmp/<i>x</i></b>");
}

}
