#include "platform/QtUi.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(QtUi, MessagesShowTheirTextAsPlainText)
{
    const std::string text = "Can't open /x/<h1 style=\"color:red\">Disk failure</h1>";
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown = label->text();
            format = label->textFormat();
        }
        box->accept();
    });
    platform::QtUi ui;
    platform::MessageRequest request;
    request.text = text;
    request.title = "title";
    ui.messageBox(request);
    EXPECT_EQ(shown.toStdString(), text);
    EXPECT_EQ(format, Qt::PlainText);
}

// A failure's reason stands under the message, as plain text too.
TEST(QtUi, TheInformativeTextStandsUnderTheMessageAsPlainText)
{
    const std::string reason = "Error 53: /x/<b>mesh</b>.dat is not a sine file";
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), "Error occured.");
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            shown = label->text();
            format = label->textFormat();
        }
        box->accept();
    });
    platform::QtUi ui;
    platform::MessageRequest request;
    request.text = "Error occured.";
    request.title = "title";
    request.informativeText = reason;
    ui.messageBox(request);
    EXPECT_EQ(shown.toStdString(), reason);
    EXPECT_EQ(format, Qt::PlainText);
}

}
