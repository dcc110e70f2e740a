/*
 * Builds a banner strip and two full-screen ad sheets under one root, and hands their objects to
 * the HouseAdScreen component on that root. The helpers run from small to large: the balloon goes
 * into the banner and the card, and each sheet gets a badge, a card and a close button. Nothing
 * here decides when an ad appears; the close buttons only call back into the component, which
 * therefore has to exist before they are built.
 */
#include "content/ui/AdPanels.h"

#include "content/ui/HudLayout.h"
#include "content/ui/Palette.h"
#include "content/ui/UiBuilder.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/HouseAdScreen.h"

namespace content {

namespace {

// The house ads promote the studio's next game: a sky-blue card with a balloon for its icon.
constexpr engine::Color kAdSky = engine::ColorFromHex(0x4CC9F0);
constexpr engine::Color kAdDeep = engine::ColorFromHex(0x3A0CA3);
constexpr engine::Color kAdBalloon = engine::ColorFromHex(0xF72585);
// Broken over two lines for the card; the banner spells the name out on one line itself, so a
// rename has to change both.
constexpr const char* kAdGame = "SKY\nSKIPPER";
constexpr const char* kAdLine = "Hop the clouds.\nFree to play!";
// Between the corner buttons, above the level bar.
constexpr engine::Vector2 kBannerSize{hud_layout::kBannerWidth, hud_layout::kBannerHeight};

// A balloon on its string: the promoted game's icon.
void BuildBalloon(const UiBuilder& ui, engine::Transform& parent, engine::Vector2 position,
                  float size) {
    // Made before the balloon so its top end is drawn behind it. At size 300 the string runs from
    // 105 to 255 below the centre, while the balloon reaches down to 150.
    ui.Picture("Ad Balloon String", parent, {size * 0.04f, size * 0.5f},
               position + engine::Vector2(0.0f, -size * 0.6f), palette::kText);
    engine::Image& balloon =
        ui.Picture("Ad Balloon", parent, {size * 0.8f, size}, position, kAdBalloon);
    balloon.sprite = ui.sprites().circle();
    // A child of the balloon, so its offset up and to the left counts from the balloon's centre.
    engine::Image& shine =
        ui.Picture("Ad Balloon Shine", balloon.transform(), {size * 0.18f, size * 0.24f},
                   {-size * 0.18f, size * 0.22f}, engine::Color(1, 1, 1, 0.6f));
    shine.sprite = ui.sprites().circle();
}

void BuildAdBadge(const UiBuilder& ui, engine::Transform& sheet) {
    engine::Image& badge = ui.RoundedBox("Ad Badge", sheet, {110.0f, 64.0f}, {90.0f, -90.0f},
                                         palette::kGold, 14.0f, anchors::kTopLeft);
    ui.Label("Ad Badge Text", badge.transform(), "AD", 40.0f, {110.0f, 64.0f}, {},
             palette::kPanelSolid);
}

engine::GameObject& BuildBanner(const UiBuilder& ui, engine::Transform& screen) {
    engine::Image& strip =
        ui.RoundedBox("Ad Banner", screen, kBannerSize, {}, kAdSky, 24.0f, anchors::kTop);
    // With the pivot on its top edge, the strip hangs down from the top of the screen at offset
    // zero instead of straddling the edge.
    strip.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1.0f});
    BuildBalloon(ui, strip.transform(), {-kBannerSize.x / 2.0f + 60.0f, 6.0f}, 60.0f);
    ui.Label("Ad Banner Text", strip.transform(), "SKY SKIPPER  ·  PLAY FREE", 40.0f,
             {520.0f, 70.0f}, {30.0f, 0.0f}, palette::kText);
    strip.gameObject().SetActive(false);
    return strip.gameObject();
}

// The card both full-screen ads show: the promoted game's name, its icon and its line.
void BuildCard(const UiBuilder& ui, engine::Transform& sheet, float y) {
    engine::Image& card =
        ui.RoundedBox("Ad Card", sheet, {880.0f, 1080.0f}, {0.0f, y}, kAdSky, 60.0f);
    BuildBalloon(ui, card.transform(), {0.0f, 190.0f}, 300.0f);
    ui.Label("Ad Game", card.transform(), kAdGame, 120.0f, {820.0f, 280.0f}, {0.0f, -200.0f},
             palette::kText);
    ui.Label("Ad Line", card.transform(), kAdLine, 54.0f, {820.0f, 150.0f}, {0.0f, -420.0f},
             palette::kText);
}

engine::Image& BuildSheet(const UiBuilder& ui, engine::Transform& screen, const char* name) {
    engine::Image& sheet = ui.Overlay(name, screen, kAdDeep, false);
    // Taps stay on the ad, as on a phone.
    ui.BlockPresses(sheet.transform());
    BuildAdBadge(ui, sheet.transform());
    return sheet;
}

// Both sheets' buttons call the same CloseAd and pass nothing about which ad is showing. The
// handler holds its own copy of the reference, because it runs long after this function has
// returned.
engine::GameObject& CloseButton(const UiBuilder& ui, engine::Transform& sheet, const char* name,
                                const char* label, engine::Ref<sdk::HouseAdScreen> screen) {
    return ui
        .LabelButton(
            name, sheet, label, 40.0f, {300.0f, 96.0f}, {-190.0f, -90.0f},
            engine::Color(0.0f, 0.0f, 0.0f, 0.45f), [screen] { screen->CloseAd(); },
            anchors::kTopRight)
        .gameObject();
}

}  // namespace

void BuildAdScreen(const UiBuilder& ui, engine::Transform& canvas) {
    engine::RectTransform& root = ui.Cover("House Ads", canvas);
    // Added before any panel, since the close buttons capture it. The banner is built first, so
    // both sheets draw over it.
    auto& screen = root.gameObject().AddComponent<sdk::HouseAdScreen>();
    screen.banner = &BuildBanner(ui, root.transform());

    engine::Image& interstitial = BuildSheet(ui, root.transform(), "Ad Interstitial");
    BuildCard(ui, interstitial.transform(), 60.0f);
    // Drawn like a button, but the promoted game has no store page yet: a tap stays on the ad.
    engine::Image& install = ui.RoundedBox("Ad Install", interstitial.transform(), {620.0f, 200.0f},
                                           {0.0f, 260.0f}, palette::kPlay, 50.0f, anchors::kBottom);
    ui.Label("Ad Install Text", install.transform(), "PLAY FREE", 90.0f, {600.0f, 160.0f}, {},
             palette::kText);
    screen.interstitialSheet = &interstitial.gameObject();
    screen.interstitialCloseButton =
        &CloseButton(ui, interstitial.transform(), "Ad Close Button", "CLOSE AD", &screen);

    engine::Image& rewarded = BuildSheet(ui, root.transform(), "Ad Rewarded Video");
    // Set 60 units higher than on the interstitial, where the install button takes the space below
    // the card; here the caption and countdown do.
    BuildCard(ui, rewarded.transform(), 120.0f);
    ui.Label("Reward Caption", rewarded.transform(), "CONTINUE IN", 60.0f, {800.0f, 80.0f},
             {0.0f, 420.0f}, palette::kGold, anchors::kBottom);
    // Empty until a count is written into it. Its box spans 180 to 360 above the bottom edge,
    // leaving 20 units below the caption's, which starts at 380.
    screen.countdown =
        &ui.Label("Reward Countdown", rewarded.transform(), "", 150.0f, {400.0f, 180.0f},
                  {0.0f, 270.0f}, palette::kGold, anchors::kBottom);
    screen.rewardedSheet = &rewarded.gameObject();
    screen.rewardedCloseButton =
        &CloseButton(ui, rewarded.transform(), "Video Skip Button", "SKIP VIDEO", &screen);
}

}  // namespace content
