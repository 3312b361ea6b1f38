#pragma once
// Option button groups and flag marks.
#include <QAbstractButton>
#include <QList>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

class QWidget;

// The index of the first button of the group, from 0 upwards, that is
// checked; -1 when none is. The group is a vector, a QList or a braced list
// of option buttons (QRadioButton or any QAbstractButton).
int SelectedOptionIndex(std::initializer_list<QAbstractButton*> buttons);

template <class Button>
    requires std::is_base_of_v<QAbstractButton, Button>
int SelectedOptionIndex(const std::vector<Button*>& buttons)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] && buttons[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

template <class Button>
    requires std::is_base_of_v<QAbstractButton, Button>
int SelectedOptionIndex(const QList<Button*>& buttons)
{
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (buttons[i] && buttons[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

// "+" for 1, an empty text for 0; any other n raises AppError(err::Internal)
// (51). The control is not used.
std::string FlagToMark(const QWidget* control, std::int16_t n);

// true for "+", false for an empty text; any other text raises
// AppError(err::Internal) (51). The control is not used.
bool MarkToFlag(const QWidget* control, const std::string& mark);
bool MarkToFlag(const QWidget* control, const QString& mark);
bool MarkToFlag(const QWidget* control, const char* mark);
