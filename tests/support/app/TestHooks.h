#pragma once
// Application hooks for tests of the template: each test sets what they do.
#include <functional>
#include <string>
#include <string_view>

namespace platform { class Surface; }

struct TestHooks {
    std::function<void(const std::string&)> open;   // given the cleaned copy's path
    std::function<void(const std::string&)> save;
    std::function<void(platform::Surface&)> draw;
    // Whether draw also runs when the template measures a figure (a draw on
    // a measuring surface counts in measures, not in draws).
    bool measurable = false;
    int measures = 0;
    // The optional hook that claims a file the module reads as it is, from
    // its first bytes; unset, the template's default (none).
    std::function<bool(const std::string&, std::string_view)> readsAsIs;
    int opens = 0;
    int saves = 0;
    int draws = 0;
    std::string lastOpened;   // the contents of the copy the open hook was given
};

// The hooks in force; reset by each test that uses them.
TestHooks& Hooks();
void ResetHooks();
