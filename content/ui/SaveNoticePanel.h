#pragma once

namespace engine {
class Transform;
}

namespace content {

class UiBuilder;

// The notice that progress is not being saved, over everything near the top of the screen.
void BuildSaveFailureNotice(const UiBuilder& ui, engine::Transform& canvas);

}  // namespace content
