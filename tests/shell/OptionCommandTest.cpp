// Tool > Option on the real main window: the open figures as pages, the
// dialog shown modally, the active figure drawn again after OK.
#include "ModalScript.h"
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "dialogs/OptionDialog.h"
#include "engine/FigureSettings.h"
#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "platform/SystemColors.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "FreshMainWindow.h"

#include <fstream>
#include <functional>
#include <set>

namespace {

// The window, the scripted ui, the data folder, open() and start() used below come from the base
// class. In the dialog, Command1(0) is OK and Command1(1) is Cancel.
class OptionCommand : public FreshMainWindowTest {
protected:
    OptionCommand() : FreshMainWindowTest("optioncommand") {}

    void SetUp() override { ResetHooks(); }

    std::string path(const char* name) const { return data.filePath(name).toStdString(); }

    // The script runs while the dialog is open and gets the live dialog, so anything read from the
    // dialog has to be read inside the script.
    static void runOption(MainWindow& window, const std::function<void(OptionDialog&)>& script)
    {
        TriggerWithModal(window.actions().toolOption, script);
    }
    // Finds a control by type and object name; the number in parentheses is part of the name. A
    // name that is not found is reported as a failure with the name in the message.
    template <class Control>
    static Control* control(QWidget& dialog, const char* name)
    {
        auto* found = dialog.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The columns of the picture's row y that show the axis colour.
    static std::set<int> axisColumns(const platform::PictureBox& picture, int y)
    {
        // The colour is resolved with the palette of the picture itself, so the search does not
        // depend on a fixed theme.
        const QRgb axis = platform::ResolveColor(platform::SystemActiveTitleBar, picture.palette()).rgb();
        std::set<int> columns;
        for (int x = 0; x < picture.image().width(); ++x) {
            if (picture.image().pixel(x, y) == axis)
                columns.insert(x);
        }
        return columns;
    }
};

// The files are opened in the order c, a, b, and a is made active again. The list must still read
// a, b, c, with only the active figure checked.
TEST_F(OptionCommand, ListsTheOpenFiguresAndDrawsTheActiveOneAgainAfterOk)
{
    open("c.dat");
    FigureWindow* second = open("a.dat");
    FigureWindow* third = open("b.dat");
    window.mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
    ASSERT_EQ(window.activeFigure(), second);
    // Opening the figures has already drawn them, so later counts are compared with this one and
    // not with zero.
    const int draws = Hooks().draws;

    runOption(window, [&](OptionDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Option");
        QListWidget* list = control<QListWidget>(dialog, "List31");
        ASSERT_EQ(list->count(), 3);
        for (int i = 0; i < 3; ++i) {
            const std::string name = std::string(1, char('a' + i)) + ".dat";
            EXPECT_EQ(list->item(i)->text().toStdString(), path(name.c_str()));
            EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, i == 0) << name;
        }
        QTest::mouseClick(control<QPushButton>(dialog, "Command1(1)"), Qt::LeftButton);
    });
    EXPECT_EQ(Hooks().draws, draws);   // Cancel draws nothing

    runOption(window, [&](OptionDialog& dialog) {
        QLineEdit* zoom = control<QLineEdit>(dialog, "Text11(0)");
        zoom->setFocus();
        // Selecting the old text first makes the typed 2 replace it instead of being added to it.
        zoom->selectAll();
        QTest::keyClicks(zoom, "2");
        QTest::mouseClick(control<QCheckBox>(dialog, "Check13(0)"), Qt::LeftButton);
        QScrollBar* origin = control<QScrollBar>(dialog, "HScroll11(0)");
        origin->setFocus();
        QTest::keyClick(origin, Qt::Key_PageDown);   // 30 to 40 mm
        QTest::mouseClick(control<QPushButton>(dialog, "Command1(0)"), Qt::LeftButton);
    });

    EXPECT_EQ(Hooks().draws, draws + 1);
    EXPECT_EQ(window.activeFigure(), second);
    ASSERT_TRUE(second->drawnSettings());
    EXPECT_EQ(second->drawnSettings()->ZoomFactorX, 2);
    // Only the first zoom field was typed into; the vertical factor is expected to follow it.
    EXPECT_EQ(second->drawnSettings()->ZoomFactorY, 2);
    EXPECT_EQ(second->drawnSettings()->OriginX, 40 * TwipsPerMillimetre);
    EXPECT_EQ(second->drawnSettings()->DisplayGridX, 1);
    EXPECT_TRUE(second->windowTitle().endsWith(" X (2, 2)"));
    EXPECT_TRUE(third->windowTitle().endsWith(" X (1, 1)"));   // drawn again only when asked
    // The vertical axis, two pixels wide, now 40 mm (151.2 pixels) from the left edge.
    const std::set<int> axis = axisColumns(second->picMain(), 200);
    ASSERT_EQ(axis.size(), 2u);
    // 40 mm x 56.7 twips / 15 twips per pixel = 151.2. The line covers two columns, so the second
    // is taken as its position: columns 150 and 151 give 151, which is within the one pixel
    // allowed.
    EXPECT_NEAR(*axis.begin() + 1, 40 * 56.7 / 15, 1.0);

    // OK without a change keeps the picture: nothing it was drawn from changed.
    runOption(window, [&](OptionDialog& dialog) {
        QTest::mouseClick(control<QPushButton>(dialog, "Command1(0)"), Qt::LeftButton);
    });
    EXPECT_EQ(Hooks().draws, draws + 1);
    EXPECT_EQ(axisColumns(second->picMain(), 200), axis);
    EXPECT_TRUE(second->windowTitle().endsWith(" X (2, 2)"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OptionCommand, WithNoFigureTheListIsEmptyAndOkDrawsNothing)
{
    // Only starts the window, without opening a file, so the dialog has no figure to list.
    start();
    runOption(window, [&](OptionDialog& dialog) {
        EXPECT_EQ(control<QListWidget>(dialog, "List31")->count(), 0);
        QTest::mouseClick(control<QPushButton>(dialog, "Command1(0)"), Qt::LeftButton);
        // OK is still accepted with an empty list and gives outcome 0; the number of pages stored
        // below is then 0 as well.
        EXPECT_EQ(dialog.outcome(), 0);
    });
    EXPECT_EQ(Hooks().draws, 0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ReadIniString("Print", "Pages", "", SettingsFileName()), "0");
}

}
