#pragma once
// Help: the program's HTML help page, opened in the user's browser at the
// anchor that a keyword names.
#include <QUrl>

#include <functional>
#include <string>

class QWidget;

// file:///…/help.html#keyword; no anchor for an empty keyword. A relative
// path is taken from the working folder.
QUrl HelpKeywordUrl(const std::string& helpFile, const std::string& keyword);

// Opens Application().helpFile at the keyword; the calling dialog stays
// open. When the file is missing or cannot be opened, notice shows "Help is
// not available now." (a message box with the application title, owned by
// owner, when no notice is given). open defaults to the desktop's browser.
void ShowHelpKeyword(QWidget* owner, const std::string& keyword,
                     const std::function<void(const std::string&)>& notice = {},
                     const std::function<bool(const QUrl&)>& open = {});
