#pragma once

#include <functional>

namespace Zentrova {
namespace mainframe {

// What closing the main window does: quit, or hide in the tray; asked of
// the merchant while the stored flag says so, the answer stored in the
// user's configuration. Without a tray icon closing always quits.
class CloseDecision
{
public:
    enum Outcome {
        // The question was cancelled: the window stays.
        Stay,
        // No tray icon: quit, nothing read or stored.
        QuitWithoutTray,
        HideTrayAndQuit,
        HideToTray,
    };

    struct Choice
    {
        bool quit = false;
        bool askAgain = true;
    };

    // Shows the stored choice, lets the merchant change it; false when cancelled.
    typedef std::function<bool(Choice &choice)> Ask;

    static Outcome Decide(bool trayVisible, const Ask &ask);
};

} // namespace mainframe
} // namespace Zentrova
