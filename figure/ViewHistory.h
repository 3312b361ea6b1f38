#pragma once
// A figure's earlier views, for Back and Forward: a new view forgets the
// ones that Back had stepped over, as a browser does.
#include "engine/ZoomView.h"

#include <cstddef>
#include <optional>
#include <vector>

class ViewHistory {
public:
    // The view that a new one replaces.
    void push(const ZoomView& earlier)
    {
        back_.push_back(earlier);
        if (back_.size() > Depth)
            back_.erase(back_.begin());
        forward_.clear();
    }
    // The view before the current one, which Forward then returns to; none
    // at the first.
    std::optional<ZoomView> back(const ZoomView& current) { return step(back_, forward_, current); }
    std::optional<ZoomView> forward(const ZoomView& current) { return step(forward_, back_, current); }
    void clear()
    {
        back_.clear();
        forward_.clear();
    }
    bool canGoBack() const { return !back_.empty(); }
    bool canGoForward() const { return !forward_.empty(); }

private:
    static constexpr std::size_t Depth = 100;

    static std::optional<ZoomView> step(std::vector<ZoomView>& from, std::vector<ZoomView>& to, const ZoomView& current)
    {
        if (from.empty())
            return std::nullopt;
        const ZoomView view = from.back();
        from.pop_back();
        to.push_back(current);
        return view;
    }

    std::vector<ZoomView> back_;
    std::vector<ZoomView> forward_;
};
