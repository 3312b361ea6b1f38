#pragma once
// Takes the place of the desktop's handler of file URLs, so that a test sees
// what the help command would open.
#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }

    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};
