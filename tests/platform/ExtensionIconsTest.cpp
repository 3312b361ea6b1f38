// The extension buttons' arrows read as PNG files are Qt's own arrows, in
// both directions and at every size Qt has them.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

#include "platform/ExtensionIcons.h"

using namespace platform;

TEST(ExtensionIcons, AreQtsOwnArrows)
{
    // Two styles, two icons and two directions make eight comparisons.
    for (const char* name : {"fusion", "windows"}) {
        // The factory hands over a style that the caller owns, or null for a name it does not
        // know, so the pointer is checked before use.
        const std::unique_ptr<QStyle> qt(QStyleFactory::create(name));
        ASSERT_TRUE(qt) << name;
        const ExtensionIconStyle own(name);
        for (const auto icon : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                QStyleOption option;
                option.direction = direction;
                const QIcon expected = qt->standardIcon(icon, &option);
                const QIcon actual = own.standardIcon(icon, &option);
                // With no sizes the loop below would run no comparison and the test would pass for
                // nothing.
                ASSERT_FALSE(expected.availableSizes().isEmpty());
                // Compared as lists, so a size that is missing, added or out of order fails even
                // where the pixmaps agree.
                EXPECT_EQ(actual.availableSizes(), expected.availableSizes()) << name << " " << icon;
                for (const QSize size : expected.availableSizes())
                    EXPECT_EQ(actual.pixmap(size).toImage(), expected.pixmap(size).toImage())
                        << name << " " << icon << " " << direction << " " << size.width();
            }
        }
    }
}
