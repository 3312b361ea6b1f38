#include "platform/QtUi.h"

#include "util/AppError.h"
#include "util/Application.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>

namespace platform {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QWidget* dialogParent() { return QApplication::activeWindow(); }

// A file nobody may write (no write permission at all, so that it counts
// as read-only for the superuser too), or a new file in a folder the user
// cannot write.
QString readOnlyReason(const QString& path)
{
    const QFileInfo file(path);
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;   // the mode bits
    if (file.exists()) {
        if (!file.isWritable() || !(file.permissions() & anyWrite))
            return QStringLiteral("This file is set to read-only.");
        return {};
    }
    if (!QFileInfo(file.absolutePath()).isWritable())
        return QStringLiteral("The folder is write-protected.");
    return {};
}

// The file dialog with the save checks that Qt's own lacks; a refused
// name keeps the dialog open, as the user expects of these checks.
class CheckedFileDialog : public QFileDialog {
public:
    CheckedFileDialog(QWidget* parent, const QString& title, const FileDialogRequest& request)
        : QFileDialog(parent, title), request_(request)
    {
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave && !files.isEmpty()) {
            const QString& file = files.first();
            if (request_.refuseReadOnly) {
                const QString reason = readOnlyReason(file);
                if (!reason.isEmpty()) {
                    ask(file + "\n" + reason + "\nTry again with a different file name.", QMessageBox::Ok);
                    return;
                }
            }
            if (request_.promptCreate && !QFileInfo::exists(file)
                && ask(file + "\nThis file does not exist.\nDo you want to create it?",
                       QMessageBox::Yes | QMessageBox::No)
                    != QMessageBox::Yes)
                return;
        }
        QFileDialog::accept();
    }

private:
    int ask(const QString& text, QMessageBox::StandardButtons buttons)
    {
        QMessageBox box(buttons == QMessageBox::Ok ? QMessageBox::Warning : QMessageBox::Question,
                        windowTitle(), text, buttons, this);
        box.setTextFormat(Qt::PlainText);
        if (buttons & QMessageBox::No)
            box.setDefaultButton(QMessageBox::No);
        return box.exec();
    }

    FileDialogRequest request_;
};

// "PNG Image (*.png)" gives "png"; a filter of other or several patterns "".
QString SingleSuffixOf(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return {};
    const QStringList patterns = filter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
    if (patterns.size() != 1 || !patterns.first().startsWith(QStringLiteral("*.")))
        return {};
    const QString suffix = patterns.first().mid(2);
    return suffix.contains(u'*') || suffix.contains(u'?') || suffix.contains(u'.') ? QString() : suffix;
}

std::string runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    CheckedFileDialog dialog(dialogParent(), qs(request.title), request);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        // Each choice shows its description alone, as the filter words it.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(filters);
        const int index = request.filterIndex - 1;
        if (index >= 0 && index < filters.size())
            dialog.selectNameFilter(filters[index]);
    }
    if (!request.defaultExt.empty()) {
        dialog.setDefaultSuffix(qs(request.defaultExt));
        // A name typed without an extension takes the chosen type's, where
        // the type has one extension of its own.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
            const QString suffix = SingleSuffixOf(filter);
            dialog.setDefaultSuffix(suffix.isEmpty() ? qs(request.defaultExt) : suffix);
        });
    }
    if (!request.promptOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.empty() && request.fileName.find('*') == std::string::npos)
        dialog.selectFile(qs(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        throw AppError(err::Cancel, "cancelled");
    return dialog.selectedFiles().first().toStdString();
}

}

QStringList QtNameFilters(const std::string& filter)
{
    // Pairs of description and pattern, separated by "|". Qt reads the
    // patterns from the last parentheses, and the dialog hides them, so the
    // description shows as it stands. "*.*" matches every file there, also
    // one without a dot; here that is "*".
    const QStringList parts = qs(filter).split(u'|');
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
        }
        result << parts[i] + " (" + patterns.join(u' ') + ")";
    }
    return result;
}

MsgAnswer QtUi::messageBox(const MessageRequest& request)
{
    QMessageBox box(qtIcon(request.icon), qs(request.title), qs(request.text),
                    QMessageBox::NoButton, dialogParent());
    // Paths and file names are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (!request.informativeText.empty()) {
        box.setInformativeText(qs(request.informativeText));
        // Qt guesses the informative label's format; a reason is plain text.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    if (request.buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(request.defaultAnswer == MsgAnswer::Yes ? QMessageBox::Yes
                                                                     : QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // A message is read with the normal pointer, whatever a long operation set.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    QApplication::restoreOverrideCursor();
    if (request.buttons == MsgButtons::YesNo)
        return answer == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    return MsgAnswer::Ok;
}

std::string QtUi::openFileName(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::string QtUi::saveFileName(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

std::uint32_t QtUi::chooseColor(std::uint32_t initial)
{
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, dialogParent());
    if (!chosen.isValid())
        throw AppError(err::Cancel, "cancelled");
    return std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8)
        | (std::uint32_t(chosen.blue()) << 16);
}

FontChoice QtUi::chooseFont(const FontChoice& initial)
{
    QFont start(qs(initial.name));
    start.setPointSizeF(initial.size > 0 ? initial.size : 9);
    start.setBold(initial.bold);
    start.setItalic(initial.italic);
    start.setStrikeOut(initial.strikethru);
    start.setUnderline(initial.underline);
    // The dialog lists installed faces and their own styles only: a face
    // drawn through its substitute ("ＭＳ Ｐゴシック" as IPAPGothic) is
    // preselected as the face drawn, and whatever the dialog shows as it
    // opens and the user leaves as it is keeps its stored value.
    start.setFamily(QFontInfo(start).family());
    QFontDialog dialog(start, dialogParent());
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        throw AppError(err::Cancel, "cancelled");
    const QFont font = dialog.selectedFont();
    FontChoice choice = initial;
    if (font.family().compare(shown.family(), Qt::CaseInsensitive) != 0)
        choice.name = font.family().toStdString();
    if (font.pointSizeF() != shown.pointSizeF())
        choice.size = font.pointSizeF();
    if (font.bold() != shown.bold())
        choice.bold = font.bold();
    if (font.italic() != shown.italic())
        choice.italic = font.italic();
    if (font.strikeOut() != shown.strikeOut())
        choice.strikethru = font.strikeOut();
    if (font.underline() != shown.underline())
        choice.underline = font.underline();
    return choice;
}

void QtUi::setPointer(Pointer pointer)
{
    if (pointer == pointer_)
        return;
    if (pointer_ != Pointer::Default)
        QApplication::restoreOverrideCursor();
    pointer_ = pointer;
    switch (pointer) {
    case Pointer::Default: break;
    case Pointer::ArrowHourglass: QApplication::setOverrideCursor(Qt::BusyCursor); break;
    case Pointer::Cross: QApplication::setOverrideCursor(Qt::CrossCursor); break;
    case Pointer::SizeAll: QApplication::setOverrideCursor(Qt::SizeAllCursor); break;
    }
}

Pointer QtUi::pointer() const { return pointer_; }

void QtUi::beep() { QApplication::beep(); }

}
