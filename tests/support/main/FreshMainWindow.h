#pragma once
// The start of a test of a module or of the windows: a program of its own
// (its title, no settings file before or after, "&Pause" off), message boxes
// and dialogs answered by the scripted stand-in, and one main window that
// opens data files as a drop on it does.
//
//   using SineModule = FreshMainWindowTest;
//   TEST_F(SineModule, ALineThatIsNoNumberIsAnError)
//   {
//       open("bad.sine", "x\n");
//       EXPECT_EQ(ui.informativeTexts(), std::vector<std::string>{"Error 13: line 1 is not a number"});
//   }
#include "FreshProgram.h"
#include "ScriptedUi.h"

#include "figure/FigureWindow.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"

#include <QMdiSubWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

class FreshMainWindowTest : public ::testing::Test {
protected:
    // The window is loaded, at this size, by the first open() or start().
    explicit FreshMainWindowTest(const char* title = "moduletest", int revision = 1, QSize size = {1000, 800})
        : program(title, revision), size_(size)
    {
    }

    // Loads the main window (reading the settings written so far) and sizes it.
    void start()
    {
        if (started_)
            return;
        started_ = true;
        window.load();
        window.resize(size_);
    }

    // A data file in the test's own folder, with this text; its path.
    std::string dataFile(const std::string& name, const std::string& text) const
    {
        const std::string path = data.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Opens a file as a drop on the main window does: read by the module and
    // drawn. The figure window it showed, or null when the file was refused.
    FigureWindow* openFile(const std::string& path)
    {
        start();
        const int before = window.openFigureCount();
        window.openDroppedFiles({QString::fromStdString(path)});
        return window.openFigureCount() > before ? window.activeFigure() : nullptr;
    }

    // A data file of this text, opened.
    FigureWindow* open(const std::string& name = "f.dat", const std::string& text = "1\n")
    {
        return openFile(dataFile(name, text));
    }

    // The frame of a figure window in the main window's area.
    static QMdiSubWindow* frameOf(FigureWindow& figure) { return qobject_cast<QMdiSubWindow*>(figure.parentWidget()); }

    FreshProgram program;

private:
    struct PauseOff {
        PauseOff() { WriteIni("Tool", "Pause", "0", SettingsFileName()); }
    } pauseOff_;
    QSize size_;
    bool started_ = false;

protected:
    ScriptedUi ui;
    QTemporaryDir data;
    MainWindow window;
};
