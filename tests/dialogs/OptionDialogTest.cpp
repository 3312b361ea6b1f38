// The options dialog, shown offscreen and driven by real key and mouse
// events; its message boxes, font, colour and printer dialogs answered by
// scripted stand-ins.
#include "ScriptedPrinterDialog.h"
#include "ScriptedUi.h"
#include "UrlCatcher.h"

#include "dialogs/OptionDialog.h"
#include "engine/ErrorNumber.h"
#include "platform/Printers.h"
#include "platform/PrinterSurface.h"
#include "settings/SettingKeys.h"
#include "util/NumberText.h"
#include "util/Application.h"
#include "util/PaperSizes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace {

class OptionDialogTest : public ::testing::Test {
protected:
    FreshProgram program{"optiontest"};
    ScriptedUi ui;
    ScriptedPrinterDialog printerDialog;
    platform::PrinterSurface printer{platform::BuiltInPdfPrinter()};

    void SetUp() override
    {
        // The paper table must be filled before a dialog opens, since the printer tests choose
        // papers by their code.
        FillPaperSizes();
        // The dialog leaves 0 or 32755 here, so -1 shows up a close that did not set it.
        ErrorNumber = -1;
    }

    // Must come before open() to count: the dialog takes its values when it is made.
    static void set(const char* section, const char* key, const char* value)
    {
        WriteIni(section, key, value, SettingsFileName());
    }
    // "(missing)" tells a key that was never written from one with an empty value.
    static std::string stored(const char* section, const char* key)
    {
        return ReadIniString(section, key, "(missing)", SettingsFileName());
    }
    // Reads the bytes as they stand, so a comparison covers the order of sections and keys and the
    // line ends too.
    static std::string fileText()
    {
        std::ifstream in(ProfilePath(SettingsFileName()), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<OptionDialog> open()
    {
        auto dialog = std::make_unique<OptionDialog>(nullptr, printerDialog, printer);
        dialog->show();
        dialog->activateWindow();
        // Focus and key events need an active window, so the wait comes before the test gets the
        // dialog.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    // Finds a control by its object name, where "(0)" and "(1)" tell the members of a group apart,
    // mostly X and Y. A wrong name or type is reported with the name before null is returned.
    template <class Control>
    static Control* control(QWidget& dialog, const char* name)
    {
        auto* found = dialog.findChild<Control*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QLineEdit* box(QWidget& d, const char* name) { return control<QLineEdit>(d, name); }
    static QPushButton* button(QWidget& d, const char* name) { return control<QPushButton>(d, name); }
    static QScrollBar* bar(QWidget& d, const char* name) { return control<QScrollBar>(d, name); }
    static QCheckBox* check(QWidget& d, const char* name) { return control<QCheckBox>(d, name); }
    static QListWidget* pages(QWidget& d) { return control<QListWidget>(d, "List31"); }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Tabs count from 1 here, as in the stored Option key, while tabRect counts from 0.
    static void clickTab(QWidget& dialog, int tab)
    {
        QTabBar* strip = control<QTabWidget>(dialog, "TabStrip1")->tabBar();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab - 1).center());
    }
    // Puts the focus on the box by a click and types over its whole text.
    static void typeOver(QLineEdit* box, const QString& text)
    {
        click(box);
        box->selectAll();
        // Emptying the box with a key of its own makes typeOver with "" leave it empty; keyClicks
        // alone would send nothing and keep the old text.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    static std::vector<QString> entries(QListWidget* list)
    {
        std::vector<QString> texts;
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->item(i)->text());
        return texts;
    }
    static std::vector<bool> checks(QListWidget* list)
    {
        std::vector<bool> states;
        for (int i = 0; i < list->count(); ++i)
            states.push_back(list->item(i)->checkState() == Qt::Checked);
        return states;
    }
    // Space toggles the current row, so the row is made current first; the change takes the same
    // way as a user's.
    static void toggleEntry(QListWidget* list, int row)
    {
        list->setFocus();
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
    }
};

TEST_F(OptionDialogTest, LoadsWithTheLinkInForceAndCopiesAtEveryKey)
{
    set("Obj", "ZoomFactorX", "2");
    set("Obj", "ZoomFactorY", "3");
    set("Obj", "ZoomStepSame", "0");
    set("Obj", "ZoomStepX", "0.5");
    set("Obj", "ZoomStepY", "4");
    // ZoomFactorSame is not stored, so the factors open with the link on by default, while the
    // steps open unlinked.
    auto d = open();
    QLineEdit* x = box(*d, "Text11(0)");
    QLineEdit* y = box(*d, "Text11(1)");

    // Filled X first, then Y, under the link: both show the stored Y.
    EXPECT_EQ(x->text(), "3");
    EXPECT_EQ(y->text(), "3");
    EXPECT_FALSE(y->isEnabled());
    EXPECT_FALSE(control<QLabel>(*d, "Label11(1)")->isEnabled());
    // The unlinked steps show apart, their Y box and label enabled.
    EXPECT_EQ(box(*d, "Text12(0)")->text(), "0.5");
    EXPECT_EQ(box(*d, "Text12(1)")->text(), "4");
    EXPECT_TRUE(box(*d, "Text12(1)")->isEnabled());
    EXPECT_TRUE(control<QLabel>(*d, "Label12(1)")->isEnabled());

    typeOver(x, "4");
    EXPECT_EQ(y->text(), "4");
    QTest::keyClick(x, '5');
    // The second key is copied as soon as it is typed, without leaving the box: 4 becomes 45 in
    // both.
    EXPECT_EQ(y->text(), "45");

    // Unlinking copies X into Y and frees Y; typing then stays in its box.
    click(check(*d, "Check11"));
    EXPECT_TRUE(y->isEnabled());
    EXPECT_TRUE(control<QLabel>(*d, "Label11(1)")->isEnabled());
    typeOver(y, "7");
    // Leaving the Y box runs its check as well, which must not carry the 7 over to X.
    QTest::keyClick(y, Qt::Key_Tab);
    EXPECT_EQ(x->text(), "45");
    // Linking again copies X into Y and locks Y.
    click(check(*d, "Check11"));
    EXPECT_EQ(y->text(), "45");
    EXPECT_FALSE(y->isEnabled());

    // A label's click puts the focus on its box; a disabled label's does not.
    click(control<QLabel>(*d, "Label12(1)"));
    EXPECT_TRUE(box(*d, "Text12(1)")->hasFocus());
    click(control<QLabel>(*d, "Label11(1)"));
    EXPECT_FALSE(y->hasFocus());
    EXPECT_TRUE(box(*d, "Text12(1)")->hasFocus());
}

TEST_F(OptionDialogTest, LeavingAZoomBoxRestoresAZeroAndKeepsWhatTheFileCanRead)
{
    set("Obj", "ZoomFactorSame", "0");
    set("Obj", "ZoomFactorX", "2.5");
    // No ZoomFactorY: its stored value is the default 1.
    auto d = open();
    QLineEdit* x = box(*d, "Text11(0)");
    QLineEdit* y = box(*d, "Text11(1)");
    // Each pair is a typed text and what the box shows once left. Empty text, 0, a lone minus and
    // a lone point give no usable factor, so the stored 2.5 returns; the others keep the number
    // they begin with, "1..2" becoming 1 and "3-" becoming 3. A negative factor is allowed.
    const std::pair<const char*, const char*> cases[] = {
        {"", "2.5"}, {"0", "2.5"}, {"-", "2.5"}, {".", "2.5"}, {"-2", "-2"}, {"0.75", "0.75"},
        {"1..2", "1"}, {"3-", "3"},
    };
    for (const auto& [typed, left] : cases) {
        typeOver(x, typed);
        QTest::keyClick(x, Qt::Key_Tab);
        EXPECT_EQ(x->text(), left) << '"' << typed << '"';
    }

    // Leaving the Y box restores a zero X box as well.
    x->setText("0");
    typeOver(y, "");
    QTest::keyClick(y, Qt::Key_Tab);
    // X held 3 before the zero was set, so 2.5 shows that the stored value returns, not the last
    // good one in the box.
    EXPECT_EQ(x->text(), "2.5");
    // With no stored value to return to, an emptied Y box falls back to the default.
    EXPECT_EQ(y->text(), "1");

    // The filter lets digits, point, minus and backspace through, nothing else.
    typeOver(x, "12.5-");
    EXPECT_EQ(x->text(), "12.5-");
    EXPECT_EQ(ui.beeps, 0);
    QTest::keyClicks(x, "e,+ ");
    QTest::keyClick(x, Qt::Key_Backspace);
    EXPECT_EQ(x->text(), "12.5");
    // One beep for each of the four refused characters e, comma, plus and blank; Backspace passes
    // silently and removes the trailing minus.
    EXPECT_EQ(ui.beeps, 4);
    // Only reading: the file is as it was.
    EXPECT_EQ(stored("Obj", "ZoomFactorX"), "2.5");
    EXPECT_EQ(stored("Obj", "ZoomFactorY"), "(missing)");
}

TEST_F(OptionDialogTest, AZoomFactorWhoseGridSpacingWouldOverflowIsRefusedLikeOneBeyondTheRange)
{
    set("Obj", "ZoomFactorSame", "0");
    set("Obj", "ZoomFactorX", "2.5");
    set("Obj", "ZoomFactorY", "3E+38");   // stored, but 5 grid units of it overflow
    auto d = open();
    QLineEdit* x = box(*d, "Text11(0)");
    QLineEdit* y = box(*d, "Text11(1)");
    // The boxes take digits only: 3E+38 is a 3 and 38 zeros.
    const auto digits = [](const char* lead, int zeros) { return QString(lead) + QString(zeros, u'0'); };
    // A single reaches about 3.4E+38. So 3E+38 and its negative are singles themselves, but 5
    // times as much, 1.5E+39, is not; 1E+39 is already too large on its own.
    for (const QString& typed : {digits("3", 38), digits("-3", 38), digits("1", 39)}) {
        typeOver(x, typed);
        QTest::keyClick(x, Qt::Key_Tab);
        EXPECT_EQ(x->text(), "2.5") << typed.toStdString();
    }
    typeOver(x, digits("6", 37));   // 3E+38 twips of grid: still a single
    QTest::keyClick(x, Qt::Key_Tab);
    // 6E+37 times 5 is 3E+38, which is within the range, so the text stays.
    EXPECT_EQ(x->text(), digits("6", 37));
    typeOver(y, digits("4", 38));
    QTest::keyClick(y, Qt::Key_Tab);
    EXPECT_EQ(y->text(), "1");   // the stored 3E+38 would not fit either: the default
    click(button(*d, "Command1(0)"));
    // Compared as a number, since the file may write 6E+37 in another form than the digits typed.
    EXPECT_EQ(ParseSingle(stored("Obj", "ZoomFactorX")), 6e37f);
    EXPECT_EQ(stored("Obj", "ZoomFactorY"), "1");
}

TEST_F(OptionDialogTest, OkWritesEveryKeyInItsOrder)
{
    auto d = open();
    // Added out of order, with only a.dat active and so checked; the file must then list that page
    // alone.
    d->addPage("/data/b.dat", false);
    d->addPage("/data/a.dat", true);
    // The zoom factors are linked by default, so this sets ZoomFactorY to 2 as well.
    typeOver(box(*d, "Text11(0)"), "2");
    click(check(*d, "Check13(0)"));
    QScrollBar* gridX = bar(*d, "HScroll12(0)");
    gridX->setFocus();
    // Shift+Right is a step of 10, from the default 5 to 15.
    QTest::keyClick(gridX, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(control<QLabel>(*d, "Label15(0)")->text(), "15");
    clickTab(*d, 2);
    QComboBox* mode = control<QComboBox>(*d, "Combo21");
    mode->setFocus();
    // Typing a digit in the closed list selects the entry whose text begins with it.
    QTest::keyClick(mode, '7');
    ASSERT_EQ(mode->currentText(), "7 - Xor Pen");

    click(button(*d, "Command1(0)"));

    EXPECT_EQ(d->outcome(), 0);
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_FALSE(d->isVisible());
    // The whole file is compared, so a key too many, too few or out of place fails. Font and
    // colour keys are absent, because no dialog for them was used and OK does not write them.
    EXPECT_EQ(fileText(), "[Tool]\n"
                          "Option=2\n"
                          "[Obj]\n"
                          "ZoomFactorSame=1\n"
                          "ZoomFactorX=2\n"
                          "ZoomFactorY=2\n"
                          "ZoomStepSame=1\n"
                          "ZoomStepX=1\n"
                          "ZoomStepY=1\n"
                          "Width=210\n"
                          "Height=297\n"
                          "DisplayOriginX=1\n"
                          "DisplayOriginY=1\n"
                          "OriginX=30\n"
                          "OriginY=30\n"
                          "DisplayGridX=1\n"
                          "DisplayGridY=0\n"
                          "GridX=15\n"
                          "GridY=5\n"
                          "SnapGridX=1\n"
                          "SnapGridY=1\n"
                          "DrawMode=7\n"
                          "DrawStyle=0\n"
                          "DrawWidth=1\n"
                          "FillStyle=1\n"
                          "[Print]\n"
                          "0=/data/a.dat\n"
                          "Pages=1\n");
}

TEST_F(OptionDialogTest, CancelAfterDefaultsOfTheDefaultTabKeepsTheListsButNotTheFont)
{
    set("Obj", "DrawMode", "7");
    set("Obj", "DrawStyle", "2");
    set("Obj", "DrawWidth", "4");
    set("Obj", "FillStyle", "4");
    set("Obj", "FontName", "Serif");
    set("Obj", "FontSize", "12");
    set("Obj", "FontBold", "-1");
    set("Obj", "FontTransparent", "0");
    set("Obj", "ForeColor", "255");
    set("Obj", "FontColor", "255");
    set("Obj", "BackColor", "0");
    set("Obj", "FillColor", "65280");
    auto d = open();
    clickTab(*d, 2);
    QComboBox* mode = control<QComboBox>(*d, "Combo21");
    EXPECT_EQ(mode->currentText(), "7 - Xor Pen");
    EXPECT_EQ(control<QLabel>(*d, "Label24")->text(), "4");

    // One Yes for the question that Command1(2) asks before it resets the tab.
    ui.answers = {platform::MsgAnswer::Yes};
    click(button(*d, "Command1(2)"));

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Would you take defaults for this tab ?");
    EXPECT_EQ(ui.messages[0].title, "optiontest");
    EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(ui.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(ui.messages[0].defaultAnswer, platform::MsgAnswer::No);
    EXPECT_TRUE(d->isVisible());
    // The lists and the bar change on screen only; their stored values are checked after the
    // Cancel below.
    EXPECT_EQ(mode->currentText(), "13 - (Default) Copy Pen");
    EXPECT_EQ(control<QComboBox>(*d, "Combo22")->currentText(), "0 - (Default) Solid");
    EXPECT_EQ(control<QComboBox>(*d, "Combo23")->currentText(), "1 - (Default) Transparent");
    EXPECT_EQ(bar(*d, "HScroll21")->value(), 1);
    EXPECT_EQ(control<QLabel>(*d, "Label24")->text(), "1");

    click(button(*d, "Command1(1)"));

    // 32755 is the outcome of a cancelled dialog, and ErrorNumber carries the same value.
    EXPECT_EQ(d->outcome(), 32755);
    EXPECT_EQ(ErrorNumber, 32755);
    // The drawing settings reach the file through OK alone, so the Cancel keeps 7, 2, 4 and 4.
    EXPECT_EQ(stored("Obj", "DrawMode"), "7");
    EXPECT_EQ(stored("Obj", "DrawStyle"), "2");
    EXPECT_EQ(stored("Obj", "DrawWidth"), "4");
    EXPECT_EQ(stored("Obj", "FillStyle"), "4");
    // Font and colours were written at the Yes itself, so the Cancel comes too late for them.
    // Minus one stands for true in these keys.
    EXPECT_EQ(stored("Obj", "FontName"), "ＭＳ Ｐゴシック");
    EXPECT_EQ(stored("Obj", "FontSize"), "9");
    EXPECT_EQ(stored("Obj", "FontBold"), "0");
    EXPECT_EQ(stored("Obj", "FontItalic"), "0");
    EXPECT_EQ(stored("Obj", "FontStrikeThru"), "0");
    EXPECT_EQ(stored("Obj", "FontUnderline"), "0");
    EXPECT_EQ(stored("Obj", "FontTransparent"), "-1");
    EXPECT_EQ(stored("Obj", "FontColor"), "0");
    EXPECT_EQ(stored("Obj", "ForeColor"), "0");
    EXPECT_EQ(stored("Obj", "BackColor"), "16777215");
    EXPECT_EQ(stored("Obj", "FillColor"), "0");
    EXPECT_EQ(stored("Tool", "Option"), "2");
}

TEST_F(OptionDialogTest, DefaultsOfTheDisplayTabAskFirstAndWriteNothing)
{
    set("Obj", "ZoomFactorSame", "0");
    set("Obj", "ZoomFactorX", "3");
    set("Obj", "Width", "420");
    set("Obj", "OriginX", "300");
    set("Obj", "DisplayGridY", "1");
    set("Obj", "GridY", "50");
    auto d = open();

    // The question counts as answered No when the script is empty, so the stored 3 must stay in
    // the box.
    click(button(*d, "Command1(2)"));   // answered No
    EXPECT_EQ(box(*d, "Text11(0)")->text(), "3");
    EXPECT_EQ(stored("Tool", "Option"), "1");   // every button writes the tab

    ui.answers = {platform::MsgAnswer::Yes};
    click(button(*d, "Command1(2)"));
    // The defaults bring back the link too, so the Y box is locked again.
    EXPECT_TRUE(check(*d, "Check11")->isChecked());
    EXPECT_EQ(box(*d, "Text11(0)")->text(), "1");
    EXPECT_EQ(box(*d, "Text11(1)")->text(), "1");
    EXPECT_FALSE(box(*d, "Text11(1)")->isEnabled());
    // The stored width of 420 is replaced by the default 210, which lowers the bar's end; the
    // origin goes from 300 to its default 30.
    EXPECT_EQ(bar(*d, "HScroll11(0)")->maximum(), 210);
    EXPECT_EQ(bar(*d, "HScroll11(0)")->value(), 30);
    EXPECT_EQ(control<QLabel>(*d, "Label14(0)")->text(), "30");
    EXPECT_FALSE(check(*d, "Check13(1)")->isChecked());
    EXPECT_EQ(bar(*d, "HScroll12(1)")->value(), 5);
    EXPECT_EQ(control<QLabel>(*d, "Label15(1)")->text(), "5");
    EXPECT_EQ(ui.messages.size(), 2u);
    // Nothing but the tab reaches the file before OK.
    click(button(*d, "Command1(1)"));
    // The keys stand as the test stored them, with the tab added at the end: neither the defaults
    // nor the Cancel touched [Obj].
    EXPECT_EQ(fileText(), "[Obj]\nZoomFactorSame=0\nZoomFactorX=3\nWidth=420\nOriginX=300\n"
                          "DisplayGridY=1\nGridY=50\n[Tool]\nOption=1\n");
}

// The bars' ends, each axis with its own: a stored value at an end is shown
// as it is, one past it at that end. The origin's end is the paper's side,
// 210 mm across and 297 mm up an A4 page.
TEST_F(OptionDialogTest, StoredValuesAtAndPastTheBarsEndsStopThere)
{
    struct Case { const char* originX; const char* originY; const char* gridX; const char* gridY; int ox, oy, gx, gy; };
    // The columns are the stored origin X and Y and grid X and Y, then the values expected on the
    // bars. The grid runs from 1 to 100. In the last row 297 is cut to 210 across, while 210
    // upwards stays below 297, which would fail if the axes were swapped.
    const Case cases[] = {
        {"210", "297", "100", "1", 210, 297, 100, 1},
        {"211", "298", "101", "0", 210, 297, 100, 1},
        {"0", "0", "1", "100", 0, 0, 1, 100},
        {"-1", "-1", "0", "101", 0, 0, 1, 100},
        {"297", "210", "50", "7", 210, 210, 50, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.originX) + " " + c.originY + " " + c.gridX + " " + c.gridY);
        set("Obj", "OriginX", c.originX);
        set("Obj", "OriginY", c.originY);
        set("Obj", "GridX", c.gridX);
        set("Obj", "GridY", c.gridY);
        auto d = open();
        EXPECT_EQ(bar(*d, "HScroll11(0)")->maximum(), 210);
        EXPECT_EQ(bar(*d, "HScroll11(1)")->maximum(), 297);
        EXPECT_EQ(bar(*d, "HScroll11(0)")->value(), c.ox);
        EXPECT_EQ(bar(*d, "HScroll11(1)")->value(), c.oy);
        EXPECT_EQ(bar(*d, "HScroll12(0)")->value(), c.gx);
        EXPECT_EQ(bar(*d, "HScroll12(1)")->value(), c.gy);
        EXPECT_EQ(control<QLabel>(*d, "Label14(1)")->text(), QString::number(c.oy));
        EXPECT_EQ(control<QLabel>(*d, "Label15(0)")->text(), QString::number(c.gx));
        // Cancel closes this round's dialog without writing the clipped values.
        click(button(*d, "Command1(1)"));
    }
}

TEST_F(OptionDialogTest, OkOnThePagesTabNeedsACheckedPage)
{
    set("Tool", "Option", "3");
    set("Print", "2", "/old/kept.dat");
    auto d = open();
    QPushButton* ok = button(*d, "Command1(0)");
    QListWidget* list = pages(*d);
    // The stored tab is in front; with no entries yet OK is not there.
    EXPECT_EQ(d->selectedTab(), 3);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(ok->isEnabled());

    d->addPage("/data/b.dat", false);
    d->addPage("/data/a.dat", true);
    d->addPage("/data/C.dat", false);
    // Sorted without regard to case: by character codes the capital C would come first.
    EXPECT_EQ(entries(list), (std::vector<QString>{"/data/a.dat", "/data/b.dat", "/data/C.dat"}));
    EXPECT_EQ(checks(list), (std::vector<bool>{true, false, false}));
    // The item's data marks the page active at opening with -1 and the others with 0, apart from
    // the check marks that the user may change.
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), -1);
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 0);
    EXPECT_TRUE(ok->isEnabled());

    click(button(*d, "Command31(1)"));   // Nothing
    // On this tab OK needs at least one checked page, and it is switched off as soon as the last
    // check goes.
    EXPECT_FALSE(ok->isEnabled());
    click(button(*d, "Command31(0)"));   // All
    EXPECT_EQ(checks(list), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(ok->isEnabled());
    click(button(*d, "Command31(1)"));
    clickTab(*d, 1);
    // On another tab the same empty choice does not hold OK back; going back to tab 3 switches it
    // off again.
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(list->isVisible());
    clickTab(*d, 3);
    EXPECT_FALSE(ok->isEnabled());

    // Checks b.dat and C.dat but not the active a.dat, so that the defaults below must both clear
    // and set marks.
    toggleEntry(list, 1);
    toggleEntry(list, 2);
    EXPECT_TRUE(ok->isEnabled());
    // The tab's defaults check the page that was active at opening, alone.
    ui.answers = {platform::MsgAnswer::Yes};
    click(button(*d, "Command1(2)"));
    EXPECT_EQ(checks(list), (std::vector<bool>{true, false, false}));
    // C.dat joins a.dat, which leaves a gap at row 1 for the numbering checked below.
    toggleEntry(list, 2);

    click(ok);

    EXPECT_EQ(d->outcome(), 0);
    // The checked pages are numbered from 0 without gaps: C.dat sits in row 2 but is stored as 1.
    EXPECT_EQ(stored("Print", "0"), "/data/a.dat");
    EXPECT_EQ(stored("Print", "1"), "/data/C.dat");
    EXPECT_EQ(stored("Print", "Pages"), "2");
    // Pages=2 bounds the list, so an older entry numbered 2 lies past its end and is left as it
    // was.
    EXPECT_EQ(stored("Print", "2"), "/old/kept.dat");
    EXPECT_EQ(stored("Tool", "Option"), "3");
}

TEST_F(OptionDialogTest, OkWithNothingCheckedFromAnotherTabStoresNoPages)
{
    auto d = open();
    d->addPage("/data/a.dat", false);
    // OK is pressed from the first tab, where an empty choice of pages is accepted.
    click(button(*d, "Command1(0)"));
    EXPECT_EQ(d->outcome(), 0);
    EXPECT_EQ(stored("Print", "Pages"), "0");
}

TEST_F(OptionDialogTest, AStoredValueThatIsNoNumberIsNamedAndShownAsItsDefault)
{
    set("Obj", "ZoomFactorX", "1..2");
    set("Obj", "ZoomFactorY", "2");
    set("Obj", "ZoomStepSame", "0");
    set("Obj", "ZoomStepY", "-");
    set("Obj", "OriginX", "abc");
    set("Obj", "GridY", "7");
    set("Obj", "Width", "99999999999999999999999999999999999999999");
    set("Tool", "Option", "9");   // no such tab

    auto d = open();

    // The unreadable values are gathered into a single message, not one each.
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& text = ui.messages[0].text;
    // The width is about 1E+41, beyond a single, and so is named like a text that is no number.
    // The rejected value is quoted too, as "abc" shows.
    for (const char* key : {"\"ZoomStepY\"", "\"OriginX\"", "\"Width\"", "\"abc\""})
        EXPECT_NE(text.find(key), std::string::npos) << key << " in " << text;
    // ZoomFactorX is read, though overwritten by the link from the stored Y.
    EXPECT_EQ(text.find("\"GridY\""), std::string::npos);
    // Tab 9 does not exist, so the first one opens.
    EXPECT_EQ(d->selectedTab(), 1);
    // The factors are linked by default, so the stored Y of 2 fills both boxes.
    EXPECT_EQ(box(*d, "Text11(0)")->text(), "2");
    EXPECT_EQ(box(*d, "Text12(1)")->text(), "1");
    EXPECT_EQ(bar(*d, "HScroll11(0)")->maximum(), 210);
    EXPECT_EQ(bar(*d, "HScroll11(0)")->value(), 30);
    EXPECT_EQ(bar(*d, "HScroll12(1)")->value(), 7);
    EXPECT_EQ(stored("Obj", "OriginX"), "abc");   // loading changes nothing

    click(button(*d, "Command1(0)"));
    // OK writes what the controls show, so the defaults replace the unreadable values, while the
    // valid GridY keeps its 7.
    EXPECT_EQ(stored("Obj", "OriginX"), "30");
    EXPECT_EQ(stored("Obj", "ZoomStepY"), "1");
    EXPECT_EQ(stored("Obj", "GridY"), "7");
    auto again = open();
    // The file now holds readable values, so opening it again adds no message.
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(OptionDialogTest, EscAndTheCloseBoxCancelAndEnterIsOk)
{
    struct Way {
        const char* name;
        std::function<void(OptionDialog&)> close;
        int outcome;
    };
    // Each way to close the dialog stands with the outcome it must leave.
    const Way ways[] = {
        {"Esc", [](OptionDialog& d) { QTest::keyClick(box(d, "Text11(0)"), Qt::Key_Escape); }, 32755},
        {"close box", [](OptionDialog& d) { d.close(); }, 32755},
        {"Enter in a box", [](OptionDialog& d) { QTest::keyClick(box(d, "Text11(0)"), Qt::Key_Return); }, 0},
        {"Enter on Cancel",
         [](OptionDialog& d) {
             // With the focus on Cancel, Enter presses that button and not OK, which Enter presses
             // from a text box.
             button(d, "Command1(1)")->setFocus();
             QTest::keyClick(button(d, "Command1(1)"), Qt::Key_Return);
         },
         32755},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // The file is compared as a whole after a cancel, so each round must start without what
        // the last one wrote.
        FreshProgram::removeSettings();
        auto d = open();
        // Moves to another tab and back, so that the stored tab at closing is 1.
        clickTab(*d, 2);
        clickTab(*d, 1);
        box(*d, "Text11(0)")->setFocus();
        way.close(*d);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->outcome(), way.outcome);
        EXPECT_EQ(ErrorNumber, way.outcome);
        if (way.outcome != 0)
            EXPECT_EQ(fileText(), "[Tool]\nOption=1\n");
        else
            EXPECT_EQ(stored("Obj", "SnapGridY"), "1");
    }
}

TEST_F(OptionDialogTest, CtrlTabCyclesTheTabsAndShiftArrowsTakeLargeSteps)
{
    set("Obj", "Width", "100");
    set("Obj", "OriginX", "95");
    set("Obj", "GridX", "8");
    auto d = open();
    QScrollBar* origin = bar(*d, "HScroll11(0)");
    origin->setFocus();
    QTest::keyClick(origin, Qt::Key_Right, Qt::ShiftModifier);
    // A large step of 10 from 95 would give 105 and stops at the paper's width, 100.
    EXPECT_EQ(origin->value(), 100);
    EXPECT_EQ(control<QLabel>(*d, "Label14(0)")->text(), "100");
    QScrollBar* grid = bar(*d, "HScroll12(0)");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Left, Qt::ShiftModifier);
    // 8 less 10 is below the grid's least value, so the bar stops at 1.
    EXPECT_EQ(grid->value(), 1);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->value(), 2);   // a plain arrow is the bar's own small step

    const std::vector<QWidget*> pageOf{control<QWidget>(*d, "Picture1(0)"), control<QWidget>(*d, "Picture1(1)"),
                                       control<QWidget>(*d, "Picture1(2)")};
    // Starts on tab 1, goes on one tab at a time and wraps from 3 to 1. The key is sent to the
    // grid bar even while its page is hidden, and must still be handled.
    for (int expected : {2, 3, 1}) {
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(d->selectedTab(), expected);
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ(pageOf[page]->isVisible(), page + 1 == expected);
    }
    QTest::keyClick(d.get(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    // With Shift added the combination does not step back to tab 3.
    EXPECT_EQ(d->selectedTab(), 1);
}

// Every bar of the dialog moves the way its key points, whatever the
// modifiers: Ctrl as without it, Shift+arrows by large steps.
TEST_F(OptionDialogTest, EveryBarMovesTheWayItsKeyPointsWithCtrlToo)
{
    auto d = open();
    const char* bars[] = {"HScroll11(0)", "HScroll11(1)", "HScroll12(0)", "HScroll12(1)", "HScroll21"};
    // The expected direction belongs to the key alone; the loops below try it with each set of
    // modifiers on each bar.
    const struct { Qt::Key key; int direction; } keys[] = {
        {Qt::Key_Left, -1}, {Qt::Key_Right, 1}, {Qt::Key_Up, -1}, {Qt::Key_Down, 1},
        {Qt::Key_PageUp, -1}, {Qt::Key_PageDown, 1}, {Qt::Key_Home, -1}, {Qt::Key_End, 1},
    };
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier | Qt::ShiftModifier, Qt::KeypadModifier,
                                               Qt::ControlModifier | Qt::KeypadModifier};
    for (const char* name : bars) {
        QScrollBar* b = bar(*d, name);
        // A bar takes the focus only while its page is shown; HScroll21 is on tab 2, the others on
        // tab 1.
        clickTab(*d, std::string(name) == "HScroll21" ? 2 : 1);
        b->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), b) << name;
        for (const auto& k : keys) {
            for (const Qt::KeyboardModifiers m : modifiers) {
                SCOPED_TRACE(std::string(name) + " key " + std::to_string(k.key) + " modifiers "
                             + std::to_string(m.toInt()));
                // Starting from the middle leaves room both ways, so a bar already at its end
                // cannot pass for one that ignored the key. The grid bars, from 1 to 100, start at
                // 50.
                const int middle = (b->minimum() + b->maximum()) / 2;
                b->setValue(middle);
                QTest::keyClick(b, k.key, m);
                // The difference of the two comparisons is the sign of the move, 1, -1 or 0; a bar
                // that stood still gives 0 and fails.
                EXPECT_EQ((b->value() > middle) - (b->value() < middle), k.direction);
            }
        }
    }
}

TEST_F(OptionDialogTest, PrinterSetupSetsTheOriginMaximaFromTheChosenPaper)
{
    set("Obj", "OriginY", "250");
    auto d = open();
    clickTab(*d, 3);
    QScrollBar* y = bar(*d, "HScroll11(1)");
    EXPECT_EQ(y->value(), 250);

    printerDialog.choices = {{9, 2}};   // A4, landscape
    click(button(*d, "Command31(2)"));
    // Landscape swaps the sides of A4, so the X bar now ends at 297 and the Y bar at 210.
    EXPECT_EQ(bar(*d, "HScroll11(0)")->maximum(), 297);
    EXPECT_EQ(y->maximum(), 210);
    // The origin of 250 no longer fits and is drawn back to the new end, its label with it.
    EXPECT_EQ(y->value(), 210);
    EXPECT_EQ(control<QLabel>(*d, "Label14(1)")->text(), "210");

    click(button(*d, "Command31(2)"));   // cancelled
    // The one scripted choice was used up, so the second dialog counts as cancelled and the bars
    // keep their ends.
    EXPECT_EQ(printerDialog.shown, 2);
    EXPECT_EQ(y->maximum(), 210);

    printerDialog.choices = {{1, 1}};   // Letter, 215.9 x 279.4 mm, portrait
    click(button(*d, "Command31(2)"));
    // The bars work in whole millimetres: 215.9 rounds up to 216 and 279.4 down to 279.
    EXPECT_EQ(bar(*d, "HScroll11(0)")->maximum(), 216);
    EXPECT_EQ(y->maximum(), 279);
    // The chosen page is the figure paper at once; OK stores the maxima.
    EXPECT_EQ(stored("Obj", "Width"), "215.9");
    EXPECT_EQ(stored("Obj", "Height"), "279.4");
    clickTab(*d, 1);
    click(button(*d, "Command1(0)"));
    // OK stores the ends of the bars, so the rounded 216 and 279 replace the exact 215.9 and
    // 279.4.
    EXPECT_EQ(stored("Obj", "Width"), "216");
    EXPECT_EQ(stored("Obj", "Height"), "279");
}

TEST_F(OptionDialogTest, TheCDAndESheetsReachAsFarAsTheirAnsiSizes)
{
    // A paper of no size, as older versions stored for these sheets, heals
    // to the default page.
    set("Obj", "Width", "0");
    set("Obj", "Height", "0");
    set("Obj", "OriginX", "30");
    auto d = open();
    QScrollBar* x = bar(*d, "HScroll11(0)");
    QScrollBar* y = bar(*d, "HScroll11(1)");
    // A side of 0 would leave the bars no room, so both take the default paper, 210 x 297, and the
    // stored origin of 30 still fits.
    EXPECT_EQ(x->maximum(), 210);
    EXPECT_EQ(y->maximum(), 297);
    EXPECT_EQ(x->value(), 30);
    clickTab(*d, 3);
    // The sheets are 17 x 22, 22 x 34 and 34 x 44 inches. At 25.4 mm an inch the first is 431.8 x
    // 558.8, rounded to 432 x 559. Orientation 2 swaps the sides, as in the E sheet's 1118 x 864.
    const struct { int code; int orientation; int width; int height; } sheets[] = {
        {24, 1, 432, 559}, {25, 1, 559, 864}, {26, 2, 1118, 864}, {24, 2, 559, 432},
    };
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.code);
        printerDialog.choices = {{sheet.code, sheet.orientation}};
        click(button(*d, "Command31(2)"));
        EXPECT_EQ(x->maximum(), sheet.width);
        EXPECT_EQ(y->maximum(), sheet.height);
    }
    clickTab(*d, 1);
    click(button(*d, "Command1(0)"));
    // The last choice was the C sheet in landscape, so its sides are the ones stored.
    EXPECT_EQ(stored("Obj", "Width"), "559");
    EXPECT_EQ(stored("Obj", "Height"), "432");
    // Changing between papers kept the origin, since 30 lies inside each of them.
    EXPECT_EQ(stored("Obj", "OriginX"), "30");
}

TEST_F(OptionDialogTest, FontAndColourDialogsWriteTheirKeysAtOnce)
{
    set("Obj", "FontSize", "x");   // no number: the dialog opens at the default
    set("Obj", "FontColor", "255");
    set("Obj", "FontTransparent", "0");
    auto d = open();
    clickTab(*d, 2);

    // No font is scripted, so the dialog counts as cancelled, but the values it was opened with
    // are recorded.
    click(button(*d, "Command21(0)"));   // cancelled
    ASSERT_EQ(ui.fontPresets.size(), 1u);
    EXPECT_EQ(ui.fontPresets[0].name, "ＭＳ Ｐゴシック");
    // The stored "x" cannot be read as a size, so the default 9 is offered.
    EXPECT_EQ(ui.fontPresets[0].size, 9);
    EXPECT_EQ(ui.fontPresets[0].color, 255u);
    EXPECT_EQ(stored("Obj", "FontName"), "(missing)");

    // After the name and size come bold, italic, strike-through and underline, then the colour.
    // True is stored as -1 and false as 0, as the checks below show.
    ui.fonts = {{"DejaVu Serif", 10.5, true, false, true, false, 255}};
    click(button(*d, "Command21(0)"));
    EXPECT_EQ(stored("Obj", "FontName"), "DejaVu Serif");
    EXPECT_EQ(stored("Obj", "FontSize"), "10.5");
    EXPECT_EQ(stored("Obj", "FontBold"), "-1");
    EXPECT_EQ(stored("Obj", "FontItalic"), "0");
    EXPECT_EQ(stored("Obj", "FontStrikeThru"), "-1");
    EXPECT_EQ(stored("Obj", "FontUnderline"), "0");
    // A chosen font also sets the text back to transparent, which the test had stored as 0.
    EXPECT_EQ(stored("Obj", "FontTransparent"), "-1");
    EXPECT_EQ(stored("Obj", "ForeColor"), "255");

    // The pen colour is the text colour: the next font dialog opens with it.
    ui.colors = {0x00FF00, 0x123456, 0xABCDEF};
    click(button(*d, "Command21(1)"));
    // One choice of the pen's colour writes both keys; 0x00FF00 is 65280.
    EXPECT_EQ(stored("Obj", "FontColor"), "65280");
    EXPECT_EQ(stored("Obj", "ForeColor"), "65280");
    click(button(*d, "Command21(2)"));
    EXPECT_EQ(stored("Obj", "BackColor"), std::to_string(0x123456));
    click(button(*d, "Command21(3)"));
    EXPECT_EQ(stored("Obj", "FillColor"), std::to_string(0xABCDEF));
    // The presets are the colours in force at each click: the font dialog's 255 for the pen, then
    // the defaults of the background and the fill, which were not stored.
    EXPECT_EQ(ui.colorPresets, (std::vector<std::uint32_t>{255, 16777215, 0}));
    click(button(*d, "Command21(0)"));
    EXPECT_EQ(ui.fontPresets.back().color, 0x00FF00u);
    EXPECT_EQ(ui.fontPresets.back().name, "DejaVu Serif");

    // Cancel of the options dialog undoes none of it.
    click(button(*d, "Command1(1)"));
    EXPECT_EQ(stored("Obj", "ForeColor"), "65280");
}

TEST_F(OptionDialogTest, HelpOpensThePageAtTheKeywordAndStays)
{
    QTemporaryDir folder;
    const QString page = folder.filePath("optiontest.html");
    // Makes an empty page; the temporary file object closes it at once. It is there because the
    // help file should exist when Help is pressed.
    QFile(page).open(QIODevice::WriteOnly);
    SetHelpFile(page.toStdString());
    UrlCatcher browser;
    auto d = open();
    clickTab(*d, 2);

    click(button(*d, "Command1(3)"));

    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0].toLocalFile(), page);
    // The topic travels as the address's fragment, so the browser opens the page at that section.
    EXPECT_EQ(browser.opened[0].fragment(), QString::fromUtf8("Tool―Option"));
    EXPECT_TRUE(d->isVisible());
    // Help, like the other buttons, writes the tab in front.
    EXPECT_EQ(stored("Tool", "Option"), "2");

    // A desktop without a browser: said, with the page's path.
    browser.refuse = true;
    click(button(*d, "Command1(3)"));
    // The message says what is wrong in general; the added text names the page, so the user can
    // open it by hand.
    ASSERT_EQ(ui.texts(), std::vector<std::string>{"Help is not available now."});
    EXPECT_EQ(ui.messages[0].informativeText,
              "The desktop has no program that could open " + page.toStdString() + ".");
    EXPECT_TRUE(d->isVisible());
    ui.messages.clear();

    SetHelpFile("");
    click(button(*d, "Command1(3)"));
    // With no help file set there is no page to try, and the same message appears.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Help is not available now."});
    EXPECT_TRUE(d->isVisible());
}

TEST_F(OptionDialogTest, ASettingsFileThatTakesNothingKeepsTheDialogOpen)
{
    set("Obj", "GridX", "5");
    const std::string path = ProfilePath(SettingsFileName());
    // Made read-only after the test's own value is in, so that loading works and saving fails.
    QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner);
    auto d = open();
    typeOver(box(*d, "Text11(0)"), "3");

    click(button(*d, "Command1(0)"));

    ASSERT_EQ(ui.messages.size(), 1u);
    // The message names the file that could not be written.
    EXPECT_NE(ui.messages[0].text.find(path), std::string::npos);
    // A failed save must not cost the user the entries: the dialog stays and the typed 3 is still
    // in its box.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(box(*d, "Text11(0)")->text(), "3");
    // With the right to write back, the same dialog can be saved by a second OK, without typing
    // anything again.
    QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    click(button(*d, "Command1(0)"));
    EXPECT_EQ(d->outcome(), 0);
    EXPECT_EQ(stored("Obj", "ZoomFactorX"), "3");
}

}
