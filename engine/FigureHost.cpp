/*
 * Keeps a non-owning pointer to the registered host; Host() raises ObjectNotSet while it is null.
 */
#include "engine/FigureHost.h"

#include "util/AppError.h"

namespace {
FigureHost* registered = nullptr;
}

FigureHost& Host()
{
    if (!registered)
        throw AppError(err::ObjectNotSet, "no window to draw in");
    return *registered;
}

void SetFigureHost(FigureHost* host) { registered = host; }
