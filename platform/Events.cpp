/*
 * Runs pending Qt events mid-step, and does nothing without an application object.
 */
#include "platform/Events.h"

#include <QCoreApplication>

namespace platform {

void ServeWindowEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}
