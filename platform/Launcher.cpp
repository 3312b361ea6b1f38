#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QProcess>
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

void OpenWithShell(const std::string& fileOrAddress)
{
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(fileOrAddress)));
}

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
    std::fflush(nullptr);
    std::_Exit(0);
}

void SetProgramEnd(std::function<void()> end) { programEnd() = std::move(end); }

}
