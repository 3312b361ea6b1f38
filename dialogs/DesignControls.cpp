#include "dialogs/DesignControls.h"

#include "util/widgets/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

const char* const AutoSize = "autoSize";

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

QWidget* DesignPage(QWidget* parent, const QString& name, TwipsBox box)
{
    return placed(new QWidget(parent), name, box);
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

QPushButton* DesignButton(QWidget* parent, const QString& name, const QString& caption, TwipsBox box)
{
    return placed(new QPushButton(caption, parent), name, box);
}

QScrollBar* DesignBar(QWidget* parent, const QString& name, TwipsBox box, int minimum, int maximum,
                      int smallStep, int largeStep, int value)
{
    auto* bar = placed(new QScrollBar(Qt::Horizontal, parent), name, box);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(smallStep);
    bar->setPageStep(largeStep);
    bar->setValue(value);
    return bar;
}

QComboBox* DesignList(QWidget* parent, const QString& name, TwipsBox box)
{
    auto* combo = placed(new QComboBox(parent), name, box);
    combo->setFixedHeight(combo->sizeHint().height());
    return combo;
}

void FitAutoSizeLabels(QWidget* form)
{
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->property(AutoSize).toBool())
            label->resize(label->sizeHint());
    }
}
