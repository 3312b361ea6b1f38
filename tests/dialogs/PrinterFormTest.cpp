// The printer dialog, shown offscreen on printer lists of the test's own and
// driven by real key and mouse events; its message boxes answered by a
// scripted stand-in.
#include "ScriptedUi.h"

#include "dialogs/PrinterForm.h"
#include "dialogs/PrinterRules.h"
#include "engine/ErrorNumber.h"
#include "platform/PrinterSurface.h"
#include "platform/Printers.h"
#include "settings/SettingAccess.h"
#include "util/PaperSizes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <cstdio>
#include <functional>
#include <memory>

using platform::PrinterEntry;

namespace {

class PrinterFormTest : public ::testing::Test {
protected:
    FreshProgram program{"printertest"};
    ScriptedUi ui;
    // A laser printer that takes four papers, an office printer without A4
    // or A5, and the built-in printer.
    PrinterEntry laser{"Laser", false, "Generic Laser", "socket://laser", std::vector<int>{1, 5, 9, 11}};
    PrinterEntry office{"Office", false, "Office Jet", "ipp://office", std::vector<int>{1, 5}};
    PrinterEntry builtIn = platform::BuiltInPdfPrinter();
    std::unique_ptr<platform::PrinterSurface> printer;

    void SetUp() override
    {
        FillPaperSizes();
        std::remove(ProfilePath(keys::MainProfile).c_str());
        printer = std::make_unique<platform::PrinterSurface>(laser);
        printer->setPdfOutputFolder("/tmp/figures");
        printer->setPaperSize(11);   // A5
    }
    void TearDown() override { std::remove(ProfilePath(keys::MainProfile).c_str()); }

    std::vector<PrinterEntry> printers() const { return {laser, office, builtIn}; }

    std::unique_ptr<PrinterForm> open(std::vector<PrinterEntry> list)
    {
        auto form = std::make_unique<PrinterForm>(nullptr, *printer, std::move(list));
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    template <class Control>
    static Control* control(QWidget& form, const QString& name)
    {
        auto* found = form.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QComboBox* printerList(QWidget& f) { return control<QComboBox>(f, "Combo1"); }
    static QComboBox* paperList(QWidget& f) { return control<QComboBox>(f, "Combo2"); }
    static QPushButton* button(QWidget& f, int i) { return control<QPushButton>(f, QString("Command1(%1)").arg(i)); }
    static QRadioButton* option(QWidget& f, int i) { return control<QRadioButton>(f, QString("Option1(%1)").arg(i)); }
    static QLabel* picture(QWidget& f, int i) { return control<QLabel>(f, QString("Image1(%1)").arg(i)); }

    // Moves a closed drop-down's selection by keys, as a user does.
    static void step(QComboBox* list, int count)
    {
        list->setFocus();
        for (int i = 0; i < std::abs(count); ++i)
            QTest::keyClick(list, count > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    // The focus moved to the control by Tab, as a user does, then the key.
    static void enterOn(QWidget* control, Qt::Key key)
    {
        QWidget* form = control->window();
        for (int i = 0; i < 12 && form->focusWidget() != control; ++i)
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Tab);
        ASSERT_EQ(form->focusWidget(), control);
        QTest::keyClick(control, key);
    }
    static std::vector<std::string> entries(QComboBox* list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->itemText(i).toStdString());
        return texts;
    }
    static std::vector<std::string> names(std::initializer_list<int> codes)
    {
        std::vector<std::string> texts;
        for (const int code : codes)
            texts.push_back(PaperSizes[code].name);
        return texts;
    }
    static std::vector<std::string> cached(const std::string& device)
    {
        std::vector<std::string> keys;
        ReadIniKeyNames(PaperCacheSection(device), keys, SettingsFileName());
        return keys;
    }
};

TEST_F(PrinterFormTest, APrinterIsTriedOnceAndItsPapersComeFromTheSettingsFileAfterwards)
{
    {
        auto form = open(printers());
        EXPECT_EQ(form->windowTitle(), "Printer");
        EXPECT_EQ(printerList(*form)->currentIndex(), 0);
        EXPECT_EQ(printerList(*form)->property("Tag").toString(), "0");
        EXPECT_EQ(control<QLabel>(*form, "Label1")->text(), "on socket://laser");
        // The hourglass while the 41 codes are tried; what was taken is
        // listed and kept in code order.
        EXPECT_EQ(ui.pointers, (std::vector{platform::Pointer::ArrowHourglass, platform::Pointer::Default}));
        EXPECT_EQ(entries(paperList(*form)), names({1, 5, 9, 11}));
        EXPECT_EQ(cached("Laser"), names({1, 5, 9, 11}));
        EXPECT_EQ(ReadIniString("Laser", PaperSizes[9].name, "", SettingsFileName()), "True");
        EXPECT_EQ(paperList(*form)->currentText().toStdString(), PaperSizes[11].name);
        EXPECT_EQ(printer->paperSize(), 11);
        EXPECT_TRUE(option(*form, 0)->isChecked());
        EXPECT_FALSE(picture(*form, 0)->isHidden());
        EXPECT_TRUE(picture(*form, 1)->isHidden());
    }
    // The driver now lists one paper only: the list still comes from the
    // settings file, and no paper is tried.
    ui.pointers.clear();
    laser.papers = std::vector<int>{1};
    auto form = open(printers());
    EXPECT_TRUE(ui.pointers.empty());
    EXPECT_EQ(entries(paperList(*form)), names({1, 5, 9, 11}));
    EXPECT_EQ(cached("Laser"), names({1, 5, 9, 11}));
}

TEST_F(PrinterFormTest, AnotherPrinterTakesTheEntryPaperWhenItOffersIt)
{
    auto form = open(printers());
    QComboBox* list = printerList(*form);

    step(list, 1);   // Office: no A5 there
    EXPECT_EQ(printer->deviceName(), "Office");
    EXPECT_EQ(control<QLabel>(*form, "Label1")->text(), "on ipp://office");
    EXPECT_EQ(entries(paperList(*form)), names({1, 5}));
    EXPECT_EQ(paperList(*form)->currentIndex(), -1);
    EXPECT_EQ(printer->paperSize(), 5);   // the last paper it took while tried

    step(list, 1);   // the built-in printer takes every paper, A5 among them
    EXPECT_TRUE(printer->printer().builtInPdf);
    EXPECT_EQ(paperList(*form)->count(), 41);
    EXPECT_EQ(paperList(*form)->currentText().toStdString(), PaperSizes[11].name);
    EXPECT_EQ(printer->paperSize(), 11);
    EXPECT_EQ(control<QLabel>(*form, "Label1")->text(), "on /tmp/figures");

    step(paperList(*form), -3);   // A4 Small, A4, A3
    EXPECT_EQ(printer->paperSize(), 8);
}

// A printer whose papers are known already is not tried: the paper it
// is left with is still one it offers, never the entry paper it lacks.
TEST_F(PrinterFormTest, APrinterThatLacksTheEntryPaperGetsOneItOffers)
{
    for (const int code : {1, 5})
        WriteIni("Office", PaperSizes[code].name, "True", SettingsFileName());
    auto form = open(printers());
    ASSERT_EQ(printer->paperSize(), 11);   // A5 on the laser printer

    ui.pointers.clear();
    step(printerList(*form), 1);   // Office: Letter and B5, no A5 and no A4
    EXPECT_TRUE(ui.pointers.empty()) << "Office is not tried";
    EXPECT_EQ(printer->deviceName(), "Office");
    EXPECT_EQ(entries(paperList(*form)), names({1, 5}));
    EXPECT_EQ(paperList(*form)->currentIndex(), -1);
    EXPECT_EQ(printer->paperSize(), 1);   // without A4, the first paper it lists
    EXPECT_EQ(cached("Office"), names({1, 5}));

    // Back on a printer that offers the entry paper: that paper again.
    step(printerList(*form), -1);
    EXPECT_EQ(printer->deviceName(), "Laser");
    EXPECT_EQ(paperList(*form)->currentText().toStdString(), PaperSizes[11].name);
    EXPECT_EQ(printer->paperSize(), 11);

    // Cancel from the printer without it puts the entry printer and paper back.
    step(printerList(*form), 1);
    ASSERT_EQ(printer->paperSize(), 1);
    QTest::mouseClick(button(*form, 1), Qt::LeftButton);
    EXPECT_EQ(printer->deviceName(), "Laser");
    EXPECT_EQ(printer->paperSize(), 11);
}

TEST_F(PrinterFormTest, LandscapeTurnsThePictureAndThePrinterAndAppliesThePaperAgain)
{
    auto form = open(printers());
    printer->setPaperSize(1);   // behind the dialog's back
    QTest::mouseClick(option(*form, 1), Qt::LeftButton);
    EXPECT_TRUE(option(*form, 1)->isChecked());
    EXPECT_FALSE(option(*form, 0)->isChecked());
    EXPECT_TRUE(picture(*form, 0)->isHidden());
    EXPECT_FALSE(picture(*form, 1)->isHidden());
    EXPECT_EQ(printer->orientation(), 2);
    EXPECT_EQ(printer->paperSize(), 11);
    QTest::mouseClick(option(*form, 0), Qt::LeftButton);
    EXPECT_EQ(printer->orientation(), 1);
    EXPECT_FALSE(picture(*form, 0)->isHidden());
}

TEST_F(PrinterFormTest, OkKeepsTheChoiceAndEveryWayOfCancellingPutsTheEntryPrinterBack)
{
    struct Case {
        const char* how;
        std::function<void(PrinterForm&)> close;
        int outcome;
    };
    const Case cases[] = {
        {"OK", [](PrinterForm& f) { QTest::mouseClick(button(f, 0), Qt::LeftButton); }, 0},
        {"Enter", [](PrinterForm& f) { QTest::keyClick(printerList(f), Qt::Key_Return); }, 0},
        {"Cancel", [](PrinterForm& f) { QTest::mouseClick(button(f, 1), Qt::LeftButton); }, 32755},
        {"Esc", [](PrinterForm& f) { QTest::keyClick(printerList(f), Qt::Key_Escape); }, 32755},
        {"close box", [](PrinterForm& f) { f.close(); }, 32755},
        // Enter on a focused button is that button; elsewhere it is OK.
        {"Enter on Cancel", [](PrinterForm& f) { enterOn(button(f, 1), Qt::Key_Return); }, 32755},
        {"keypad Enter on Cancel", [](PrinterForm& f) { enterOn(button(f, 1), Qt::Key_Enter); }, 32755},
        {"Space on Cancel", [](PrinterForm& f) { enterOn(button(f, 1), Qt::Key_Space); }, 32755},
        {"Enter on OK", [](PrinterForm& f) { enterOn(button(f, 0), Qt::Key_Return); }, 0},
        {"Enter on an option", [](PrinterForm& f) { enterOn(option(f, 1), Qt::Key_Return); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        printer->selectPrinter(laser);
        printer->setPaperSize(11);
        printer->setOrientation(1);
        ErrorNumber = -1;
        auto form = open(printers());
        step(printerList(*form), 2);     // the built-in printer
        step(paperList(*form), -2);      // A4, from A5
        QTest::mouseClick(option(*form, 1), Qt::LeftButton);
        c.close(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->outcome(), c.outcome);
        EXPECT_EQ(ErrorNumber, c.outcome);
        if (c.outcome == 0) {
            EXPECT_TRUE(printer->printer().builtInPdf);
            EXPECT_EQ(printer->paperSize(), 9);
            EXPECT_EQ(printer->orientation(), 2);
        } else {
            EXPECT_EQ(printer->deviceName(), "Laser");
            EXPECT_EQ(printer->paperSize(), 11);
            EXPECT_EQ(printer->orientation(), 1);
        }
    }
}

TEST_F(PrinterFormTest, DefaultAsksAndThenMakesTheEntryPaperOfTheChosenPrinterTheDefault)
{
    auto form = open(printers());
    step(printerList(*form), 2);
    step(paperList(*form), -2);   // A4
    ASSERT_EQ(printer->paperSize(), 9);

    QTest::mouseClick(button(*form, 2), Qt::LeftButton);   // answered No
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Would you change the system default printer ?");
    EXPECT_EQ(ui.messages[0].title, "printertest");
    EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(ui.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(ui.messages[0].defaultAnswer, platform::MsgAnswer::No);
    EXPECT_EQ(printer->paperSize(), 9);
    EXPECT_EQ(ReadSetting(keys::DefaultDevice, keys::MainProfile), "");

    // Yes: the paper list is built again with the entry paper, and the
    // printer becomes the default; the dialog stays open.
    ui.answers = {platform::MsgAnswer::Yes};
    QTest::mouseClick(button(*form, 2), Qt::LeftButton);
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(paperList(*form)->currentText().toStdString(), PaperSizes[11].name);
    EXPECT_EQ(printer->paperSize(), 11);
    EXPECT_EQ(ReadSetting(keys::DefaultDevice, keys::MainProfile), "PDF File,PDF,/tmp/figures");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(platform::DefaultPrinter().builtInPdf);
}

TEST_F(PrinterFormTest, EnterOnDefaultOrHelpIsThatButtonAndTheDialogStays)
{
    auto form = open(printers());
    enterOn(button(*form, 2), Qt::Key_Return);   // answered No
    ASSERT_EQ(ui.texts(), std::vector<std::string>{"Would you change the system default printer ?"});
    EXPECT_TRUE(form->isVisible());
    enterOn(button(*form, 3), Qt::Key_Enter);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].text.starts_with("Possible miss judge"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(printer->deviceName(), "Laser");
}

TEST_F(PrinterFormTest, AQueueThatCupsDoesNotKnowIsNotMadeTheDefault)
{
    auto form = open(printers());
    ui.answers = {platform::MsgAnswer::Yes};
    QTest::mouseClick(button(*form, 2), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text.rfind("The default printer was not changed: ", 0), 0u) << ui.messages[1].text;
    EXPECT_EQ(ReadSetting(keys::DefaultDevice, keys::MainProfile), "");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PrinterFormTest, HelpTellsItsTwoLinesAndLeavesTheDialogOpen)
{
    auto form = open(printers());
    QTest::mouseClick(button(*form, 3), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Possible miss judge of the papers available.\rDefault button changes the system default printer.");
    EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(ui.messages[0].title, "printertest");
    EXPECT_TRUE(form->isVisible());
}

// No printers at all, and a current printer that the list lacks: the
// dialog still opens, and Cancel brings back the printer it found.
TEST_F(PrinterFormTest, WithoutAListEntryForTheCurrentPrinterCancelStillRestoresIt)
{
    {
        auto form = open({});
        EXPECT_EQ(printerList(*form)->count(), 0);
        EXPECT_EQ(paperList(*form)->count(), 0);
        EXPECT_EQ(printerList(*form)->property("Tag").toString(), "-1");
        QTest::mouseClick(option(*form, 1), Qt::LeftButton);
        QTest::mouseClick(button(*form, 0), Qt::LeftButton);
        EXPECT_EQ(form->outcome(), 0);
        EXPECT_EQ(printer->deviceName(), "Laser");
        EXPECT_EQ(printer->orientation(), 2);
    }
    printer->setOrientation(1);
    auto form = open({office, builtIn});
    EXPECT_EQ(printerList(*form)->currentIndex(), -1);
    EXPECT_EQ(printerList(*form)->property("Tag").toString(), "-1");
    EXPECT_EQ(control<QLabel>(*form, "Label1")->text(), "on socket://laser");
    step(printerList(*form), 1);   // the first entry
    EXPECT_EQ(printer->deviceName(), "Office");
    QTest::mouseClick(button(*form, 1), Qt::LeftButton);
    EXPECT_EQ(printer->deviceName(), "Laser");
    EXPECT_EQ(printer->paperSize(), 11);
}

// A printer's name that cannot head a section keeps its papers apart from
// the template's own sections and from other printers.
TEST_F(PrinterFormTest, APrinterNamedLikeNoSectionCanBeKeepsItsPapersToo)
{
    const PrinterEntry odd{"Lab]=Obj", false, "Generic", "ipp://lab", std::vector<int>{9}};
    const PrinterEntry obj{"obj", false, "Generic", "ipp://obj", std::vector<int>{8}};
    printer->selectPrinter(odd);
    auto form = open({odd, obj});
    EXPECT_EQ(entries(paperList(*form)), names({9}));
    step(printerList(*form), 1);
    EXPECT_EQ(entries(paperList(*form)), names({8}));
    EXPECT_EQ(cached("Lab]=Obj"), names({9}));
    EXPECT_EQ(cached("obj"), names({8}));
    EXPECT_EQ(ReadSetting(keys::ZoomFactorX), 1);   // section "Obj" untouched
}

TEST(PrinterRules, PaperEntriesAndCodesMatchByTheirCatalogueNames)
{
    FillPaperSizes();
    const std::vector<std::string> list{PaperSizes[9].name, PaperSizes[11].name, "Poster", PaperSizes[11].name};
    struct Case { int code; int index; };
    for (const Case c : {Case{9, 0}, {11, 1}, {8, -1}, {0, -1}, {42, -1}, {-3, -1}}) {
        EXPECT_EQ(PaperEntryIndex(list, c.code), c.index) << "code " << c.code;
    }
    EXPECT_EQ(PaperCodeOfEntry(PaperSizes[41].name), 41);
    EXPECT_EQ(PaperCodeOfEntry("Poster"), 0);   // a hand-made cache entry
    EXPECT_EQ(PaperCodeOfEntry(""), 0);
}

TEST(PaperCacheSection, ANameThatCannotHeadASectionIsWrittenApart)
{
    struct Case { const char* device; const char* section; };
    const Case cases[] = {
        {"Laser", "Laser"},
        {"Büro Drucker", "Büro Drucker"},
        {"Lab]2", "Papers/Lab%5D2"},
        {"a=b", "Papers/a%3Db"},
        {" Lead", "Papers/%20Lead"},
        {"100%]", "Papers/100%25%5D"},
        {"obj", "Papers/obj"},
        {"RECENTPATH", "Papers/RECENTPATH"},
        {"", "Papers/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaperCacheSection(c.device), c.section) << c.device;
}

}
