/*
 * Finishes a form in dependent steps: the font decides the scale, label sizes follow it, and
 * centring needs the final size.
 */
#include "dialogs/DesignForm.h"

#include "dialogs/DesignControls.h"
#include "platform/Fonts.h"
#include "util/widgets/FormLayout.h"

#include <QWidget>

void FitDesignForm(QWidget* form)
{
    form->setFont(platform::FormFont(form->font()));
    ScaleFormToFont(form);
    FitAutoSizeLabels(form);
    form->setFixedSize(form->size());
    CenterForm(form);
}
