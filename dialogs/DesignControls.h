#pragma once
// The dialogs' controls, each made at its design place: a rectangle in twips
// inside its frame or page, turned into pixels through the screen's twips
// per pixel (ScaleFormToFont then stretches the whole form to its font).
// Each control is named as the design names it, "Text11(0)" for an element
// of a control array.
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

struct TwipsBox {
    int left;
    int top;
    int width;
    int height;
};

// An element's name: "Text11" and 0 give "Text11(0)".
QString ElementName(const char* name, int index);

QGroupBox* DesignFrame(QWidget* parent, const QString& name, const QString& caption, TwipsBox box);
// An auto-size label grows or shrinks to its caption once the form is
// scaled (FitAutoSizeLabels), from its design left and top.
QLabel* DesignLabel(QWidget* parent, const QString& name, const QString& caption, TwipsBox box);
// A read-out: the window-background colour, a single border, the text on the right.
QLabel* DesignReadout(QWidget* parent, const QString& name, TwipsBox box);
QCheckBox* DesignCheck(QWidget* parent, const QString& name, const QString& caption, TwipsBox box,
                       bool checked);
// A text box with its text on the right.
QLineEdit* DesignTextBox(QWidget* parent, const QString& name, TwipsBox box);
// An option button; those of one container exclude each other.
QRadioButton* DesignOption(QWidget* parent, const QString& name, const QString& caption, TwipsBox box);
// An image without border, showing its picture at its top-left corner.
QLabel* DesignImage(QWidget* parent, const QString& name, TwipsBox box);
QPushButton* DesignButton(QWidget* parent, const QString& name, const QString& caption, TwipsBox box);
// A horizontal scroll bar that takes the focus and answers the arrow keys
// (a small step), Page Up and Page Down (a large step), Home and End.
QScrollBar* DesignBar(QWidget* parent, const QString& name, TwipsBox box, int minimum, int maximum,
                      int smallStep, int largeStep, int value);
// A drop-down list without typing. Its height is the style's, which the
// form's scaling leaves as it is.
QComboBox* DesignList(QWidget* parent, const QString& name, TwipsBox box);

// Sizes every auto-size label of the form to its caption in its font,
// keeping its left and top.
void FitAutoSizeLabels(QWidget* form);
