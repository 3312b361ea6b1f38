#pragma once
// The arrows of Qt's menu bar and tool bar extension buttons, from the very
// files Qt's own styles take them from, read as the PNG files they are. Qt
// reads them without naming their format, and its image reader then loads
// every image format plugin (GIF, ICO, JPEG, and SVG with the SVG module) to
// ask which one reads them, in the menu bar's constructor, before the first
// window shows; told the format and not to look further, it needs none of
// them.
#include <QProxyStyle>

namespace platform {

class ExtensionIconStyle : public QProxyStyle {
public:
    // A style of the key's kind (the application's own, as QStyle::name()
    // gives it) with these icons.
    explicit ExtensionIconStyle(const QString& key) : QProxyStyle(key) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Sets the application's style, where it is one of Qt's own, to its own
// kind with these icons.
void UseExtensionIconStyle();

}
