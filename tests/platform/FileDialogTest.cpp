// The real file dialogs, worked through their widgets while they run.
#include "platform/QtUi.h"
#include "util/AppError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const Filter = "Input Files (*.dat)|*.dat|All Files (*.*)|*.*|";

// Runs each step, in turn, once the modal widget it expects is up. A step
// may open another modal widget, whose event loop runs the next one.
class ModalSteps : public QObject {
public:
    void then(std::function<void(QWidget*)> step) { steps_.push_back(std::move(step)); }
    void start()
    {
        poll();
        // Whatever is still open after a while is closed, so that no test
        // hangs: after the steps' own waits, whose bound is a minute.
        QTimer::singleShot(120000, this, [] {
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }

private:
    void poll()
    {
        if (steps_.empty())
            return;
        QTimer::singleShot(20, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last_) {
                poll();
                return;
            }
            last_ = modal;
            auto step = std::move(steps_.front());
            steps_.erase(steps_.begin());
            poll();
            step(modal);
        });
    }

    std::vector<std::function<void(QWidget*)>> steps_;
    QWidget* last_ = nullptr;
};

class FileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString make(const QString& name)
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("1\n");
        return file.fileName();
    }
    static platform::FileDialogRequest request(const char* title)
    {
        platform::FileDialogRequest r;
        r.title = title;
        r.defaultExt = "dat";
        r.filter = Filter;
        return r;
    }
    // Answers a message box, recording what it said.
    static void answer(QWidget* widget, QMessageBox::StandardButton button, std::vector<std::string>& said)
    {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr) << widget->metaObject()->className();
        said.push_back(box->text().toStdString());
        ASSERT_NE(box->button(button), nullptr) << box->text().toStdString() << " buttons " << std::hex << int(box->standardButtons());
        box->button(button)->click();
    }
    static void typeAndAccept(QWidget* dialog, const QString& name)
    {
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        // Into the name box, as the user clicks there to type.
        QApplication::setActiveWindow(dialog);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTemporaryDir folder;
    QString previous;
    platform::QtUi ui;
};

TEST_F(FileDialog, EachFilterShowsItsDescriptionOnceAndAllFilesMatchesEveryFile)
{
    make("mesh.dat");
    make("README");
    std::vector<std::string> choices;
    int listedWithDat = -1, listedWithAll = -1;
    ModalSteps steps;
    steps.then([&](QWidget* dialog) {
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        auto* list = dialog->findChild<QListView*>("listView");
        ASSERT_TRUE(types && list);
        for (int i = 0; i < types->count(); ++i)
            choices.push_back(types->itemText(i).toStdString());
        auto shown = [list] { return list->model()->rowCount(list->rootIndex()); };
        // The list fills from the file system model's own thread, late on a
        // busy machine.
        (void)QTest::qWaitFor([&] { return shown() >= 1; }, 60000);
        listedWithDat = shown();
        types->setCurrentIndex(1);
        emit types->activated(1);
        (void)QTest::qWaitFor([&] { return shown() >= 2; }, 60000);
        listedWithAll = shown();
        static_cast<QDialog*>(dialog)->reject();
    });
    steps.start();
    try {
        ui.openFileName(request("Open"));
    } catch (const AppError&) {
    }
    EXPECT_EQ(choices, (std::vector<std::string>{"Input Files (*.dat)", "All Files (*.*)"}));
    EXPECT_EQ(listedWithDat, 1);
    EXPECT_EQ(listedWithAll, 2);   // README has no dot
}

TEST_F(FileDialog, SaveAsRefusesAReadOnlyFileAndAsksBeforeCreatingOne)
{
    const QString locked = make("locked.dat");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    auto save = request("Save As");
    save.fileName = make("figure.dat").toStdString();   // the figure's own file: its folder
    save.promptOverwrite = true;
    save.promptCreate = true;
    save.refuseReadOnly = true;

    std::vector<std::string> said;
    ModalSteps steps;
    steps.then([&](QWidget* dialog) { typeAndAccept(dialog, "locked.dat"); });
    // The refusal comes first; the dialog stays.
    steps.then([&](QWidget* box) { answer(box, QMessageBox::Ok, said); });
    steps.then([&](QWidget* dialog) { typeAndAccept(dialog, "new.dat"); });
    // Not yet: No goes back to the dialog.
    steps.then([&](QWidget* box) { answer(box, QMessageBox::No, said); });
    steps.then([&](QWidget* dialog) { typeAndAccept(dialog, "new.dat"); });
    steps.then([&](QWidget* box) { answer(box, QMessageBox::Yes, said); });
    steps.start();
    std::string chosen;
    try {
        chosen = ui.saveFileName(save);
    } catch (const AppError&) {
    }
    EXPECT_EQ(chosen, folder.filePath("new.dat").toStdString());
    const std::string create = folder.filePath("new.dat").toStdString() + "\nThis file does not exist.\nDo you want to create it?";
    EXPECT_EQ(said, (std::vector<std::string>{
                        locked.toStdString() + "\nThis file is set to read-only.\nTry again with a different file name.",
                        create, create}));
    EXPECT_FALSE(QFile::exists(folder.filePath("new.dat")));   // the dialog only chooses
}

}
