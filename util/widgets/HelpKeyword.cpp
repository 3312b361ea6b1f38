/*
 * Builds a local file URL for the help page and tries to open it, falling back to a notice. A
 * missing file and a failed open both leave shown false, so they end in the same message.
 */
#include "util/widgets/HelpKeyword.h"

#include "util/Application.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>

QUrl HelpKeywordUrl(const std::string& helpFile, const std::string& keyword)
{
    // The path is converted before the fragment is set, so a # in a file name stays part of the
    // path.
    QUrl url = QUrl::fromLocalFile(QFileInfo(QString::fromStdString(helpFile)).absoluteFilePath());
    if (!keyword.empty())
        url.setFragment(QString::fromStdString(keyword));
    return url;
}

void ShowHelpKeyword(QWidget* owner, const std::string& keyword,
                     const std::function<void(const std::string&)>& notice,
                     const std::function<bool(const QUrl&)>& open)
{
    const std::string& file = Application().helpFile;
    bool shown = false;
    // isFile also turns down a folder, so only an existing file reaches the opener.
    if (!file.empty() && QFileInfo(QString::fromStdString(file)).isFile()) {
        const QUrl url = HelpKeywordUrl(file, keyword);
        shown = open ? open(url) : QDesktopServices::openUrl(url);
    }
    if (shown)
        return;
    const std::string text = "Help is not available now.";
    if (notice)
        notice(text);
    else
        QMessageBox::information(owner, QString::fromStdString(Application().title),
                                 QString::fromStdString(text));
}
