#pragma once
// Bringing data files in and sending them back out: each routine reports its
// own failure ("Can't open " and the path, or "Error occured." with the
// error's reason under it) and answers whether it succeeded. Drawing is the caller's next step.
#include "shell/InputCleaning.h"

#include <string>

class MainWindow;

// Reads the file into the application module and shows it in a figure
// window of its own, which becomes the active one.
bool OpenFigure(MainWindow& main, const std::string& path);
// Reads the file into the application module again.
bool ReadFigureFile(MainWindow& main, const std::string& path);
// Hands the path to the application's save hook.
bool SaveFigureFile(const std::string& path);
// The cleaned temporary copy of a data file, removed when it goes.
CleanedCopy CleanInputFile(const std::string& path);
// Hands the data file to the module's open hook: the file itself when the
// module reads it as it is, else its cleaned copy. The module's reason for
// a failure is raised again after the file's name ("plate.msh, line 812:
// ...").
void ReadDataFile(const std::string& path);

// The file dialog's filter: the module's own, or for a default extension
// "Input Files (*.dat)|*.dat|All Files (*.*)|*.*|".
std::string InputFileFilter(const std::string& defaultExt);
