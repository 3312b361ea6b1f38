#include "platform/ProgramIcon.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QIcon ProgramIcon()
{
    QIcon icon;
    const QDir builtIn(QStringLiteral(":/icons"));
    for (const QString& file : builtIn.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const int size = file.section(u'.', 0, 0).toInt();
        icon.addFile(builtIn.filePath(file), QSize(size, size));
    }
    if (icon.isNull())
        icon = QIcon::fromTheme(QCoreApplication::applicationName());
    return icon;
}

}
