#pragma once
// A stand-in for the printer dialog: each showing sets the printer's paper
// and orientation from the script and answers OK, or answers Cancel and
// changes nothing.
#include "dialogs/PrinterDialog.h"
#include "platform/PrinterSurface.h"
#include "util/AppError.h"

#include <deque>

class ScriptedPrinterDialog : public PrinterDialog {
public:
    struct Choice {
        int paperCode;
        int orientation;   // 1 portrait, 2 landscape
    };

    int showModal(QWidget*, platform::PrinterSurface& printer) override
    {
        ++shown;
        if (choices.empty())
            return err::Cancel;
        const Choice choice = choices.front();
        choices.pop_front();
        printer.setPaperSize(choice.paperCode);
        printer.setOrientation(choice.orientation);
        return 0;
    }

    std::deque<Choice> choices;
    int shown = 0;
};
