/*
 * Builds the dialogs' controls from twips rectangles. Each builder passes its new widget through
 * placed, which names and positions it, and then sets what is special to its kind; the parent
 * widget owns the result. Labels made by DesignLabel carry a property that FitAutoSizeLabels looks
 * for later, so that call has to come after the form's font and scale are settled. Bars are of a
 * subclass that adds keyboard handling and a focus frame.
 */
#include "dialogs/DesignControls.h"

#include "util/widgets/FormLayout.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// The dynamic property that DesignLabel sets and FitAutoSizeLabels reads; a label without it keeps
// the size of its box.
const char* const AutoSize = "autoSize";

// Qt's scroll bar takes neither the focus nor keys; the dialogs' bars take
// both, as the classic control does, and show when they have the focus.
class KeyScrollBar : public QScrollBar {
public:
    explicit KeyScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Ctrl moves as the key alone does: Qt's own handling of the
        // combinations runs a horizontal bar the wrong way.
        if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::ControlModifier)) {
            // With Alt or Meta held the key is no plain step and goes to Qt's handling.
            QScrollBar::keyPressEvent(event);
            return;
        }
        // Shift is let through above, so Shift+arrow makes a small step here, unless a filter such
        // as that of LargeStepsOnShiftArrows takes the key first. triggerAction keeps the value
        // within the bar's range.
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
        case Qt::Key_Right:
        case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
        case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
        case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
        case Qt::Key_Home: triggerAction(SliderToMinimum); break;
        case Qt::Key_End: triggerAction(SliderToMaximum); break;
        default: QScrollBar::keyPressEvent(event); return;
        }
        // Accepting stops the key from travelling on to the parent widget; the default branch
        // returns earlier and leaves that choice to the base class.
        event->accept();
    }

    void paintEvent(QPaintEvent* event) override
    {
        // The bar is drawn first, as the focus frame would otherwise be painted over. The frame
        // lies one pixel inside the edge.
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QScrollBar::focusInEvent(event);
        // The frame depends on hasFocus, so gaining the focus needs a repaint, and losing it needs
        // one to remove the frame.
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QScrollBar::focusOutEvent(event);
        update();
    }
};

// Returns the control in its own type, so that a builder can create, place and go on configuring
// it in one expression.
template <class Control>
Control* placed(Control* control, const QString& name, TwipsBox box)
{
    control->setObjectName(name);
    SetTwipsGeometry(control, box.left, box.top, box.width, box.height);
    return control;
}

}

QString ElementName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QGroupBox* DesignFrame(QWidget* parent, const QString& name, const QString& caption, TwipsBox box)
{
    auto* frame = placed(new QGroupBox(caption, parent), name, box);
    // The caption on the frame's top line, as the design places the
    // controls inside: a style's caption above the line would cover them.
    frame->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.55em; }"
                                        "QGroupBox::title { subcontrol-origin: margin; left: 0.5em; padding: 0 2px; }"));
    return frame;
}

QLabel* DesignLabel(QWidget* parent, const QString& name, const QString& caption, TwipsBox box)
{
    auto* label = placed(new QLabel(caption, parent), name, box);
    // Plain text keeps Qt from reading a caption that contains tags as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setProperty(AutoSize, true);
    return label;
}

QLabel* DesignReadout(QWidget* parent, const QString& name, TwipsBox box)
{
    auto* label = placed(new QLabel(parent), name, box);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBackgroundRole(QPalette::Base);
    // Without automatic filling the label would not paint the background role set above.
    label->setAutoFillBackground(true);
    return label;
}

QCheckBox* DesignCheck(QWidget* parent, const QString& name, const QString& caption, TwipsBox box,
                       bool checked)
{
    auto* check = placed(new QCheckBox(caption, parent), name, box);
    check->setChecked(checked);
    return check;
}

QLineEdit* DesignTextBox(QWidget* parent, const QString& name, TwipsBox box)
{
    auto* edit = placed(new QLineEdit(parent), name, box);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QRadioButton* DesignOption(QWidget* parent, const QString& name, const QString& caption, TwipsBox box)
{
    return placed(new QRadioButton(caption, parent), name, box);
}

QLabel* DesignImage(QWidget* parent, const QString& name, TwipsBox box)
{
    auto* image = placed(new QLabel(parent), name, box);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return image;
}

QPushButton* DesignButton(QWidget* parent, const QString& name, const QString& caption, TwipsBox box)
{
    return placed(new QPushButton(caption, parent), name, box);
}

QScrollBar* DesignBar(QWidget* parent, const QString& name, TwipsBox box, int minimum, int maximum,
                      int smallStep, int largeStep, int value)
{
    auto* bar = placed(new KeyScrollBar(parent), name, box);
    // The range comes before the value, because setValue holds the value within the current range:
    // a start of 200 set under Qt's initial 0 to 99 would end as 99.
    bar->setRange(minimum, maximum);
    bar->setSingleStep(smallStep);
    bar->setPageStep(largeStep);
    bar->setValue(value);
    return bar;
}

QComboBox* DesignList(QWidget* parent, const QString& name, TwipsBox box)
{
    auto* combo = placed(new QComboBox(parent), name, box);
    // A fixed height sets minimum and maximum alike, so the height given in box does not last and
    // a later resize changes only the width.
    combo->setFixedHeight(combo->sizeHint().height());
    return combo;
}

void FitAutoSizeLabels(QWidget* form)
{
    // The search covers labels nested in frames and pages too. One that never got the property
    // yields an invalid variant, which reads as false.
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->property(AutoSize).toBool())
            label->resize(label->sizeHint());
    }
}
