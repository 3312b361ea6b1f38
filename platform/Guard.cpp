#include "platform/Guard.h"

#include "platform/Ui.h"

bool Guarded(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (...) {
        try {
            platform::ui().setPointer(platform::Pointer::Default);
            platform::Notice("Error occured.");
        } catch (...) {
        }
        return false;
    }
}
