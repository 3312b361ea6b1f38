// File > Printer Setup and File > Print on the real main window, printing on
// the built-in PDF printer into a private folder: the printer dialog and the
// options dialog shown modally and answered by real events.
#include "ModalScript.h"
#include "PdfImage.h"
#include "ScriptedUi.h"
#include "TitleBar.h"
#include "TestHooks.h"

#include "dialogs/OptionDialog.h"
#include "dialogs/PrinterForm.h"
#include "engine/ErrorNumber.h"
#include "engine/Pause.h"
#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "platform/PrinterSurface.h"
#include "platform/Surface.h"
#include "settings/SettingAccess.h"
#include "shell/MainActions.h"
#include "shell/MainWindow.h"
#include "util/PaperSizes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <fstream>
#include <functional>

namespace {

// Members are destroyed in reverse order, so the window, declared last, goes first, while the ui,
// the folders and the lists that the draw hook writes to still exist.
class PrintCommand : public ::testing::Test {
protected:
    FreshProgram program{"printcommand"};
    ScriptedUi ui;
    QTemporaryDir data;
    QTemporaryDir pdfs;
    // What each drawing on the printer found: the figure's data and the
    // active figure's caption meanwhile.
    std::vector<std::string> printed;
    std::vector<QString> captionsWhilePrinting;
    std::unique_ptr<MainWindow> window;

    // Settings and hooks are put in place before the window is made, because load() reads the
    // settings. Pause is off so that no page waits; the one test that needs a wait checks it
    // itself.
    void SetUp() override
    {
        WriteIni("Tool", "Pause", "0", SettingsFileName());
        // A folder of its own for each test means that documents() counts only what this test has
        // printed.
        WriteSetting(keys::PdfFolder, pdfs.path().toStdString());
        ResetHooks();
        // Screen and printer drawings pass through the same hook. Leaving early for the screen
        // keeps both lists to printed pages, with one entry in each per page.
        Hooks().draw = [this](platform::Surface& surface) {
            if (surface.kind() != platform::SurfaceKind::Printer)
                return;
            printed.push_back(Hooks().lastOpened);
            captionsWhilePrinting.push_back(window->activeFigure()->windowTitle());
        };
        window = std::make_unique<MainWindow>();
        window->load();
    }

    // The file holds just its own name, so Hooks().lastOpened, for example "a.dat" and a line end,
    // tells which figure is being drawn.
    FigureWindow* open(const char* name)
    {
        std::ofstream(path(name)) << name << "\n";
        window->openDroppedFiles({QString::fromStdString(path(name))});
        return window->activeFigure();
    }
    std::string path(const char* name) const { return data.filePath(name).toStdString(); }
    void activate(FigureWindow* figure)
    {
        // The figure is the widget inside an MDI sub-window, and it is that parent which the MDI
        // area can activate.
        window->mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(figure->parentWidget()));
    }
    // Sorted by name, so the position in this list says nothing about the order of printing; that
    // is what the list of printed pages is for.
    QStringList documents() const { return QDir(pdfs.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

    template <class Dialog>
    static void run(QAction* action, const std::function<void(Dialog&)>& script)
    {
        TriggerWithModal(action, script);
    }
    template <class Control>
    static Control* control(QWidget& dialog, const QString& name)
    {
        auto* found = dialog.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static void click(QWidget& dialog, const char* button)
    {
        QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
    }
    // Flips the check mark of a row with a real Space key, which acts on the current row of the
    // list that has the focus. The focus and the row must therefore be set first.
    static void toggle(QListWidget* list, int row)
    {
        list->setFocus();
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
    }
};

// The active figure a is checked from the start and row 2, which is c, is added, so b stays out.
// Since c was opened before a, the order a, c shows that the list decides and not the order of
// opening.
TEST_F(PrintCommand, PrintsTheChosenFiguresOneDocumentEachInTheListsOrder)
{
    open("c.dat");
    FigureWindow* a = open("a.dat");
    open("b.dat");
    activate(a);
    const int screenDraws = Hooks().draws;

    run<OptionDialog>(window->actions().button("Print"), [&](OptionDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Print");
        EXPECT_EQ(control<QTabWidget>(dialog, "TabStrip1")->currentIndex(), 2);
        QListWidget* list = control<QListWidget>(dialog, "List31");
        ASSERT_EQ(list->count(), 3);
        for (int i = 0; i < 3; ++i) {
            const std::string name = std::string(1, char('a' + i)) + ".dat";
            EXPECT_EQ(list->item(i)->text().toStdString(), path(name.c_str()));
            EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, i == 0) << name;
        }
        toggle(list, 2);
        click(dialog, "Command1(0)");
    });

    EXPECT_EQ(ReadSetting(keys::Option), 3);
    EXPECT_EQ(printed, (std::vector<std::string>{"a.dat\n", "c.dat\n"}));
    // Each job named after its figure; the figure windows are not drawn again.
    const QStringList files = documents();
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].startsWith("a.dat ")) << files[0].toStdString();
    EXPECT_TRUE(files[1].startsWith("c.dat ")) << files[1].toStdString();
    // PDF pages are measured in points, 72 to the inch: 210 mm / 25.4 x 72 = 595.3 and 297 mm
    // gives 841.9, which round to 595 x 842.
    for (const QString& file : files)
        EXPECT_EQ(ShownPdfPage(QDir(pdfs.path()).filePath(file)).toSize(), QSize(595, 842)) << "A4 portrait";
    // The counter includes screen drawings, so exactly two more means the two printed pages and no
    // window drawn again.
    EXPECT_EQ(Hooks().draws, screenDraws + 2);
    // The page line while printing, the file line again afterwards.
    ASSERT_EQ(captionsWhilePrinting.size(), 2u);
    EXPECT_EQ(captionsWhilePrinting[0], "1P PDF File");
    EXPECT_TRUE(a->windowTitle().contains("a.dat " + QString::fromStdString(PaperSizes[9].name) + " Portrait"));
    EXPECT_FALSE(a->windowTitle().contains("P PDF File"));
    EXPECT_TRUE(ui.messages.empty());

    // Printed again, the same figures never overwrite the first documents.
    run<OptionDialog>(window->actions().filePrint[1], [&](OptionDialog& dialog) {
        // The dialog starts with the active figure alone checked once more, so c has to be added
        // again. Had its mark been remembered, this key would have removed it and only three
        // documents would exist below.
        toggle(control<QListWidget>(dialog, "List31"), 2);
        click(dialog, "Command1(0)");
    });
    EXPECT_EQ(documents().size(), 4);
}

// Covers two ways to print nothing: Cancel, and OK with no page chosen.
TEST_F(PrintCommand, CancelOrNothingChosenPrintsNothing)
{
    open("a.dat");
    run<OptionDialog>(window->actions().filePrint[1], [&](OptionDialog& dialog) { click(dialog, "Command1(1)"); });
    run<OptionDialog>(window->actions().filePrint[1], [&](OptionDialog& dialog) {
        click(dialog, "Command31(1)");   // "Nothing": OK unavailable on the Pages tab
        EXPECT_FALSE(control<QPushButton>(dialog, "Command1(0)")->isEnabled());
        // OK is unavailable only while the Pages tab shows, so another tab is brought forward to
        // reach it with an empty choice.
        control<QTabWidget>(dialog, "TabStrip1")->setCurrentIndex(0);
        click(dialog, "Command1(0)");
    });
    EXPECT_EQ(ReadSetting(keys::PrintPages), 0);
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

// Stop while the first page prints abandons that page alone; a page whose
// file has gone is reported and skipped; the rest print in full.
TEST_F(PrintCommand, StopAndAnUnreadableFileEndOnlyTheirOwnPage)
{
    // Replaces the recording hook from SetUp() with one that behaves like a real drawing: it looks
    // for a stop at CheckPause() and draws only if there was none.
    Hooks().draw = [this](platform::Surface& surface) {
        if (surface.kind() != platform::SurfaceKind::Printer)
            return;
        printed.push_back(Hooks().lastOpened);
        // Stop is pressed from inside the first drawing, so that it arrives while a page is really
        // in progress. The condition on the size keeps it from touching the later page.
        if (printed.size() == 1)
            window->actions().buttonStop->trigger();
        CheckPause();
        // ErrorNumber 1 after CheckPause() is how a drawing learns that it was stopped. It then
        // drops the document it was printing and returns without drawing.
        if (ErrorNumber == 1) {
            surface.killDoc();
            return;
        }
        surface.line(0, 0, 1000, 1000);
    };
    open("a.dat");
    open("b.dat");
    open("c.dat");
    run<OptionDialog>(window->actions().filePrint[1], [&](OptionDialog& dialog) {
        click(dialog, "Command31(0)");   // "All"
        // The file is removed after the dialog has listed and checked it but before OK, so the
        // figure is still among those chosen when its file can no longer be opened.
        std::remove(path("b.dat").c_str());
        click(dialog, "Command1(0)");
    });
    // The stopped a did reach the drawing but leaves no document; b never reached it. So two
    // drawings are recorded and one file remains.
    EXPECT_EQ(printed, (std::vector<std::string>{"a.dat\n", "c.dat\n"}));
    const QStringList files = documents();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith("c.dat "));
    // One message only, for the missing file; stopping a page is not reported.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
    EXPECT_FALSE(window->activeFigure()->windowTitle().contains("P PDF File"));
}

TEST_F(PrintCommand, PrinterSetupDrawsTheActiveFigureAgainOnlyAfterOk)
{
    // No figure: only the dialog.
    run<PrinterForm>(window->actions().filePrint[0], [&](PrinterForm& form) { click(form, "Command1(0)"); });
    EXPECT_EQ(Hooks().draws, 0);

    FigureWindow* figure = open("a.dat");
    const int draws = Hooks().draws;
    ASSERT_TRUE(figure->windowTitle().contains(" Portrait"));
    // Landscape is chosen and then cancelled, so both the picture and the printer must stay as
    // they were, with orientation 1 for portrait.
    run<PrinterForm>(window->actions().filePrint[0], [&](PrinterForm& form) {
        QTest::mouseClick(control<QRadioButton>(form, "Option1(1)"), Qt::LeftButton);
        click(form, "Command1(1)");
    });
    EXPECT_EQ(Hooks().draws, draws);
    EXPECT_EQ(window->currentPrinter().orientation(), 1);

    run<PrinterForm>(window->actions().filePrint[0], [&](PrinterForm& form) {
        QTest::mouseClick(control<QRadioButton>(form, "Option1(1)"), Qt::LeftButton);
        click(form, "Command1(0)");
    });
    // The same choice with OK draws the figure exactly once more.
    EXPECT_EQ(Hooks().draws, draws + 1);
    EXPECT_TRUE(figure->windowTitle().contains(" Landscape")) << figure->windowTitle().toStdString();
    // The screen shows the page that prints: 297 x 210 mm.
    EXPECT_EQ(ReadIniString("Obj", "Width", "", SettingsFileName()), "297");
    EXPECT_EQ(ReadIniString("Obj", "Height", "", SettingsFileName()), "210");
    // The picture is measured in twips, about 56.7 to the millimetre: 297 mm is about 16840 and
    // 210 mm is 11907. The 15 allowed is one pixel.
    EXPECT_NEAR(figure->picMain().width(), 297 * 56.7, 15);
    EXPECT_NEAR(figure->picMain().height(), 210 * 56.7, 15);
    // OK without a change keeps the picture.
    run<PrinterForm>(window->actions().filePrint[0], [&](PrinterForm& form) { click(form, "Command1(0)"); });
    EXPECT_EQ(Hooks().draws, draws + 1);
    EXPECT_TRUE(figure->windowTitle().contains(" Landscape"));

    // The landscape page is what prints.
    run<OptionDialog>(window->actions().filePrint[1], [&](OptionDialog& dialog) { click(dialog, "Command1(0)"); });
    ASSERT_EQ(documents().size(), 1);
    // The same A4 page as in portrait with its sides exchanged, in points.
    EXPECT_EQ(ShownPdfPage(QDir(pdfs.path()).filePath(documents()[0])).toSize(), QSize(842, 595)) << "A4 landscape";
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintCommand, TheBuiltInPrintersPageOutlivesTheProgram)
{
    ASSERT_TRUE(window->currentPrinter().printer().builtInPdf);
    run<PrinterForm>(window->actions().filePrint[0], [&](PrinterForm& form) {
        auto* papers = control<QComboBox>(form, "Combo2");
        papers->setFocus();
        // Presses Down until A5 is selected. The second condition ends the loop at the last entry
        // if the paper is not in the list, and the assertion on paper size 11 then reports it.
        while (papers->currentText().toStdString() != PaperSizes[11].name && papers->currentIndex() < papers->count() - 1)
            QTest::keyClick(papers, Qt::Key_Down);   // to A5
        QTest::mouseClick(control<QRadioButton>(form, "Option1(1)"), Qt::LeftButton);
        click(form, "Command1(0)");
    });
    ASSERT_EQ(window->currentPrinter().paperSize(), 11);
    // The old window is destroyed before the new one is made. With a plain assignment the new
    // window would be built first, and both would be alive for a moment.
    window.reset();
    // An impossible width is planted so that the 210 expected below can only have been written by
    // the new start.
    WriteIni("Obj", "Width", "1", SettingsFileName());   // whatever the last drawing left
    window = std::make_unique<MainWindow>();
    window->load();
    EXPECT_EQ(window->currentPrinter().paperSize(), 11);
    EXPECT_EQ(window->currentPrinter().orientation(), 2);
    // A5 is 148 x 210 mm, so landscape gives Width 210 and Height 148. The values are read
    // straight after load(), without waiting for the window to paint.
    EXPECT_EQ(ReadIniString("Obj", "Width", "", SettingsFileName()), "210");
    EXPECT_EQ(ReadIniString("Obj", "Height", "", SettingsFileName()), "148");

    // A stored page the printer cannot take leaves its own.
    window.reset();
    // Written only once the old window is gone, so that nothing it stores on the way out can
    // replace these values. Neither 99 nor "x" is usable, so the start falls back to paper 9 in
    // portrait, without a message.
    WriteIni("Printer", "Paper", "99", SettingsFileName());
    WriteIni("Printer", "Orientation", "x", SettingsFileName());
    window = std::make_unique<MainWindow>();
    window->load();
    EXPECT_EQ(window->currentPrinter().paperSize(), 9);
    EXPECT_EQ(window->currentPrinter().orientation(), 1);
    EXPECT_TRUE(ui.messages.empty());
}

// Closing the figure whose page waits at a pause abandons that page, as
// Stop does: nothing prints and nothing is an error, however it is closed.
TEST_F(PrintCommand, ClosingTheFigureWhosePrintWaitsAbandonsItsPage)
{
    // One way of closing the window: a label for the failure trace and the action itself, which
    // sends real mouse or key events.
    struct Way {
        const char* how;
        std::function<void(MainWindow&, QMdiSubWindow*)> close;
    };
    const Way ways[] = {
        {"close box", [](MainWindow&, QMdiSubWindow* sub) { ClickTitleBarButton(sub, QStyle::SC_TitleBarCloseButton); }},
        {"Ctrl+F4", [](MainWindow&, QMdiSubWindow* sub) { QTest::keyClick(sub->widget(), Qt::Key_F4, Qt::ControlModifier); }},
        {"Ctrl+W", [](MainWindow&, QMdiSubWindow* sub) { QTest::keyClick(sub->widget(), Qt::Key_W, Qt::ControlModifier); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.how);
        // All rounds share one fixture, so documents and messages from the round before are
        // cleared and each way of closing is judged alone.
        for (const QString& name : documents())
            QFile::remove(QDir(pdfs.path()).filePath(name));
        ui.messages.clear();
        FigureWindow* figure = open("a.dat");
        ASSERT_NE(figure, nullptr);
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(figure->parentWidget());
        // Checked only after the file has been opened, so the pause can hold up the printing but
        // not the first drawing on the screen.
        window->actions().toolPause->setChecked(true);
        int steps = 0;
        Hooks().draw = [&](platform::Surface& surface) {
            if (surface.kind() != platform::SurfaceKind::Printer)
                return;
            for (int i = 0; i < 3; ++i) {
                ++steps;
                if (i == 0) {
                    // The close is queued before CheckPause() is entered, so it runs from the
                    // event loop while the page is already waiting there. Closing directly here
                    // would come before the wait and test something else.
                    QTimer::singleShot(0, [&] {
                        // The main window has the keyboard again once the
                        // options dialog has gone.
                        QApplication::setActiveWindow(window.get());
                        sub->widget()->setFocus();
                        ASSERT_EQ(QApplication::activeWindow(), window.get());
                        way.close(*window, sub);
                    });
                }
                CheckPause();
                // The close has to end the wait with ErrorNumber 1. If the wait ended without it,
                // the loop would go on and the steps counted below would exceed 1.
                if (ErrorNumber == 1)
                    return;   // this hook leaves the document to the pipeline
            }
        };
        // A pause that nobody ends is stopped after a while: long after
        // the close has run, however busy the machine.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [] { StopDrawing(); });
        guard.start(60000);
        run<OptionDialog>(window->actions().filePrint[1], [&](OptionDialog& dialog) { click(dialog, "Command1(0)"); });
        guard.stop();
        window->actions().toolPause->setChecked(false);
        // The hook refers to locals of this round, such as the step counter and the sub-window, so
        // it must be removed before they go out of scope.
        Hooks().draw = {};
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(window->openFigureCount(), 0);
        EXPECT_TRUE(documents().isEmpty()) << documents().join(", ").toStdString();
        // The streamed text is evaluated only when the check fails, that is when there is at least
        // one message, so front() has something to return.
        EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
        // With the page abandoned, the window must have left the drawing state and gone back to
        // having no figure.
        EXPECT_FALSE(window->actions().buttonStop->isEnabled());
        EXPECT_TRUE(window->actions().fileManage[0]->isEnabled());   // NoFigure
        EXPECT_FALSE(window->actions().fileManage[3]->isEnabled());
    }
}

// Ctrl+F4 and Ctrl+W close the active figure, whichever of its parts has
// the keyboard.
TEST_F(PrintCommand, CtrlF4AndCtrlWCloseTheActiveFigure)
{
    // Each key gets two fresh figures. The first press goes to the picture inside the figure and
    // the second to the figure itself, so both places for the keyboard focus are covered.
    for (const Qt::Key key : {Qt::Key_F4, Qt::Key_W}) {
        FigureWindow* a = open("a.dat");
        FigureWindow* b = open("b.dat");
        ASSERT_EQ(window->activeFigure(), b);
        QTest::keyClick(&b->picMain(), key, Qt::ControlModifier);
        EXPECT_TRUE(b->Closed());
        // Closing b has to make a the active figure, which is the one the second press is meant
        // for.
        EXPECT_EQ(window->activeFigure(), a);
        QTest::keyClick(a, key, Qt::ControlModifier);
        EXPECT_TRUE(a->Closed());
        EXPECT_EQ(window->openFigureCount(), 0);
    }
    EXPECT_TRUE(ui.messages.empty());
}

// The options dialog's "Printer Setup..." shows the printer dialog itself.
TEST_F(PrintCommand, TheOptionsDialogsPrinterSetupIsThePrinterDialog)
{
    FigureWindow* figure = open("a.dat");
    const int draws = Hooks().draws;
    bool shown = false;
    // trigger() does not return until the dialog ends, so the steps are queued beforehand. This
    // one runs in the event loop of the options dialog.
    QTimer::singleShot(0, [&] {
        auto* options = qobject_cast<OptionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        // Queued before the button is clicked, since the click in turn does not return until the
        // printer dialog has closed. The lines after the click therefore already see the new page.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<PrinterForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            shown = true;
            QTest::mouseClick(control<QRadioButton>(*form, "Option1(1)"), Qt::LeftButton);
            click(*form, "Command1(0)");
        });
        click(*options, "Command31(2)");
        // The origin bars run up to the page size in millimetres, so after the change to landscape
        // they must allow 297 across and 210 down.
        EXPECT_EQ(control<QScrollBar>(*options, "HScroll11(0)")->maximum(), 297);
        EXPECT_EQ(control<QScrollBar>(*options, "HScroll11(1)")->maximum(), 210);
        options->reject();
    });
    window->actions().toolOption->trigger();
    // The assertions in the queued steps leave only their own function, so this flag is what shows
    // that the printer dialog really appeared and was answered.
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->currentPrinter().orientation(), 2);
    // Cancelled, the dialog still leaves the figure drawn on the new page.
    EXPECT_EQ(Hooks().draws, draws + 1);
    EXPECT_TRUE(figure->windowTitle().contains(" Landscape")) << figure->windowTitle().toStdString();
    EXPECT_NEAR(figure->picMain().width(), 297 * 56.7, 15);
    // The printer keeps the page whatever the options dialog's end, and so
    // does the screen.
    EXPECT_EQ(ReadIniString("Obj", "Width", "", SettingsFileName()), "297");
    EXPECT_EQ(ReadIniString("Obj", "Height", "", SettingsFileName()), "210");
}

}
