/*
 * Runs real Qt message boxes and font dialogs through QtUi and checks what they show and return.
 * Each call blocks in the dialog's own event loop, so a zero timer is started before it and fires
 * once that loop runs. The timer's handler finds the dialog as the active modal widget, notes its
 * contents in the test's locals and closes it. The results are checked after the call returns.
 */
#include "platform/Fonts.h"
#include "platform/QtUi.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTest>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(QtUi, MessagesShowTheirTextAsPlainText)
{
    const std::string text = "Can't open /x/<h1 style=\"color:red\">Disk failure</h1>";
    QString shown;
    // Starts as a value the test does not accept, so a label that is not found fails the check at
    // the end.
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The label is found by the object name Qt gives it. Its text() returns the source string
        // even when it is drawn as rich text, so the format is what proves the tags are not
        // interpreted.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown = label->text();
            format = label->textFormat();
        }
        // Ends the box's event loop; without it messageBox would not return.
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

// The default face exists only through its substitute: the font dialog
// preselects the face drawn, and OK without a change keeps the stored name.
TEST(QtUi, TheFontDialogStartsOnTheFaceDrawnAndKeepsWhatWasNotChanged)
{
    // Has to come before the lookup below: QFontInfo reports the family really matched, which
    // depends on the substitutes known by then.
    platform::RegisterFontSubstitutes();
    const QString drawn = QFontInfo(QFont(QStringLiteral(u"ＭＳ Ｐゴシック"))).family();
    ASSERT_TRUE(QFontDatabase::families().contains(drawn)) << drawn.toStdString();
    platform::FontChoice stored;
    stored.name = "ＭＳ Ｐゴシック";
    stored.size = 9;
    stored.bold = true;
    // The edit is made in the open dialog; name and underline are what chooseFont should then
    // return.
    struct Case {
        const char* what;
        std::function<void(QFontDialog&)> edit;
        std::string name;
        bool underline;
    };
    const Case cases[] = {
        {"no change", [](QFontDialog&) {}, "ＭＳ Ｐゴシック", false},
        {"underline only",
         [](QFontDialog& d) {
             // The text carries an & before its shortcut letter, which is removed from a copy
             // before comparing.
             for (QCheckBox* box : d.findChildren<QCheckBox*>())
                 if (box->text().remove(u'&') == QStringLiteral("Underline"))
                     QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));   // on its indicator
         },
         "ＭＳ Ｐゴシック", true},
        {"another face",
         [](QFontDialog& d) {
             QFont f = d.currentFont();
             f.setFamily(QStringLiteral("DejaVu Serif"));
             d.setCurrentFont(f);
         },
         "DejaVu Serif", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString preselected;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The click and the key press below need a window that is already on the screen.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            // Read before the edit, so it is the dialog's starting face in each case, also where
            // the edit picks another.
            preselected = dialog->currentFont().family();
            c.edit(*dialog);
            // Return stands for OK. With no focus widget the key goes to the dialog itself.
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
        });
        platform::QtUi ui;
        const platform::FontChoice chosen = ui.chooseFont(stored);
        EXPECT_EQ(preselected, drawn);
        EXPECT_EQ(chosen.name, c.name);
        EXPECT_EQ(chosen.size, 9);
        EXPECT_TRUE(chosen.bold);   // IPAPGothic has no bold style to show
        EXPECT_EQ(chosen.underline, c.underline);
    }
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
        // The message is compared whole, so the reason must stand in its own label and not be
        // joined to it.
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
