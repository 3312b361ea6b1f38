#include "platform/ExtensionIcons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace platform {

namespace {

const QString Folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

QIcon FromFiles(std::initializer_list<const char*> names)
{
    QIcon icon;
    for (const char* name : names) {
        // Told the format and not to look for another, the reader takes
        // Qt's own PNG reader; it would otherwise ask every plugin too.
        QImageReader reader(Folder + QLatin1String(name), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}

QIcon ExtensionIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // The direction as Qt's common style takes it.
    const bool rtl = (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    QIcon own;
    if (icon == SP_ToolBarHorizontalExtensionButton)
        own = rtl ? FromFiles({"toolbar-ext-h-rtl-8.png", "toolbar-ext-h-rtl-16.png", "toolbar-ext-h-rtl-32.png"})
                  : FromFiles({"toolbar-ext-h-8.png", "toolbar-ext-h-16.png", "toolbar-ext-h-32.png"});
    else if (icon == SP_ToolBarVerticalExtensionButton)
        own = FromFiles({"toolbar-ext-v-5.png", "toolbar-ext-v-10.png", "toolbar-ext-v-20.png"});
    // Files this Qt does not have: Qt's own way.
    return own.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : own;
}

void UseExtensionIconStyle()
{
    // Only Qt's own styles take the arrows from those files; a desktop's
    // style keeps its own.
    const QString name = QApplication::style()->name().toLower();
    if (name == QLatin1String("fusion") || name == QLatin1String("windows"))
        QApplication::setStyle(new ExtensionIconStyle(name));
}

}
