#pragma once

namespace Zentrova {
namespace trade {

// What the order list does with an order's row once the order's state
// changed, by the state tab shown.
class StateChangeRows
{
public:
    enum Action
    {
        Keep,
        Remove,
        // Read the order again into the list.
        Reload,
        RemoveAndReload,
        SetState
    };

    // After a pushed message stored the state.
    static Action AfterMessage(int tabCode, int state, int userType);
    // After the synchronisation stored the state the platform answered.
    static Action AfterSync(int tabCode, int state, int userType);
};

} // namespace trade
} // namespace Zentrova
