#pragma once
// Keeping the windows alive during a long step that does not return to the
// event loop.
namespace platform {

// Lets pending paint, resize and timer events run; the user's input waits in
// the queue until the step is over, so that no command starts inside it.
void ServeWindowEvents();

}
