/*
 * Hands out figure slots and makes their windows on demand through the supplied function; the
 * registry itself never deletes one.
 */
#include "figure/FigureRegistry.h"

#include "figure/FigureWindow.h"
#include "util/AppError.h"

FigureRegistry::FigureRegistry(std::function<FigureWindow*()> makeWindow)
    : makeWindow_(std::move(makeWindow))
{
}

int FigureRegistry::FindFreeFigureSlot()
{
    // The first call makes two slots: 0 is handed out and 1 becomes the spare.
    if (slots_.empty()) {
        slots_.assign(2, nullptr);
        return 0;
    }
    const int spare = upperBound();
    for (int i = 0; i < spare; ++i) {
        // A window made here answers "not closed": a slot that was handed out
        // but never loaded stays taken.
        if (window(i).Closed())
            return i;
    }
    // The old spare is handed out and the new empty entry takes its place at the end.
    slots_.push_back(nullptr);
    return spare;
}

FigureWindow& FigureRegistry::window(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(slots_.size()))
        throw AppError(err::Subscript, "no such figure slot");
    if (!slots_[slot])
        slots_[slot] = makeWindow_();
    return *slots_[slot];
}

FigureWindow* FigureRegistry::existing(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(slots_.size()))
        return nullptr;
    return slots_[slot];
}
