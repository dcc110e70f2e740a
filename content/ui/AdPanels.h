#pragma once

namespace engine {
class Transform;
}

namespace content {

class UiBuilder;

// The look of the local ad network's house ads, over everything else on the canvas: the top
// banner strip, the interstitial sheet and the rewarded video's countdown. The network's screen
// component shows and hides them.
void BuildAdScreen(const UiBuilder& ui, engine::Transform& canvas);

}  // namespace content
