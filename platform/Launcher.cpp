#include "platform/Launcher.h"

#include "platform/Guard.h"
#include "platform/Ui.h"
#include "util/Application.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
std::function<void()>& programEnd()
{
    static std::function<void()> end;
    return end;
}
}

namespace {

std::function<bool(const QUrl&)>& desktopOpener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

void sayNotOpened(const QUrl& url, const std::string& text)
{
    Guarded([&] {
        MessageRequest request;
        request.text = text;
        request.title = Application().title;
        const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString();
        request.informativeText = "The desktop has no program that could open " + target.toStdString() + ".";
        ui().messageBox(request);
    });
}

}

void OpenWithShell(const std::string& fileOrAddress, const std::string& failureText)
{
    OpenWithShell(QUrl::fromUserInput(QString::fromStdString(fileOrAddress)), failureText);
}

void OpenWithShell(const QUrl& url, const std::string& failureText)
{
    if (desktopOpener()) {
        if (!desktopOpener()(url))
            sayNotOpened(url, failureText);
        return;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            sayNotOpened(url, failureText);
        return;
    }
    // Qt starts xdg-open detached and never learns its answer; its exit
    // code tells whether anything could open the address. It belongs to no
    // object, so that a browser it becomes runs on after the program ends.
    auto* process = new QProcess;
    // The null device takes the place of Qt's pipes, whose reading end would vanish under a
    // browser that outlives this program.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The captures are copies, since this runs after OpenWithShell has returned.
    QObject::connect(process, &QProcess::finished, [process, url, failureText](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            sayNotOpened(url, failureText);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, [process, url, failureText](QProcess::ProcessError error) {
        // A process that fails to start never emits finished, so it is reported and deleted here.
        // A crash emits both signals and is left to the handler above, or the notice would show
        // twice.
        if (error != QProcess::FailedToStart)
            return;
        sayNotOpened(url, failureText);
        process->deleteLater();
    });
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
}

void SetDesktopOpener(std::function<bool(const QUrl&)> opener) { desktopOpener() = std::move(opener); }

bool StartProgram(const std::string& path)
{
    // The program alone, without a shell: the path names it and nothing else.
    return !path.empty() && QProcess::startDetached(QString::fromStdString(path), {});
}

void EndProgramNow()
{
    if (programEnd()) {
        programEnd()();
        return;
    }
    // _Exit runs no atexit handlers or static destructors and need not flush C streams, so
    // buffered output goes out first.
    std::fflush(nullptr);
    std::_Exit(0);
}

void SetProgramEnd(std::function<void()> end) { programEnd() = std::move(end); }

}
