// The floor of the start-up benchmark: the least a Qt program with a
// multiple-document main window does before its first window is painted.
// With --menus it also has what trinel's window shows at start, in Qt's
// plainest form: a menu bar of five menus, a tool bar and a status line.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    if (QApplication::arguments().contains(QStringLiteral("--menus"))) {
        for (const char* menu : {"&File", "&Edit", "&Tool", "&Window", "&Help"})
            window.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("Item"));
        window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Open"));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    }
    window.show();
    return QApplication::exec();
}
