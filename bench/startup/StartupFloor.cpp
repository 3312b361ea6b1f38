// The floor of the start-up benchmark: the least a Qt program with a
// multiple-document main window does before its first window is painted.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.show();
    return QApplication::exec();
}
