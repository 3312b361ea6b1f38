#include "figure/FigureWindow.h"

#include "platform/PictureBox.h"

#include <QCloseEvent>

FigureWindow::FigureWindow(QWidget* parent)
    : QWidget(parent), picMain_(new platform::PictureBox(this))
{
    setObjectName("frmFigure");
    picMain_->setObjectName("picMain");
    picMain_->move(0, 0);
}

void FigureWindow::closeEvent(QCloseEvent* event)
{
    closed_ = true;
    event->accept();
    emit unloaded(this);
}
