// Every section that a dialog's Help opens is there, on every program's
// help page as the build makes it.
#include "dialogs/HelpTopics.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HelpTopics, EveryTopicHasItsSectionOnEveryHelpPage)
{
    const QStringList pages = QDir(QStringLiteral(HELP_PAGES_DIR)).entryList({QStringLiteral("*.html")}, QDir::Files);
    // The template's own page (forces) and the two programs' pages.
    for (const char* program : {"trinel.html", "plot.html", "forces.html"})
        EXPECT_TRUE(pages.contains(QString::fromLatin1(program))) << program;
    EXPECT_STREQ(OptionDialogHelpTopic, "Tool―Option");
    for (const QString& page : pages) {
        QFile file(QDir(QStringLiteral(HELP_PAGES_DIR)).filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (const char* topic : HelpTopics) {
            const QString anchor = QStringLiteral("<h2 id=\"%1\">").arg(QString::fromUtf8(topic));
            EXPECT_EQ(text.count(anchor), 1) << page.toStdString() << " lacks " << topic;
        }
    }
}

}
