// Form and control helpers on real widgets under the offscreen platform
// (an 800 x 800 pixel screen at 96 dpi, 15 twips a pixel).
#include "util/widgets/FormLayout.h"
#include "util/widgets/HelpKeyword.h"
#include "util/widgets/KeyFilter.h"
#include "util/widgets/TabStripHelpers.h"
#include "util/widgets/TextBoxHelpers.h"

#include "util/Application.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

TEST(FilterKeyAscii, AcceptsTheKindsCharactersAndSwallowsTheRest)
{
    struct Case {
        const char* accept;
        std::string accepted;
        std::string rejected;
    };
    // Single and Double take digits, backspace and a point; Integer and Long take no point. A
    // leading "-" in the name allows the minus sign. Any other text is a literal set of
    // characters: "single" in small letters accepts just its own letters, and such a set does not
    // accept backspace.
    const Case cases[] = {
        {"-Single", "12.5-\b0", "e,+ \r"},
        {"-Double", "9.-\b", "eE"},
        {"Single", "0.\b", "-e"},
        {"Integer", "07\b", ".-e"},
        {"-Long", "3-\b", ".,"},
        {"ABC", "ABC", "\babc1"},
        {"", "", "1.\bA"},
        {"single", "single", "SI1.\b"},
        {"±×", "", "+x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accept);
        int beeps = 0;
        // The sound is passed in as a function, so the test can count it: none for an accepted key
        // and one for each rejected key.
        const auto beep = [&beeps] { ++beeps; };
        for (unsigned char ch : c.accepted) {
            // The key is passed by reference, because a rejected key is set to 0 so that the
            // control ignores it. The return value must agree with it.
            std::int16_t key = ch;
            EXPECT_EQ(FilterKeyAscii(key, c.accept, beep), ch) << int(ch);
            EXPECT_EQ(key, ch);
        }
        EXPECT_EQ(beeps, 0);
        for (unsigned char ch : c.rejected) {
            std::int16_t key = ch;
            EXPECT_EQ(FilterKeyAscii(key, c.accept, beep), 0) << int(ch);
            EXPECT_EQ(key, 0);
        }
        EXPECT_EQ(beeps, static_cast<int>(c.rejected.size()));
    }
}

TEST(FilterKeyAscii, ComparesCodePointsOfALiteralSet)
{
    EXPECT_TRUE(KeyAccepted(0xB1, "±×"));    // ±
    EXPECT_TRUE(KeyAccepted(0xD7, "±×"));    // ×
    EXPECT_TRUE(KeyAccepted(0x3042, "あ"));
    // In UTF-8 "±" is the bytes C2 B1. A comparison byte by byte would accept C2 here.
    EXPECT_FALSE(KeyAccepted(0xC2, "±"));   // a lead byte is not a character
    // A key code above U+7FFF is negative in 16 bits.
    std::int16_t key = static_cast<std::int16_t>(0xFF0D);
    int beeps = 0;
    // 0xFF0D is 65293, which becomes 65293 - 65536 = -243 in 16 bits. It has to be taken as
    // unsigned again before it is compared with "－", and an accepted key must come back unchanged.
    EXPECT_EQ(FilterKeyAscii(key, "－", [&beeps] { ++beeps; }), static_cast<std::int16_t>(0xFF0D));
    EXPECT_EQ(beeps, 0);
}

TEST(TextBoxHelpers, ResetIfNotNumericKeepsOnlyNumbers)
{
    // A text that is a number stays exactly as typed, including the blanks around " -3E2 ".
    // "1e999" has the form of a number but is too large for a double, so it is replaced like the
    // others.
    const std::pair<const char*, const char*> cases[] = {
        {"12.5", "12.5"}, {" -3E2 ", " -3E2 "}, {"+7", "+7"},
        {"abc", "1"}, {"", "1"}, {"1,5", "1"}, {"1e999", "1"}, {"-", "1"},
    };
    QLineEdit box;
    QComboBox combo;
    combo.setEditable(true);
    for (const auto& [text, after] : cases) {
        box.setText(text);
        ResetIfNotNumeric(&box, "1");
        EXPECT_EQ(box.text().toStdString(), after) << text;
        combo.setEditText(text);
        ResetIfNotNumeric(&combo, "1");
        EXPECT_EQ(combo.currentText().toStdString(), after) << text;
    }
}

TEST(TextBoxHelpers, SelectAllTextSelectsFromTheStart)
{
    QLineEdit box("1.25");
    // The caret is put in the middle, so that a selection that started from it would be noticed.
    box.setCursorPosition(2);
    SelectAllText(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), "1.25");

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("Zoom");
    SelectAllText(&combo);
    EXPECT_EQ(combo.lineEdit()->selectedText(), "Zoom");
    QComboBox fixedList;   // no editable text: nothing to do, and no error
    fixedList.addItems({"A4", "Letter"});
    fixedList.setCurrentIndex(1);
    SelectAllText(&fixedList);
    EXPECT_EQ(fixedList.currentIndex(), 1);
    EXPECT_EQ(fixedList.currentText(), "Letter");
    EXPECT_EQ(fixedList.lineEdit(), nullptr);
    // The casts choose the overload, since a bare nullptr would fit both. A null control is
    // accepted and nothing happens.
    SelectAllText(static_cast<QLineEdit*>(nullptr));
    SelectAllText(static_cast<QComboBox*>(nullptr));
}

namespace {

// A form with a container holding a button, a drop-down of fixed height and
// a window of its own.
struct Form {
    Form()
    {
        form.setGeometry(40, 80, 400, 320);
        frame = new QFrame(&form);
        frame->setGeometry(8, 16, 200, 160);
        // The button's position is relative to the frame, not to the form. The child widgets
        // belong to their Qt parents and are deleted with them, so the pointers below own nothing.
        button = new QPushButton(frame);
        button->setGeometry(4, 8, 80, 24);
        dropDown = new QComboBox(&form);
        dropDown->setGeometry(220, 40, 120, 20);
        // This sets the minimum and the maximum height to 20, so a later resize can change the
        // width but not the height.
        dropDown->setFixedHeight(20);
        // Qt::Dialog makes this a window although it has a parent, so its geometry is in screen
        // coordinates and not inside the form.
        owned = new QWidget(&form, Qt::Dialog);
        owned->setGeometry(300, 300, 100, 100);
    }
    QWidget form;
    QFrame* frame;
    QPushButton* button;
    QComboBox* dropDown;
    QWidget* owned;
};

}

TEST(ScaleFormToFont, FactorsAreTheGlyphAgainst180Twips)
{
    // The width and the height each give their own factor: 225 / 180 = 1.25, and 150 by 210
    // shrinks across while it grows downwards.
    EXPECT_EQ(FontScaleFactors(180, 180), (ScaleFactors{1, 1}));
    EXPECT_EQ(FontScaleFactors(225, 225), (ScaleFactors{1.25f, 1.25f}));
    EXPECT_EQ(FontScaleFactors(150, 210), (ScaleFactors{150.0f / 180, 210.0f / 180}));
}

TEST(ScaleFormToFont, ScalesEveryLeftTopWidthAndHeight)
{
    Form unchanged;
    ScaleWidgetTree(&unchanged.form, 1, 1);
    EXPECT_EQ(unchanged.form.geometry(), QRect(40, 80, 400, 320));
    EXPECT_EQ(unchanged.frame->geometry(), QRect(8, 16, 200, 160));
    EXPECT_EQ(unchanged.button->geometry(), QRect(4, 8, 80, 24));

    Form f;
    // The position of the form is scaled along with its size: 40 becomes 50 and 400 becomes 500. A
    // child is scaled once within its parent, so the button's left edge goes from 4 to 5, with no
    // second factor from the frame. The owned window is not part of the form's surface and stays
    // as it is.
    ScaleWidgetTree(&f.form, 1.25f, 1.25f);
    EXPECT_EQ(f.form.geometry(), QRect(50, 100, 500, 400));
    EXPECT_EQ(f.frame->geometry(), QRect(10, 20, 250, 200));
    EXPECT_EQ(f.button->geometry(), QRect(5, 10, 100, 30));   // in the frame's coordinates
    EXPECT_EQ(f.dropDown->geometry(), QRect(275, 50, 150, 20));   // its height cannot be set
    EXPECT_EQ(f.owned->geometry(), QRect(300, 300, 100, 100));
}

TEST(ScaleFormToFont, MeasuresTheFormsOwnFont)
{
    // IPAPGothic 9 pt: "●" is 12 x 13 pixels, 180 x 195 twips.
    Form f;
    QFont font("IPAPGothic");
    font.setPointSize(9);
    f.form.setFont(font);
    // QFontInfo tells which font is really used, while QFont repeats the one asked for. A
    // substitute has glyphs of another size, and the numbers below would not apply.
    if (QFontInfo(f.form.font()).family() != "IPAPGothic")
        GTEST_SKIP() << "IPAPGothic is not installed";
    // The factors are 180 / 180 = 1 across and 195 / 180 = 1.0833 down. So the top goes from 80 to
    // 86.67, rounded to 87, and the height from 320 to 346.67, rounded to 347. Left edges and
    // widths stay.
    ScaleFormToFont(&f.form);
    EXPECT_EQ(f.form.geometry(), QRect(40, 87, 400, 347));
    EXPECT_EQ(f.frame->geometry(), QRect(8, 17, 200, 173));
}

TEST(CenterForm, CentresOnTheScreenKeepingTheSize)
{
    // Half of the free space goes to each side: (800 - 400) / 2 = 200 and (800 - 200) / 2 = 300. A
    // form larger than the screen gets a negative position, (800 - 1000) / 2 = -100, and is not
    // moved back to 0.
    const std::pair<QSize, QPoint> cases[] = {
        {{400, 200}, {200, 300}},
        {{1000, 900}, {-100, -50}},   // larger than the screen
    };
    for (const auto& [size, topLeft] : cases) {
        QWidget form;
        form.resize(size);
        CenterForm(&form);
        EXPECT_EQ(form.pos(), topLeft);
        EXPECT_EQ(form.size(), size);
    }
}

namespace {

struct TabForm {
    explicit TabForm(int tabs)
    {
        for (int i = 0; i < tabs; ++i) {
            strip.addTab(QString::number(i + 1));
            pages.push_back(new QWidget(&form));
        }
        // The first added tab becomes current and raises this signal, so the connection is made
        // after the loop. That keeps the click count at 0 for a new form.
        QObject::connect(&strip, &QTabBar::currentChanged, &strip,
                         [this] { ShowTabPage(&strip, pages); ++clicks; });
        // No signal has reached the handler yet, so the page of the first tab has to be shown by a
        // direct call.
        ShowTabPage(&strip, pages);
    }
    std::vector<bool> shown() const
    {
        std::vector<bool> result;
        // The form itself is never shown, so isVisible() would be false for all pages. isHidden()
        // tells whether a page was hidden explicitly, which is what matters here.
        for (auto* page : pages)
            result.push_back(!page->isHidden());
        return result;
    }
    QWidget form;
    QTabBar strip;
    std::vector<QWidget*> pages;
    int clicks = 0;
};

}

TEST(TabStrip, ShowTabPageShowsOnlyTheSelectedTabsPage)
{
    TabForm f(3);
    // The page is switched by the connected handler, not by the tab bar itself.
    f.strip.setCurrentIndex(1);
    EXPECT_EQ(f.shown(), (std::vector<bool>{false, true, false}));
}

TEST(TabStrip, CtrlTabSelectsTheNextTabWrapping)
{
    TabForm three(3);
    // From the last of three tabs, index 2, the next one is index 0. The page has to follow, which
    // shows that the change goes through the signal.
    three.strip.setCurrentIndex(2);
    TabStripKeyDown(&three.strip, key_down::Tab, key_down::CtrlMask);
    EXPECT_EQ(three.strip.currentIndex(), 0);
    EXPECT_EQ(three.shown(), (std::vector<bool>{true, false, false}));

    TabForm two(2);
    std::vector<int> selected;
    for (int i = 0; i < 3; ++i) {
        TabStripKeyDown(&two.strip, key_down::Tab, key_down::CtrlMask);
        // The tabs are noted with numbers from 1, so indexes 1, 0, 1 are read as 2, 1, 2. Each key
        // press counts as one click because it changes the current tab once.
        selected.push_back(two.strip.currentIndex() + 1);
    }
    EXPECT_EQ(selected, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(two.clicks, 3);
}

TEST(TabStrip, OtherKeysAndModifiersDoNothing)
{
    TabForm f(3);
    // Ctrl has to be the sole modifier. Ctrl+Shift+Tab does not go backwards but is ignored, like
    // Tab alone and Ctrl with another key.
    const std::pair<int, int> keys[] = {
        {key_down::Tab, key_down::CtrlMask | key_down::ShiftMask},
        {key_down::Tab, 0},
        {key_down::Tab, key_down::CtrlMask | key_down::AltMask},
        {'A', key_down::CtrlMask},
    };
    for (const auto& [key, shift] : keys)
        TabStripKeyDown(&f.strip, key, shift);
    EXPECT_EQ(f.strip.currentIndex(), 0);
    EXPECT_EQ(f.clicks, 0);
}

TEST(HelpKeyword, UrlIsTheHelpPageAtTheKeywordsAnchor)
{
    // The keyword becomes the fragment of a file URL. Without a keyword there is no "#" either, so
    // the page opens at its top.
    EXPECT_EQ(HelpKeywordUrl("/opt/plot/plot.html", "Options").toString(),
              "file:///opt/plot/plot.html#Options");
    EXPECT_EQ(HelpKeywordUrl("/opt/plot/plot.html", "").toString(), "file:///opt/plot/plot.html");
    // The encoded form is compared here because toString() may show blanks as they are. Both the
    // path and the keyword need theirs written as %20.
    EXPECT_EQ(HelpKeywordUrl("/opt/my plot/plot.html", "Drawing defaults").toEncoded(),
              "file:///opt/my%20plot/plot.html#Drawing%20defaults");
}

TEST(HelpKeyword, OpensThePageOrSaysHelpIsNotAvailable)
{
    // The help file is part of data shared by the whole program, so a copy is taken here and put
    // back at the end for the other tests.
    const ApplicationInfo saved = Application();
    QTemporaryDir dir;
    const std::string page = dir.filePath("plot.html").toStdString();
    // An empty file is enough, as the page only has to exist. The temporary object closes it at
    // the end of this statement.
    QFile(QString::fromStdString(page)).open(QIODevice::WriteOnly);

    struct Case {
        std::string helpFile;
        bool opens;          // what the browser answers
        std::string opened;
        std::vector<std::string> notices;
    };
    // The notice appears in two situations. If the browser refuses, the URL has been handed over
    // first. If the help file is missing or not set, the browser is not asked at all and the
    // opened text stays empty.
    const Case cases[] = {
        {page, true, "file://" + page + "#Options", {}},
        {page, false, "file://" + page + "#Options", {"Help is not available now."}},
        {dir.filePath("missing.html").toStdString(), true, "", {"Help is not available now."}},
        {"", true, "", {"Help is not available now."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.helpFile);
        SetHelpFile(c.helpFile);
        std::string opened;
        std::vector<std::string> notices;
        // The message and the browser are both passed in as functions, so the test records them
        // instead of showing a window or starting a program.
        ShowHelpKeyword(
            nullptr, "Options", [&notices](const std::string& text) { notices.push_back(text); },
            [&](const QUrl& url) {
                opened = url.toString().toStdString();
                return c.opens;
            });
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(notices, c.notices);
    }
    SetApplication(saved);
}
