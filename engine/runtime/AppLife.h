#pragma once

#include <functional>
#include <vector>

namespace engine {

// What the platform tells a running application about its life, in the host's own terms
// translated to one vocabulary: a window, a phone and a web page all lose and regain the front.
enum class AppEvent {
    FocusLost,
    FocusGained,
    Hidden,  // minimised, unmapped, the page hidden
    Shown,
    EnteredBackground,  // a phone: another app or a call in front
    EnteredForeground,
    BackPressed,  // Escape on a desktop, the phone's back button
    Closing,      // the window closed or the system ends the app: save now
};

// The application's life as one world sees it: whether it is in front (focused, visible, in the
// foreground), and who wants to know when that changes. Hosts feed it events; the world stands
// still while the application is not in front; the game listens to save, pause and ask.
//
// Listeners are called at once, in the order they were added, from inside Notify: on a phone
// the system may end a backgrounded app without another frame, so saving cannot wait for one.
class AppLife {
public:
    using Listener = std::function<void(AppEvent)>;

    // Host side. Every event reaches the listeners, also one that changes nothing.
    void Notify(AppEvent event);

    bool inFront() const { return inFront_; }
    // The game asked to quit (the player said yes); the host ends its loop.
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    bool inFront_ = true;
    bool quitRequested_ = false;
};

}  // namespace engine
