#include "controller/inspector_state.h"

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace tessary {

// calloc's zero bytes are a store with every member zero, as its initialisers make it: an
// aggregate of integers with a trivial destructor, whose objects the allocation creates.
static_assert(std::is_aggregate_v<PanelStore> && std::is_trivially_destructible_v<PanelStore>);

PanelStores::PanelStores()
    : stores_(static_cast<PanelStore*>(std::calloc(kCount, sizeof(PanelStore)))) {
    if (stores_ == nullptr) {
        throw std::bad_alloc();
    }
}

PanelStores::~PanelStores() {
    std::free(stores_);
}

PanelStore& PanelStores::at(std::size_t index) {
    if (index >= kCount) {
        throw std::out_of_range("PanelStores::at");
    }
    return stores_[index];
}

const PanelStore& PanelStores::at(std::size_t index) const {
    if (index >= kCount) {
        throw std::out_of_range("PanelStores::at");
    }
    return stores_[index];
}

void SetStartupValues(InspectorState& state) {
    for (PanelStore& store : state.Stores) {
        SetStartupValues(store);
    }
}

}  // namespace tessary
