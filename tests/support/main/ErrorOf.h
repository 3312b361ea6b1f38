#pragma once
// The number of the AppError a call raises, or 0 when it raises none.
#include "util/AppError.h"

template <class F>
int errorOf(F&& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}
