#pragma once
// The printer's page as the rest of the program keeps it: the figure paper
// of section "Obj", which the screen draws on, and the built-in printer's
// paper and orientation, which outlive the program (a queue keeps its own).
namespace platform { class PrinterSurface; }

// Writes the printer's paper, turned for landscape, as the figure paper. A
// paper code outside the catalogue leaves the stored size as it was.
void RecordPrinterPaper(const platform::PrinterSurface& printer);

// After the printer dialog's OK: the figure paper recorded, and the
// built-in printer's paper and orientation stored for the next start.
void KeepPrinterPage(const platform::PrinterSurface& printer);

// At start: the built-in printer takes its stored paper and orientation; a
// stored value it cannot take leaves its own.
void RestoreBuiltInPage(platform::PrinterSurface& printer);
