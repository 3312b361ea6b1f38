// list, combo, text box, option and text line helpers, on real
// widgets under the offscreen platform.
#include "util/widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "ErrorOf.h"

#include <memory>

namespace {

QStringList texts(const QListWidget& list)
{
    QStringList result;
    for (int i = 0; i < list.count(); ++i)
        result << list.item(i)->text();
    return result;
}

TEST(SelectListItem, Table)
{
    struct Row {
        QStringList entries;
        std::string value;
        int expected;
    };
    const Row rows[] = {
        {{"a", "b", "c"}, "b", 1},
        {{"x", "y", "x"}, "x", 0},    // the first of two
        {{"ab", "AB"}, "AB", 1},      // exact, letter case included
        {{"a", "b"}, "B", -1},
        {{}, "a", -1},                // an empty list
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        QListWidget list;
        list.addItems(r.entries);
        int clicks = 0;
        QObject::connect(&list, &QListWidget::currentRowChanged, [&](int) { ++clicks; });
        // The last entry is made current first, so that choosing another one is a real change and
        // a result of -1 proves that the old selection was cleared.
        if (!r.entries.isEmpty())
            list.setCurrentRow(r.entries.size() - 1);
        // Filling the list and setting the row above may already have raised the signal, and those
        // calls must not count.
        clicks = 0;
        EXPECT_EQ(SelectListItem(&list, r.value), r.expected);
        EXPECT_EQ(list.currentRow(), r.expected);
        // Qt raises the signal only when the current row changes. For {"ab", "AB"} the wanted
        // entry is the last one and already current, so no click can be expected there.
        if (r.expected >= 0 && r.expected != r.entries.size() - 1) {
            EXPECT_EQ(clicks, 1);   // selecting raises the control's selection signal
        }

        QComboBox combo;
        combo.addItems(r.entries);
        // Adding entries to an empty combo box makes the first one current, so an index of -1 here
        // also shows that the selection was cleared.
        EXPECT_EQ(SelectListItem(&combo, r.value), r.expected);
        EXPECT_EQ(combo.currentIndex(), r.expected);
    }
    QListWidget list;
    list.addItems({"a", "b"});
    // The value can be given as a standard string or as a QString, and both forms must find the
    // same entries.
    EXPECT_EQ(SelectListItem(&list, "b"), 1);
    EXPECT_EQ(SelectListItem(&list, QStringLiteral("a")), 0);
}

TEST(RemoveSelectedItems, Table)
{
    struct Row {
        std::vector<int> selected;
        QStringList expected;
    };
    // Rows 1 and 2 are neighbours on purpose. Removing row 1 moves "e2" up into its place, so a
    // routine that went forward with the old row numbers would remove the wrong entries.
    const Row rows[] = {
        {{1, 2, 5}, {"e0", "e3", "e4", "e6"}},
        {{}, {"e0", "e1", "e2", "e3", "e4", "e5", "e6"}},
        {{0, 1, 2, 3, 4, 5, 6}, {}},
        {{6}, {"e0", "e1", "e2", "e3", "e4", "e5"}},
    };
    for (const auto& r : rows) {
        QListWidget list;
        // In the default single selection mode, selecting an item would deselect the one before
        // it, and the rows with several items could not be set up.
        list.setSelectionMode(QAbstractItemView::MultiSelection);
        for (int i = 0; i < 7; ++i)
            list.addItem(QStringLiteral("e%1").arg(i));
        for (int i : r.selected)
            list.item(i)->setSelected(true);
        RemoveSelectedItems(&list);
        EXPECT_EQ(texts(list), r.expected);
        EXPECT_TRUE(list.selectedItems().isEmpty());
    }
}

// A combo box wired as intended: the change event calls the routine.
struct AutoCombo {
    AutoCombo()
    {
        combo.setEditable(true);
        combo.setCompleter(nullptr);   // Qt's own completion would do the same job
        combo.addItems({"Apple", "Apricot", "Banana"});
        // Adding the entries made "Apple" current. This clears it, and it comes before the
        // connection so that it does not count as a change.
        combo.setCurrentIndex(-1);
        // AutoCompleteCombo itself changes the text, so this handler is entered again from inside
        // its own call. The counter turns an endless chain into a failed check instead of a stack
        // overflow.
        QObject::connect(&combo, &QComboBox::editTextChanged, [this] {
            ++changes;
            EXPECT_LT(changes, 20);   // no runaway re-entry
            if (changes < 20)
                AutoCompleteCombo(&combo);
        });
    }
    // Types the text as the user would: the text changes, the caret is after it.
    void type(const QString& text)
    {
        combo.lineEdit()->setText(text);   // raises the change event
    }
    QComboBox combo;
    int changes = 0;
};

TEST(AutoCompleteCombo, Table)
{
    struct Row {
        QString typed, text, selected;
        int index, caretOrSelectionStart;
    };
    // An entry matches if it begins with the typed text, whatever the letter case, and the first
    // match wins: "a" finds "Apple" before "Apricot". The text becomes the entry as it is spelled
    // in the list, and the added part is selected: "apr" gives "Apricot" with "icot" selected from
    // position 3. A complete match such as "BANANA" leaves nothing to select, and an empty text
    // matches nothing.
    const Row rows[] = {
        {"apr", "Apricot", "icot", 1, 3},
        {"Ax", "Ax", "", -1, 2},
        {"a", "Apple", "pple", 0, 1},
        {"BANANA", "Banana", "", 2, 6},
        {"Apricots", "Apricots", "", -1, 8},
        {"", "", "", -1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed.toStdString());
        AutoCombo c;
        c.type(r.typed);
        QLineEdit* edit = c.combo.lineEdit();
        EXPECT_EQ(c.combo.currentText(), r.text);
        EXPECT_EQ(edit->text(), r.text);
        EXPECT_EQ(c.combo.currentIndex(), r.index);
        EXPECT_EQ(edit->selectedText(), r.selected);
        // selectionStart() returns -1 when nothing is selected, so the caret position is compared
        // in that case.
        if (edit->hasSelectedText()) {
            EXPECT_EQ(edit->selectionStart(), r.caretOrSelectionStart);
        } else {
            EXPECT_EQ(edit->cursorPosition(), r.caretOrSelectionStart);
        }
        // This value is not tied to one combo box. If it stayed set, it could reach into the next
        // use of the routine on another control.
        EXPECT_EQ(AutoCompletePendingCaret(), 0);
    }
}

TEST(AutoCompleteCombo, TypedKeyByKey)
{
    struct Row {
        QString keys, text, selected;
        int index;
        bool qtCompleter;
    };
    // The rows with qtCompleter keep Qt's own completion active as well. The result has to be the
    // same with both at work.
    const Row rows[] = {
        {"apr", "Apricot", "icot", 1, false}, {"Ax", "Ax", "", -1, false},
        {"b", "Banana", "anana", 2, false},   {"apr", "Apricot", "icot", 1, true},
        {"Ax", "Ax", "", -1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.keys.toStdString());
        QComboBox combo;
        combo.setEditable(true);
        if (!r.qtCompleter)
            combo.setCompleter(nullptr);
        combo.addItems({"Apple", "Apricot", "Banana"});
        // The line edit shows "Apple" after the entries were added. It is emptied before the
        // signal is connected, so the typing starts with no text and no counted change.
        combo.setEditText("");
        int changes = 0;
        QObject::connect(&combo, &QComboBox::editTextChanged, [&] {
            // The handler stops calling the routine at 50 changes, so that a runaway chain ends
            // and is reported by the check below.
            if (++changes < 50)
                AutoCompleteCombo(&combo);
        });
        for (QChar ch : r.keys) {
            // The line edit inserts the text of the event, so the key code can stay 0. After "a"
            // the box holds "Apple" with "pple" selected. The key "p" replaces that selection and
            // leaves "Ap", from which the next completion starts.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(combo.lineEdit(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(combo.lineEdit(), &release);
        }
        EXPECT_LT(changes, 50);
        EXPECT_EQ(combo.lineEdit()->text(), r.text);
        EXPECT_EQ(combo.lineEdit()->selectedText(), r.selected);
        EXPECT_EQ(combo.currentIndex(), r.index);
        if (r.selected.isEmpty()) {
            EXPECT_EQ(combo.lineEdit()->cursorPosition(), r.text.size());
        } else {
            // The selection must begin right after the typed letters, otherwise the next key would
            // overwrite one of them or leave part of the completion behind.
            EXPECT_EQ(combo.lineEdit()->selectionStart(), r.keys.size());
        }
    }
}

TEST(AutoCompleteCombo, DirectCallsAndEntrySelectedBefore)
{
    // Called directly, without the change event wired.
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"Apple", "Apricot"});
    ASSERT_EQ(combo.currentIndex(), 0);   // an entry selected before the typing
    {
        // With its signals blocked, the line edit does not report the new text, so nothing but the
        // direct call below can react to it.
        QSignalBlocker block(combo.lineEdit());
        combo.lineEdit()->setText("Ax");
        combo.lineEdit()->setCursorPosition(2);
    }
    AutoCompleteCombo(&combo);
    EXPECT_EQ(combo.lineEdit()->text(), "Ax");
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 2);
    // Qt replaces the text of an editable combo box when its current entry changes. The routine
    // drops "Apple" here, and yet the typed "Ax" and the caret must survive that.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(AutoCompletePendingCaret(), 0);

    {
        QSignalBlocker block(combo.lineEdit());
        combo.lineEdit()->setText("apr");
        combo.lineEdit()->setCursorPosition(3);
    }
    AutoCompleteCombo(&combo);
    EXPECT_EQ(combo.lineEdit()->text(), "Apricot");
    EXPECT_EQ(combo.lineEdit()->selectedText(), "icot");
    EXPECT_EQ(combo.currentIndex(), 1);

    // The same with the change event wired and an entry selected before.
    AutoCombo c;
    // This raises the change event itself, so the routine has already run once on "Apple" before
    // the typing begins.
    c.combo.setCurrentIndex(0);
    c.type("Ax");
    EXPECT_EQ(c.combo.lineEdit()->text(), "Ax");
    EXPECT_EQ(c.combo.currentIndex(), -1);
    EXPECT_EQ(c.combo.lineEdit()->cursorPosition(), 2);
}

TEST(LimitTextLength, Table)
{
    QComboBox editable;
    editable.setEditable(true);
    LimitTextLength(&editable, 5);
    EXPECT_EQ(editable.lineEdit()->maxLength(), 5);
    editable.lineEdit()->setText("1234567");
    EXPECT_EQ(editable.lineEdit()->text(), "12345");

    QLineEdit edit;
    LimitTextLength(&edit, 3);
    EXPECT_EQ(edit.maxLength(), 3);
    // The limit of 3 set before has to be lifted again. 32767 is the maximum length a QLineEdit
    // starts with.
    LimitTextLength(&edit, 0);   // 0: no limit
    EXPECT_EQ(edit.maxLength(), 32767);

    // QPlainTextEdit has no maximum length of its own, so the limit has to be applied when its
    // text changes. It holds for text set by the program too.
    QPlainTextEdit text;
    LimitTextLength(&text, 4);
    text.setPlainText("abcdefg");
    EXPECT_EQ(text.toPlainText(), "abcd");

    QComboBox dropDown;   // no editable text: nothing to limit, no error
    // errorOf gives 0 when the call raises no error.
    EXPECT_EQ(errorOf([&] { LimitTextLength(&dropDown, 5); }), 0);

    QPushButton button;
    QListWidget list;
    struct Row {
        QWidget* control;
    };
    // A control without a text is an invalid argument, and so is a null pointer, which must be
    // caught before it is used.
    const Row others[] = {{&button}, {&list}, {nullptr}};
    for (const auto& r : others)
        EXPECT_EQ(errorOf([&] { LimitTextLength(r.control, 5); }), err::InvalidArgument);
}

TEST(FitToParent, Table)
{
    struct Row {
        int left, top, innerWidth, innerHeight, width, height;
    };
    // The left and top margins are repeated on the opposite sides: 3000 - 2 * 120 = 2760 and 2000
    // - 2 * 60 = 1880.
    const Row rows[] = {
        {120, 60, 3000, 2000, 2760, 1880},   // the classic example, in twips
        {8, 4, 200, 134, 184, 126},
        {0, 0, 50, 40, 50, 40},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.left);
        EXPECT_EQ(FitToParentSize(r.left, r.top, r.innerWidth, r.innerHeight), QSize(r.width, r.height));
        if (r.innerWidth > 1000)
            continue;   // the widgets are in pixels
        QWidget form;
        form.resize(r.innerWidth, r.innerHeight);
        QPushButton control(&form);
        control.setMinimumSize(0, 0);
        control.move(r.left, r.top);
        FitToParent(&control);
        EXPECT_EQ(control.size(), QSize(r.width, r.height));
    }
    // Inside a frame the form is still the one that holds it: the margins are
    // measured in the form's coordinates.
    QWidget form;
    form.resize(200, 134);
    QFrame frame(&form);
    frame.setGeometry(2, 1, 100, 100);
    QWidget control(&frame);
    // In the form's coordinates the control is at 2 + 6 = 8 and 1 + 3 = 4. That gives 200 - 16 =
    // 184 by 134 - 8 = 126, the size of the second row above, although the frame is only 100 x
    // 100.
    control.move(6, 3);
    FitToParent(&control);
    EXPECT_EQ(control.size(), QSize(184, 126));
}

TEST(SelectedOptionIndex, Table)
{
    struct Row {
        int checked;   // -1 for none
    };
    const Row rows[] = {{-1}, {0}, {2}};
    for (const auto& r : rows) {
        QWidget group;
        std::vector<QRadioButton*> options;
        // Radio buttons with the same parent exclude each other, so at most one is checked. The
        // group owns them and deletes them at the end of the pass.
        for (int i = 0; i < 3; ++i)
            options.push_back(new QRadioButton(&group));
        if (r.checked >= 0)
            options[r.checked]->setChecked(true);
        EXPECT_EQ(SelectedOptionIndex(options), r.checked);
        // A list in braces and a QList must give the same index as the vector.
        EXPECT_EQ(SelectedOptionIndex({options[0], options[1], options[2]}), r.checked);
        EXPECT_EQ(SelectedOptionIndex(QList<QRadioButton*>(options.begin(), options.end())), r.checked);
    }
    // The type is spelled out because empty braces alone would not say which kind of list is
    // meant.
    EXPECT_EQ(SelectedOptionIndex(std::vector<QRadioButton*>{}), -1);
}

TEST(FlagMarks, Table)
{
    EXPECT_EQ(FlagToMark(nullptr, 1), "+");
    EXPECT_EQ(FlagToMark(nullptr, 0), "");
    // The two functions are inverses: a mark made from a flag has to lead back to the same flag.
    EXPECT_TRUE(MarkToFlag(nullptr, FlagToMark(nullptr, 1)));
    EXPECT_FALSE(MarkToFlag(nullptr, FlagToMark(nullptr, 0)));
    EXPECT_TRUE(MarkToFlag(nullptr, "+"));
    EXPECT_FALSE(MarkToFlag(nullptr, ""));
    // 0 and 1 are the valid flags. Other values are refused, even though C++ would treat them as
    // true.
    for (std::int16_t n : {-1, 2, 32767})
        EXPECT_EQ(errorOf([&] { FlagToMark(nullptr, n); }), err::Internal) << n;
    // The mark is compared as a whole and not trimmed, so "+ " and "++" are errors, not a set
    // flag.
    for (const char* mark : {"-", " ", "++", "1", "+ "})
        EXPECT_EQ(errorOf([&] { MarkToFlag(nullptr, mark); }), err::Internal) << mark;
}

TEST(CountTextLines, Table)
{
    struct Row {
        std::string text;
        std::int16_t width;
        int lines;
    };
    // A box of width 5 has 10 columns, and a full-width character uses two of them. Eleven such
    // characters need 22 columns and so 3 lines of 10, 10 and 2. A line end starts a new line even
    // if nothing follows, so "ab\r\n" has 2 lines, whereas an empty text has none. At width 0 each
    // line still takes one character, so the count always moves on.
    const Row rows[] = {
        {"", 10, 0},
        {"a", 10, 1},
        {"abcdefghij", 5, 1},          // 10 columns fit a box 5 full-width characters wide
        {"abcdefghijk", 5, 2},
        {"あいうえお", 5, 1},
        {"あいうえおか", 5, 2},        // full-width characters wrap after width characters
        {"あいうえおかきくけこさ", 5, 3},
        {"aあいうえお", 5, 2},         // 11 columns
        {"ｱｲｳｴｵｶｷｸｹｺ", 5, 1},         // halfwidth katakana take one column
        {"●●●", 3, 1},
        {"●●●●", 3, 2},                // "●" takes two columns, as in CP932
        {"ab\r\ncd", 10, 2},           // CR ends a line, its LF is skipped
        {"ab\rcd", 10, 2},
        {"ab\ncd", 10, 2},             // a lone LF ends a line too
        {"ab\r\n", 10, 2},
        {"\r\n\r\n", 10, 3},
        {"abc", 0, 3},                 // no room: one character per line
        {"한국어", 3, 1},
        {"ＡＢＣＤ", 2, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(CountTextLines(r.text, r.width), r.lines);
        EXPECT_EQ(CountTextLines(QString::fromStdString(r.text), r.width), r.lines);
    }
    // The width goes by code point, not by script in general: "Ω" takes two columns like "●",
    // while "é" takes one like a plain letter.
    EXPECT_EQ(CharacterColumns(U'a'), 1);
    EXPECT_EQ(CharacterColumns(U'漢'), 2);
    EXPECT_EQ(CharacterColumns(U'ｱ'), 1);
    EXPECT_EQ(CharacterColumns(U'Ω'), 2);
    EXPECT_EQ(CharacterColumns(U'é'), 1);
    EXPECT_EQ(CharacterColumns(U'〿'), 1);   // U+303F, the one exception in the CJK block
}

}
