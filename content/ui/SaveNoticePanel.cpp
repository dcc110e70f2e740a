#include "content/ui/SaveNoticePanel.h"

#include "content/ui/Palette.h"
#include "content/ui/UiBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SaveFailureNotice.h"

namespace content {

namespace {

// Below the HUD's top row, clear of the score, wide enough for the text at a phone's width.
constexpr engine::Vector2 kNoticeSize{900.0f, 110.0f};
constexpr engine::Vector2 kNoticePosition{0.0f, -360.0f};

}  // namespace

void BuildSaveFailureNotice(const UiBuilder& ui, engine::Transform& canvas) {
    engine::RectTransform& holder = ui.Cover("Save Failure Notice", canvas);
    auto& notice = holder.gameObject().AddComponent<game::SaveFailureNotice>();
    engine::Image& box = ui.RoundedBox("Save Failure Notice Box", holder.transform(), kNoticeSize,
                                       kNoticePosition, palette::kCoral, 28.0f, anchors::kTop);
    ui.Label("Save Failure Notice Text", box.transform(), game::SaveFailureNotice::kText, 52.0f,
             kNoticeSize, {}, palette::kText);
    box.gameObject().SetActive(false);
    notice.notice = &box.gameObject();
}

}  // namespace content
