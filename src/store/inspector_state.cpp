/*
 * Gives each panel's store its start-up values, leaving Updating and SelectionMemory untouched.
 */
#include "store/inspector_state.h"

namespace tessary {

void SetStartupValues(InspectorState& state) {
    for (PanelStore& store : state.Stores) {
        SetStartupValues(store);
    }
}

}  // namespace tessary
