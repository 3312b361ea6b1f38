#include "util/widgets/ComboHelpers.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {
std::int16_t pendingCaret = 0;
}

std::int16_t AutoCompletePendingCaret() { return pendingCaret; }

void AutoCompleteCombo(QComboBox* combo)
{
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return;

    // 1. The caret, or the pending one of the outer run.
    int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (pendingCaret != 0) {
        caret = pendingCaret;
        edit->setCursorPosition(std::min<int>(caret, edit->text().size()));
    }

    // 2. The typed prefix.
    const QString prefix = edit->text().left(caret);

    // 3. The first entry that begins with it, letter case ignored.
    const int found = prefix.isEmpty() ? -1 : combo->findText(prefix, Qt::MatchStartsWith);
    if (found != -1 || combo->currentIndex() != -1)
        combo->setCurrentIndex(found);

    // 4. No entry: the text goes back to the prefix (the nested run takes the
    //    pending caret).
    if (combo->currentIndex() == -1) {
        pendingCaret = static_cast<std::int16_t>(std::min<qsizetype>(prefix.size(), 32767));
        combo->setEditText(prefix);
    }

    // 5. The completed tail is selected.
    const int start = std::clamp<int>(caret, 0, edit->text().size());
    edit->setSelection(start, edit->text().size());

    // 6.
    pendingCaret = 0;
}
