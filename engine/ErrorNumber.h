#pragma once
// The program-wide number of the last error or signal; 0 when clear. A stop
// of the drawing sets it to 1, the dialogs leave their outcome in it.
extern int ErrorNumber;
