/*
 * Defines the program-wide error number, which starts at 0, clear.
 */
#include "engine/ErrorNumber.h"

int ErrorNumber = 0;
