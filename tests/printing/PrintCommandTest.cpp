// File > Print on the real main window with trinel's mesh module, printing
// through the private CUPS queue (or the built-in PDF printer where there is
// none): the figures chosen in the options dialog arrive one document each,
// in the list's order, each with its grid, axes and mesh where drawn.
#include "FreshProgram.h"
#include "ModalScript.h"
#include "PrintTarget.h"
#include "ScriptedUi.h"

#include "dialogs/OptionDialog.h"
#include "platform/PrinterSurface.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>

namespace {

// Meshes in twips at the default zoom of one twip per unit.
const char* const Square = "4\n1 0 0\n2 2880 0\n3 2880 2880\n4 0 2880\n2\n1 1 2 3\n2 1 3 4\n";
const char* const Wedge = "3\n1 0 0\n2 5760 0\n3 0 2880\n1\n1 1 2 3\n";

bool Ink(QRgb p)
{
    return qGray(p) < 128;
}
// Anything but the paper's white: the light grey grid too.
bool Marked(QRgb p)
{
    return qRed(p) < 250 || qGreen(p) < 250 || qBlue(p) < 250;
}
bool Near(const QImage& page, QPoint at, bool (*test)(QRgb))
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (page.rect().contains(p) && test(page.pixel(p)))
                return true;
        }
    }
    return false;
}
int InkIn(const QImage& page, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Ink(page.pixel(x, y));
    return count;
}

class PrintCommand : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override
    {
        if (const std::string why = PrintTarget::unavailable(GetParam()); !why.empty())
            GTEST_SKIP() << why;
        target.emplace(GetParam());
        WriteIni("Tool", "Pause", "0", SettingsFileName());
        for (const char* key : {"DisplayGridX", "DisplayGridY"})
            WriteIni("Obj", key, "1", SettingsFileName());
        for (const char* key : {"GridX", "GridY"})
            WriteIni("Obj", key, "100", SettingsFileName());   // 5 points, the dialog's largest
        window.emplace();
        window->load();
        platform::PrinterSurface& printer = window->currentPrinter();
        printer.selectPrinter(target->printer());
        printer.setPdfOutputFolder(target->outputFolder().toStdString());
        printer.setPaperSize(9);     // A4
        printer.setOrientation(2);   // landscape
        // Opened in this order, listed by path: a, b, c.
        for (const auto& [name, mesh] : {std::pair{"c.dat", Wedge}, {"a.dat", Square}, {"b.dat", Square}}) {
            const std::string path = data.filePath(name).toStdString();
            std::ofstream(path) << mesh;
            window->openDroppedFiles({QString::fromStdString(path)});
        }
        ASSERT_EQ(window->openFigureCount(), 3);
    }

    // File > Print, with the pages a and c checked in the dialog's list.
    void printAAndC()
    {
        TriggerWithModal<OptionDialog>(window->actions().filePrint[1], [](OptionDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Print");
            auto* list = dialog.findChild<QListWidget*>("List31");
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->count(), 3);
            list->setFocus();
            for (int row : {0, 1, 2}) {   // b, the active figure, comes checked
                list->setCurrentRow(row);
                QTest::keyClick(list, Qt::Key_Space);
            }
            QTest::mouseClick(dialog.findChild<QPushButton*>("Command1(0)"), Qt::LeftButton);
        });
    }

    std::string path(const char* name) const { return data.filePath(name).toStdString(); }

    FreshProgram program{"printcommand"};
    ScriptedUi ui;
    QTemporaryDir data;
    std::optional<PrintTarget> target;
    std::optional<MainWindow> window;
};

// The page drawn at 144 dpi, checked at places given in points: the origin
// 30 mm (85 points) from the left and bottom edges of the A4 landscape page,
// a grid line every 5 points from it, the meshes as drawn above.
void ExpectFigure(const QImage& page, bool square)
{
    ASSERT_FALSE(page.isNull());
    ASSERT_NEAR(page.width(), 2 * 842, 3);
    ASSERT_NEAR(page.height(), 2 * 595, 3);
    const double x0 = 85.04, y0 = 595 - 85.04;
    const auto at = [](double x, double y) { return QPoint(int(2 * x), int(2 * y)); };
    // Away from the other family's lines: x0 + 5 k + 2.5 and y0 - 5 k - 2.5.
    const double x = x0 + 123 * 5 + 2.5, y = y0 - 81 * 5 - 2.5;
    EXPECT_TRUE(Near(page, at(x0, y), Ink)) << "vertical axis";
    EXPECT_TRUE(Near(page, at(x, y0), Ink)) << "horizontal axis";
    EXPECT_TRUE(Near(page, at(x0 + 30 * 5, y), Marked)) << "vertical grid line";
    EXPECT_TRUE(Near(page, at(x, y0 - 30 * 5), Marked)) << "horizontal grid line";
    EXPECT_FALSE(Near(page, at(x0 + 30 * 5 + 2.5, y), Marked)) << "between grid lines";
    EXPECT_FALSE(Near(page, at(x, y0 - 30 * 5 - 2.5), Marked)) << "between grid lines";
    // Element 1's number right of and below its centroid (1920, 960), in both meshes.
    EXPECT_GT(InkIn(page, QRect(at(x0 + 96, y0 - 48), at(x0 + 116, y0 - 36))), 6) << "element number";
    // The square's diagonal at (720, 720), the wedge's long edge at (3960, 900).
    EXPECT_EQ(Near(page, at(x0 + 36, y0 - 36), Ink), square) << "the square's diagonal";
    EXPECT_EQ(Near(page, at(x0 + 198, y0 - 45), Ink), !square) << "the wedge's long edge";
}

TEST_P(PrintCommand, TheChosenFiguresArriveOneDocumentEachInTheListsOrder)
{
    printAAndC();
    const std::vector<Document> documents = target->waitForDocuments(2);
    ASSERT_EQ(documents.size(), 2u);
    if (GetParam() == Target::Queue) {
        EXPECT_EQ(documents[0].title, "a.dat");   // the jobs' order
        EXPECT_EQ(documents[1].title, "c.dat");
    } else {
        EXPECT_EQ((std::set{documents[0].title, documents[1].title}), (std::set<QString>{"a.dat", "c.dat"}));
    }
    for (const Document& document : documents) {
        SCOPED_TRACE(document.file.toStdString());
        EXPECT_EQ(document.pages, 1);
        ExpectFigure(DrawnPage(document, {842, 595}, 144), document.title == "a.dat");
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(window->currentPrinter().docName(), "");
}

TEST_P(PrintCommand, StopDuringTheFirstPagePrintsOnlyTheSecond)
{
    // Tool > Pause holds the drawing after each element: at the first hold
    // of page a the user unchecks it and presses Stop.
    window->actions().toolPause->trigger();
    ASSERT_TRUE(window->actions().toolPause->isChecked());
    bool stopped = false;
    std::string stoppedDuring;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (stopped || !window->actions().buttonStop->isEnabled())
            return;
        stopped = true;
        stoppedDuring = window->currentPrinter().documentOpen() ? window->currentPrinter().docName() : "";
        window->actions().toolPause->trigger();
        window->actions().buttonStop->trigger();
    });
    poll.start(5);
    printAAndC();
    poll.stop();
    EXPECT_EQ(stoppedDuring, "a.dat");

    const std::vector<Document> documents = target->waitForDocuments(1);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].title, "c.dat");
    ExpectFigure(DrawnPage(documents[0], {842, 595}, 144), false);
    EXPECT_EQ(target->jobsSinceStart(), GetParam() == Target::Queue ? 1 : 0);
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(On, PrintCommand, ::testing::Values(Target::Queue, Target::BuiltIn),
                         [](const auto& info) { return TargetName(info.param); });

}
