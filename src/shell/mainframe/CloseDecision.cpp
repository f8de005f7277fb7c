/*
 * Settles a close from the tray state, the two stored flags and, if asking is on, the merchant's
 * answer.
 */
#include "shell/mainframe/CloseDecision.h"

#include "settings/CUserConfig.h"

namespace Zentrova {
namespace mainframe {

CloseDecision::Outcome CloseDecision::Decide(bool trayVisible, const Ask &ask)
{
    if (!trayVisible)
        return QuitWithoutTray;
    zentrova::settings::CUserConfig &config = zentrova::settings::CUserConfig::Instance();
    Choice choice;
    choice.askAgain = config.GetMainPanelCloseOption();
    choice.quit = config.GetQuitOption();
    if (choice.askAgain) {
        if (!ask(choice))
            return Stay;
        // Stored only after a confirmed answer, so cancelling changes nothing. With askAgain
        // cleared, later closings follow the stored quit flag unasked.
        config.SetMainPanelCloseOption(choice.askAgain);
        config.SetQuitOption(choice.quit);
    }
    return choice.quit ? HideTrayAndQuit : HideToTray;
}

} // namespace mainframe
} // namespace Zentrova
