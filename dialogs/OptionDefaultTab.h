#pragma once
// The options dialog's "Default" tab (page Picture1(1)): how figures are
// drawn. Mode, style, width and fill pattern live in its controls and reach
// the settings file through the dialog's OK; the font and the colours have
// no control and are written at once when their dialog is closed with OK.
#include <QWidget>

class QComboBox;
class QLabel;
class QScrollBar;
class SettingsReader;
class SettingsWriter;

class DefaultTab : public QWidget {
public:
    explicit DefaultTab(QWidget* dialog);

    // Each list and the width bar from its key.
    void load(SettingsReader& settings);
    // OK's writes, in their order. A list that shows no entry (its stored
    // value has none) leaves its key as it is.
    void save(SettingsWriter& writer) const;
    // The tab's defaults, in their order: the lists and the bar in the
    // controls, the font and the colours written at once.
    void applyDefaults();

    // The buttons' dialogs, which write their keys at once after OK.
    void chooseFont();
    void chooseColour(int button);   // 1 "Forecolor...", 2 "Backcolor...", 3 "Color..."

private:
    QComboBox* modes_;    // Combo21
    QComboBox* styles_;   // Combo22
    QLabel* widthReadout_;   // Label24
    QScrollBar* width_;   // HScroll21
    QComboBox* fills_;    // Combo23
};
