#pragma once
// The main window's figure windows, by slot. A slot's window is made the
// first time the slot is used and lives for the rest of the run; a closed
// window stays in its slot and is reused. The highest slot is always a spare
// that has never been handed out.
#include <functional>
#include <vector>

class FigureWindow;

class FigureRegistry {
public:
    explicit FigureRegistry(std::function<FigureWindow*()> makeWindow);

    // The first slot whose window is closed, else the spare, after growing
    // the registry by one.
    int FindFreeFigureSlot();

    // The slot's window, made when the slot has never held one.
    FigureWindow& window(int slot);
    // The slot's window if it was ever made, else nullptr.
    FigureWindow* existing(int slot) const;

    bool empty() const { return slots_.empty(); }
    int upperBound() const { return static_cast<int>(slots_.size()) - 1; }   // the spare

private:
    std::function<FigureWindow*()> makeWindow_;
    std::vector<FigureWindow*> slots_;
};
