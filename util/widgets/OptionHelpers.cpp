/*
 * Converts flags to marks and back, and finds the checked button of a braced group.
 */
#include "util/widgets/OptionHelpers.h"

#include "util/AppError.h"

int SelectedOptionIndex(std::initializer_list<QAbstractButton*> buttons)
{
    // The explicit vector selects the header's template; passing the braced list on would call
    // this same overload again.
    return SelectedOptionIndex(std::vector<QAbstractButton*>(buttons));
}

std::string FlagToMark(const QWidget* /*control*/, std::int16_t n)
{
    switch (n) {
    case 1:
        return "+";
    case 0:
        return {};
    default:
        throw AppError(err::Internal, "FlagToMark: no case for " + std::to_string(n));
    }
}

bool MarkToFlag(const QWidget* /*control*/, const std::string& mark)
{
    if (mark == "+")
        return true;
    if (mark.empty())
        return false;
    throw AppError(err::Internal, "MarkToFlag: no case for \"" + mark + "\"");
}

bool MarkToFlag(const QWidget* control, const QString& mark)
{
    return MarkToFlag(control, mark.toStdString());
}

bool MarkToFlag(const QWidget* control, const char* mark)
{
    // A null mark is read as empty text and so gives false, not an exception.
    return MarkToFlag(control, std::string(mark ? mark : ""));
}
