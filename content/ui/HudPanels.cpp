/*
 * Builds the panels along the top of the screen and wires them to the components that run them.
 * BuildHud lays one cover over the canvas, adds a component to the canvas for each panel, and
 * passes both to a helper that creates the elements and stores pointers to them in the component.
 * BuildLivesHearts is a separate entry, called with a layer of the caller's choice. Only the
 * starting state is set here: empty fills, placeholder numbers and hidden groups. Shared positions
 * come from hud_layout, and build order matters where one panel must cover another.
 */
#include "content/ui/HudPanels.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/Tuning.h"
#include "content/ui/HudLayout.h"
#include "content/ui/LivesHearts.h"
#include "content/ui/Palette.h"
#include "content/ui/PowerUpBadges.h"
#include "content/ui/UiBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Text.h"
#include "game/ui/BestScoreUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/OnBoardingBar.h"
#include "game/ui/PowerUpUI.h"
#include "game/ui/ScoreUI.h"

namespace content {

namespace {

// The HUD hangs from the top edge, under the banner and clear of the buttons in the corners.
using hud_layout::kBadgeSize;
using hud_layout::kBadgeX;
using hud_layout::kBarY;
using hud_layout::kBestScoreY;
using hud_layout::kScoreY;
// The level bar: level badges either side of the stage stripes.
constexpr float kStripesWidth = 2.0f * (kBadgeX - kBadgeSize / 2.0f - 10.0f);
constexpr float kStripeHeight = 34.0f;
// The gap is narrower than a marker: 46 units over a gap of 14 overlap the stripe on either side
// by 16.
constexpr float kStripeGap = 14.0f;
constexpr float kMarkerSize = 46.0f;

// Turns a plain picture into an empty gauge and returns the same image, so the call can wrap its
// creation.
engine::Image& FillImage(engine::Image& image, engine::FillMethod method) {
    image.type = engine::ImageType::Filled;
    image.fillMethod = method;
    image.SetFillAmount(0.0f);
    return image;
}

// A round badge with a level number.
engine::Text& LevelBadge(const UiBuilder& ui, engine::Transform& bar, const std::string& name,
                         float x, engine::Color color) {
    // The outline disc is 120 across and the face 106, which leaves a rim of 7 units. The number
    // is made after the face so that it lies on top, and is returned so the caller can keep it for
    // the real level.
    engine::Image& badge =
        ui.Picture(name, bar, {kBadgeSize, kBadgeSize}, {x, 0.0f}, palette::kOutline);
    badge.sprite = ui.sprites().circle();
    engine::Image& face = ui.Picture(name + " Face", badge.transform(),
                                     {kBadgeSize - 14.0f, kBadgeSize - 14.0f}, {}, color);
    face.sprite = ui.sprites().circle();
    return ui.Label(name + " Number", badge.transform(), "1", 60.0f, {kBadgeSize, kBadgeSize}, {},
                    palette::kText);
}

// Carries the parts of one bar from BuildStageBar to BuildLevelBar; the pointers are borrowed from
// the scene. There is one stripe per stage and one point fewer, with point i sitting between
// stripes i and i + 1.
struct StageBar {
    engine::GameObject* tab;
    engine::Text* currentLevel;
    engine::Text* nextLevel;
    std::vector<engine::Ref<engine::Image>> stripes;
    std::vector<engine::Ref<engine::Image>> points;
};

// Stripes fill left to right as the zone's balls are hit; a marker between two stripes lights
// up when the zone before it is cleared.
StageBar BuildStageBar(const UiBuilder& ui, engine::Transform& hud, const std::string& name,
                       int stages) {
    StageBar bar;
    // The root is 620 wide, from the outer edge of one badge to that of the other. Its centre is
    // 186 below the top edge, so the badges start at 126, 30 under the 96-unit banner.
    engine::RectTransform& root = ui.Element(name, hud, {2.0f * kBadgeX + kBadgeSize, kBadgeSize},
                                             {0.0f, kBarY}, anchors::kTop);
    bar.tab = &root.gameObject();
    // The gaps come off the 360 units first: three stages give (360 - 28) / 3, about 110.7 each,
    // and two give 173. `stages` divides here, so it must be at least 1.
    const float stripeWidth = (kStripesWidth - kStripeGap * (stages - 1)) / stages;
    for (int stage = 0; stage < stages; ++stage) {
        // The first centre is half a stripe in from the left end. For two stages the centres fall
        // at -93.5 and 93.5.
        const float x = -kStripesWidth / 2 + stripeWidth / 2 + stage * (stripeWidth + kStripeGap);
        const std::string stripeName = name + " Stripe " + std::to_string(stage + 1);
        engine::Image& track = ui.Picture(stripeName + " Track", root.transform(),
                                          {stripeWidth, kStripeHeight}, {x, 0.0f}, palette::kTrack);
        // The fill is a child of a track of the same size, so the track shows through wherever the
        // fill has not reached. Stripes are stored in stage order, left to right.
        bar.stripes.emplace_back(
            &FillImage(ui.Picture(stripeName, track.transform(), {stripeWidth, kStripeHeight}, {},
                                  palette::kProgress),
                       engine::FillMethod::Horizontal));
    }
    // Runs once fewer than there are stages, so a bar of one stage would get no marker. With three
    // stages the markers sit at about -62.3 and 62.3, with two at 0.
    for (int boundary = 0; boundary + 1 < stages; ++boundary) {
        const float x =
            -kStripesWidth / 2 + (boundary + 1) * (stripeWidth + kStripeGap) - kStripeGap / 2;
        const std::string markerName = name + " Marker " + std::to_string(boundary + 1);
        engine::Image& ring = ui.Picture(markerName + " Ring", root.transform(),
                                         {kMarkerSize, kMarkerSize}, {x, 0.0f}, palette::kOutline);
        ring.sprite = ui.sprites().circle();
        // The 34-unit disc inside the 46-unit ring leaves a rim of 6. It starts empty, so an unlit
        // marker is a plain outline disc.
        engine::Image& marker =
            ui.Picture(markerName, ring.transform(), {kMarkerSize - 12.0f, kMarkerSize - 12.0f}, {},
                       palette::kGold);
        marker.sprite = ui.sprites().circle();
        bar.points.emplace_back(&FillImage(marker, engine::FillMethod::Radial360));
    }
    bar.currentLevel =
        &LevelBadge(ui, root.transform(), name + " Current", -kBadgeX, palette::kOrange);
    bar.nextLevel = &LevelBadge(ui, root.transform(), name + " Next", kBadgeX, palette::kQuiet);
    return bar;
}

void BuildLevelBar(const UiBuilder& ui, engine::Transform& hud, game::LevelProgressUI& bar) {
    // Three zones on every level past the first few; those have two.
    StageBar normal = BuildStageBar(ui, hud, "Level Bar", 3);
    // Both bars take the same place and neither is hidden here, so they overlap until one is
    // switched off through its tab. The stage counts fix the list sizes the component receives:
    // three stripes and two points, or two stripes and one point.
    StageBar easy = BuildStageBar(ui, hud, "Level Bar Easy", 2);
    bar.levelProgressTab = normal.tab;
    bar.currentLevelText = normal.currentLevel;
    bar.nextLevelText = normal.nextLevel;
    bar.progressStripes = normal.stripes;
    bar.progressPoints = normal.points;
    bar.levelProgressEasyTab = easy.tab;
    bar.currentEasyLevelText = easy.currentLevel;
    bar.nextEasyLevelText = easy.nextLevel;
    bar.progressEasyStripes = easy.stripes;
    bar.progressEasyPoints = easy.points;
}

// During the onboarding round the level bar stays up beneath; this panel covers it whole.
void BuildOnBoardingBar(const UiBuilder& ui, engine::Transform& hud, game::OnBoardingBar& bar) {
    // As wide as the level bar and 20 units taller than its badges at the top and bottom. It spans
    // 106 to 266 below the edge, still 10 clear of the banner.
    engine::Image& panel =
        ui.RoundedBox("Onboarding Bar", hud, {2.0f * kBadgeX + kBadgeSize, 160.0f}, {0.0f, kBarY},
                      palette::kPanelSolid, 50.0f, anchors::kTop);
    ui.Label("Onboarding Caption", panel.transform(), "HIT THE BALLS BACK!", 50.0f, {640.0f, 60.0f},
             {0.0f, 32.0f}, palette::kText);
    engine::Image& track = ui.RoundedBox("Onboarding Track", panel.transform(), {520.0f, 44.0f},
                                         {0.0f, -34.0f}, palette::kTrackOnPanel, 12.0f);
    // Inset by 8 units all round, so the track stays visible as a frame even when the stripe is
    // full.
    engine::Image& stripe =
        ui.Picture("Onboarding Stripe", track.transform(), {504.0f, 28.0f}, {}, palette::kProgress);
    panel.gameObject().SetActive(false);
    bar.onBoardingBarTab = &panel.gameObject();
    bar.progressStripe = &FillImage(stripe, engine::FillMethod::Horizontal);
}

void BuildScorePanel(const UiBuilder& ui, engine::Transform& hud, game::ScoreUI& score) {
    // The tab's centre is 370 below the top edge, which puts the number at 340 and the multiplier
    // at 465. The multiplier's box ends at 510 and the hearts begin at 518, so moving either one
    // has just 8 units to spare.
    engine::RectTransform& tab =
        ui.Element("Score", hud, {900.0f, 300.0f}, {0.0f, kScoreY}, anchors::kTop);
    engine::RectTransform& scoreGroup = ui.Cover("Score Group", tab.transform());
    score.levelScore = &ui.Label("Score Number", scoreGroup.transform(), "", 150.0f,
                                 {900.0f, 160.0f}, {0.0f, 30.0f}, palette::kText);
    engine::RectTransform& perfectGroup = ui.Cover("Multiplier Group", tab.transform());
    score.perfectMod = &ui.Label("Multiplier", perfectGroup.transform(), "", 80.0f, {400.0f, 90.0f},
                                 {0.0f, hud_layout::kMultiplierBelowScore}, palette::kGold);
    // A record shows the score alone, in gold: the best-score badge beneath says it is new, so
    // the screen carries one caption.
    engine::RectTransform& recordGroup = ui.Cover("New Record Group", tab.transform(), false);
    // Same size, font size and offset as the normal score, so swapping the two groups does not
    // make the number jump.
    score.newRecordScore = &ui.Label("New Record Score", recordGroup.transform(), "0", 150.0f,
                                     {900.0f, 160.0f}, {0.0f, 30.0f}, palette::kGold);
    // Hidden until the score's own start-up decides, as no-UI keeps it hidden.
    tab.gameObject().SetActive(false);
    score.scoreTab = &tab.gameObject();
    score.scoreText = &scoreGroup.gameObject();
    score.perfectText = &perfectGroup.gameObject();
    score.newRecordText = &recordGroup.gameObject();
}

void BuildBestScorePanel(const UiBuilder& ui, engine::Transform& hud, game::BestScoreUI& best) {
    // The badge spans 562 to 658 below the edge and the hearts 518 to 582, so the two would
    // overlap if they were shown together.
    engine::Image& tab = ui.RoundedBox("Best Score", hud, {440.0f, 96.0f}, {0.0f, kBestScoreY},
                                       palette::kPanel, 40.0f, anchors::kTop);
    engine::RectTransform& bestGroup = ui.Cover("Best Score Group", tab.transform());
    ui.Label("Best Caption", bestGroup.transform(), "BEST", 46.0f, {160.0f, 60.0f}, {-120.0f, 0.0f},
             palette::kGold);
    best.bestScoreText = &ui.Label("Best Number", bestGroup.transform(), "0", 60.0f,
                                   {260.0f, 70.0f}, {70.0f, 0.0f}, palette::kText);
    // Shares the badge with the group above and starts hidden, as the two captions occupy the same
    // space. The component gets both groups and the tab, to switch them separately.
    engine::RectTransform& recordGroup = ui.Cover("New Best Group", tab.transform(), false);
    ui.Label("New Best Caption", recordGroup.transform(), "NEW BEST!", 56.0f, {400.0f, 70.0f}, {},
             palette::kGold);
    tab.gameObject().SetActive(false);
    best.bestScoreTab = &tab.gameObject();
    best.bestScoreObj = &bestGroup.gameObject();
    best.newRecordObj = &recordGroup.gameObject();
}

// A heart: two round lobes over a point.
float HeartShape(engine::Vector2 p) {
    constexpr engine::Vector2 kPoint[] = {{22.0f, 150.0f}, {128.0f, 26.0f}, {234.0f, 150.0f}};
    // Distances are negative inside a lobe, and taking the smallest joins the parts into one
    // outline. The lobes have radius 62 and reach from x = 22 to x = 234, the width of the
    // polygon's top edge. They overlap between 110 and 146, so no gap opens in the middle.
    float d = engine::painting::ConvexPolygon(p, kPoint);
    for (float x : {84.0f, 172.0f})
        d = std::min(d, glm::length(p - engine::Vector2(x, 166.0f)) - 62.0f);
    return d;
}

}  // namespace

// The row is anchored to the top of the layer it is given, so that layer must reach the canvas's
// top edge for the hearts to land under the multiplier. The full cover made by BuildFeedback does.
void BuildLivesHearts(const UiBuilder& ui, engine::Transform& roundLayer) {
    // Room for the five lives of the first level; later rounds show three.
    constexpr int kSlots = 5;
    constexpr float kHeart = 64.0f;
    // Centre to centre, which leaves 12 units between hearts 64 wide; the five slots take 380 in
    // all.
    constexpr float kStep = 76.0f;
    engine::RectTransform& row = ui.Element("Lives", roundLayer, {kSlots * kStep, kHeart},
                                            {0.0f, hud_layout::kHeartsY}, anchors::kTop);
    auto& hearts = row.gameObject().AddComponent<LivesHearts>();
    // Painted once and shared by the shells and fills of all the slots.
    const std::shared_ptr<const engine::Sprite> shape =
        engine::painting::Paint("Heart", HeartShape);
    for (int i = 0; i < kSlots; ++i) {
        const std::string name = "Heart " + std::to_string(i + 1);
        // Placed in the row by the component, for whichever count a round shows.
        engine::Image& shell =
            ui.Picture(name, row.transform(), {kHeart, kHeart}, {}, palette::kOutline);
        shell.sprite = shape;
        // A 50-unit fill in a 64-unit shell leaves the outline showing around it. The component is
        // given the fills, in slot order, and can reach a shell as its fill's parent.
        engine::Image& fill =
            ui.Picture(name + " Fill", shell.transform(), {kHeart - 14.0f, kHeart - 14.0f},
                       {0.0f, 1.0f}, palette::kCoral);
        fill.sprite = shape;
        hearts.hearts.emplace_back(&fill);
    }
    hearts.spacing = kStep;
    hearts.loseSeconds = tuning::presentation::kHeartLoseSeconds;
    hearts.losePop = tuning::presentation::kHeartLosePop;
    hearts.fullColor = palette::kCoral;
    // The same coral at zero alpha, so a blend from full to empty changes the opacity and not the
    // hue.
    hearts.emptyColor =
        engine::Color(palette::kCoral.r, palette::kCoral.g, palette::kCoral.b, 0.0f);
}

void BuildHud(const UiBuilder& ui, game::GameUI& gameUI) {
    engine::GameObject& canvas = gameUI.gameObject();
    engine::Transform& hud = ui.Cover("HUD", canvas.transform()).transform();

    // The components sit on the canvas and not on their panels, so hiding a panel does not switch
    // off the component that has to show it again. Each is added before its panel is built,
    // because the helper writes into it.
    auto& levelBar = canvas.AddComponent<game::LevelProgressUI>();
    BuildLevelBar(ui, hud, levelBar);
    // Built after the level bar, as it has to be drawn over it.
    auto& onBoardingBar = canvas.AddComponent<game::OnBoardingBar>();
    BuildOnBoardingBar(ui, hud, onBoardingBar);
    auto& score = canvas.AddComponent<game::ScoreUI>();
    BuildScorePanel(ui, hud, score);
    auto& best = canvas.AddComponent<game::BestScoreUI>();
    BuildBestScorePanel(ui, hud, best);
    // The power-up component goes straight to its builder and, unlike the other four, is not
    // recorded on gameUI here.
    BuildPowerUpBadges(ui, hud, canvas.AddComponent<game::PowerUpUI>());

    gameUI.levelProgressUI = &levelBar;
    gameUI.onBoardingBar = &onBoardingBar;
    gameUI.scoreUI = &score;
    gameUI.bestScoreUI = &best;
}

}  // namespace content
