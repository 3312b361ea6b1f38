#pragma once
// Takes the place of the desktop for the addresses the program opens; with
// refuse set it answers as a desktop without a browser.
#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        platform::SetDesktopOpener([this](const QUrl& url) {
            opened.push_back(url);
            return !refuse;
        });
    }
    ~UrlCatcher() override
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        platform::SetDesktopOpener({});
    }
    std::vector<QUrl> opened;
    bool refuse = false;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};
