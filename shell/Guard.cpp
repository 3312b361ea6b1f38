#include "shell/Guard.h"

#include "platform/Ui.h"

void Guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        try {
            platform::ui().setPointer(platform::Pointer::Default);
            platform::Notice("Error occured.");
        } catch (...) {
        }
    }
}
