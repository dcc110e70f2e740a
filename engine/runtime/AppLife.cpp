#include "engine/runtime/AppLife.h"

#include <algorithm>

namespace engine {

void AppLife::Notify(AppEvent event) {
    switch (event) {
        case AppEvent::FocusLost:
        case AppEvent::Hidden:
        case AppEvent::EnteredBackground:
            inFront_ = false;
            break;
        // A window coming back into view is in front: without a window manager (a bare X
        // display) the focus may never be handed back to it.
        case AppEvent::FocusGained:
        case AppEvent::Shown:
        case AppEvent::EnteredForeground:
            inFront_ = true;
            break;
        case AppEvent::BackPressed:
        case AppEvent::Closing:
            break;
    }
    // A copy: a listener may add or remove listeners while it runs.
    std::vector<Entry> listeners = listeners_;
    for (const Entry& entry : listeners) {
        bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                          [&](const Entry& e) { return e.id == entry.id; });
        if (stillListening) entry.listener(event);
    }
}

int AppLife::AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void AppLife::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace engine
