// The renderer on a real context (desktop OpenGL 3.3 and OpenGL ES 3.0), read back pixel by
// pixel. Its groups, in order:
//   the cove: sky, sea, shadows and effects in one picture; the shadow map kept on its unit
//   through an effect's first texture; the sun where its light comes from;
//   the sky left out where the sea covers the view;
//   kept shadows: the still casters' layer of the shadow map follows what moves and what goes;
//   flat shading: a faceted ball's faces;
//   resources and errors: meshes freed on the GPU, a world without a camera;
//   a showroom view: only its layer, in its rectangle, under its own light;
//   see-through things: batched effects keep the farthest-first order;
//   the world at a lower resolution: letterboxed frames, resizes, software renderers' names;
//   a frame without a depth buffer (a window made without one): the same picture, opaque.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/FrameUniforms.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/gl/StillCasters.h"
#include "engine/scene/GameObject.h"
#include "sim/SimWorld.h"
#include "tests/engine/render/gl/OffscreenContext.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Vector3;
using engine::gl::Renderer;

namespace {

using render_test::GlApi;

struct Image {
    int width;
    int height;
    std::vector<std::uint8_t> rgba;

    Color At(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return Color(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f);
    }
    // Mean colour of a square round a pixel.
    Color Around(engine::Vector2 p, int radius = 2) const {
        Color sum(0.0f);
        int count = 0;
        for (int y = static_cast<int>(p.y) - radius; y <= static_cast<int>(p.y) + radius; ++y) {
            for (int x = static_cast<int>(p.x) - radius; x <= static_cast<int>(p.x) + radius; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                sum += At(x, y);
                ++count;
            }
        }
        return count ? sum / static_cast<float>(count) : sum;
    }
};

float Brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3.0f;
}
float Difference(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// A small cove: a sandy island with a foam ring in the sea, a crate floating over it (its
// shadow falls on the sand), a red ball, a spark burst and a ball's trail.
class Cove {
public:
    Cove(sim::SimWorld& sim, int width, int height) : sim_(sim) {
        sim.world().screen().SetSize(width, height);
        GameObject& cameraObject = sim.Create("Main Camera", {0, 7, -11});
        cameraObject.tag = "MainCamera";
        cameraObject.transform().LookAt(Vector3(0, 1, 5));
        camera = &cameraObject.AddComponent<engine::Camera>();
        GameObject& sun = sim.Create("Sun");
        sun.transform().SetEulerAngles({50, -35, 0});
        light = &sun.AddComponent<engine::Light>();
        sim.Create("Look").AddComponent<engine::RenderSettings>();

        auto frustum = std::make_shared<const Mesh>(engine::meshes::Cone(7.0f, 2.0f, 20, 6.0f));
        Add("Island", frustum, {0, 0, 5}, engine::ColorFromHex(0xF2D58A));
        auto ring = std::make_shared<const Mesh>(engine::meshes::Torus(6.6f, 0.45f, 32, 6));
        MeshRenderer& foam = Add("Foam", ring, {0, 0.05f, 5}, Color(1, 1, 1, 0.8f));
        foam.material().transparent = true;
        foam.material().unlit = true;
        foam.transform().SetLocalScale({1, 0.25f, 1});
        auto crateMesh = std::make_shared<const Mesh>(engine::meshes::RoundedBox({2, 2, 2}, 0.2f));
        crate = &Add("Crate", crateMesh, {-2, 4, 6}, engine::ColorFromHex(0xB5763A));
        auto ballMesh = std::make_shared<const Mesh>(engine::meshes::Sphere(0.8f, 20, 12));
        ball = &Add("Ball", ballMesh, {2.5f, 1.8f, 3}, engine::ColorFromHex(0xE8302A));
        ball->material().rim = 0.4f;

        sim.scene().Build([&] {
            GameObject& burst = sim.Create("Sparks", {1.5f, 1.5f, -3.5f});
            sparks = &burst.AddComponent<engine::ParticleSystem>();
            sparks->rateOverTime = 0.0f;
            sparks->bursts = {{0.0f, 60}};
            sparks->startLifetime = {2.0f, 2.0f};
            sparks->startSpeed = {1.0f, 2.0f};
            sparks->startSize = {0.5f, 0.7f};
            sparks->shape = {engine::ParticleShape::Sphere, 0.3f, 0.0f};
            sparks->colorOverLifetime = {engine::ColorFromHex(0xFFE14D), Color(1, 0.4f, 0, 0)};
            sparks->additive = true;
        });
        GameObject& flyer = sim.Create("Flyer", {6, 2, 12});
        trail = &flyer.AddComponent<engine::TrailRenderer>();
        trail->time = 1.0f;
        trail->startWidth = 0.6f;
        trail->startColor = Color(1, 1, 1, 0.9f);
        GameObject& marker = sim.Create("Marker", {3.5f, 5, 9});
        auto& sprite = marker.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = std::make_shared<const engine::Sprite>(
            "Star", std::make_shared<const engine::Texture>(engine::textures::Star(64, 5, 0.45f)));
        sprite.color = engine::ColorFromHex(0xFFD23F);
        sprite.size = {1.5f, 1.5f};
    }

    // The flyer sweeps towards the island, drawing its trail.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Vector3 p = trail->transform().position();
            trail->transform().SetPosition(p + Vector3(-0.12f, 0.03f, -0.1f));
            sim_.StepFrames(1);
        }
    }

    engine::Vector2 ScreenOf(const Vector3& world) const {
        Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    MeshRenderer* crate = nullptr;
    MeshRenderer* ball = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    engine::TrailRenderer* trail = nullptr;

private:
    MeshRenderer& Add(const char* name, std::shared_ptr<const Mesh> mesh, const Vector3& at,
                      const Color& color) {
        MeshRenderer& renderer = sim_.Create(name, at).AddComponent<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.material().color = color;
        return renderer;
    }

    sim::SimWorld& sim_;
};

class RendererTest : public render_test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        renderer_ = std::make_unique<Renderer>();
    }
    void TearDown() override {
        renderer_.reset();
        GlTest::TearDown();
    }

    Image Render() {
        renderer_->Render(sim_.world(), kWidth, kHeight);
        return Image{kWidth, kHeight, renderer_->ReadPixels(kWidth, kHeight)};
    }

    std::unique_ptr<Renderer> renderer_;
    sim::SimWorld sim_;
};

TEST_P(RendererTest, DrawsTheCoveWithSkySeaShadowsAndEffects) {
    Cove cove(sim_, kWidth, kHeight);
    cove.Run(20);
    Image image = Render();
    std::string png = testing::TempDir() + "render_gl_cove_" +
                      (GetParam() == GlApi::Es30 ? "es" : "core") + ".png";
    std::string error;
    ASSERT_TRUE(engine::gl::WritePng(png, image.width, image.height, image.rgba, error)) << error;
    std::ifstream file(png, std::ios::binary);
    char signature[4] = {};
    file.read(signature, 4);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 500u) << "a scene, not a flat fill";

    // The sky at the top is blue; the sea at the bottom is a different, greener blue.
    Color sky = image.Around({kWidth * 0.5f, kHeight - 4.0f}, 3);
    Color sea = image.Around({kWidth * 0.15f, 6.0f}, 3);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sea.g, sea.r);
    EXPECT_GT(Difference(sky, sea), 0.15f);

    // The red ball shows where the camera's own conversion puts it: front faces survive the
    // winding, the projection and the z flip.
    Color ball = image.Around(cove.ScreenOf(cove.ball->transform().position()));
    EXPECT_GT(ball.r, ball.g + 0.25f);
    EXPECT_GT(ball.r, ball.b + 0.25f);

    // The crate's shadow lies on the sand along the sun's direction, darker than open sand.
    Vector3 down = cove.light->transform().forward();
    Vector3 crate = cove.crate->transform().position();
    Vector3 shadowed = crate + down * ((1.0f - crate.y) / down.y);
    Vector3 open = shadowed + Vector3(3.0f, 0, -1.0f);
    EXPECT_LT(Brightness(image.Around(cove.ScreenOf(shadowed))),
              Brightness(image.Around(cove.ScreenOf(open))) - 0.1f);

    // The sparks and the trail add light where they are.
    Color withSparks = image.Around(cove.ScreenOf(cove.sparks->transform().position()), 3);
    Vector3 trailMiddle = cove.trail->points()[cove.trail->points().size() / 2].position;
    Color withTrail = image.Around(cove.ScreenOf(trailMiddle), 1);
    cove.sparks->gameObject().SetActive(false);
    cove.trail->gameObject().SetActive(false);
    Image without = Render();
    EXPECT_GT(
        Brightness(withSparks),
        Brightness(without.Around(cove.ScreenOf(cove.sparks->transform().position()), 3)) + 0.05f);
    EXPECT_GT(Brightness(withTrail), Brightness(without.Around(cove.ScreenOf(trailMiddle), 1)));

    EXPECT_EQ(sim_.world().log().CountContaining("OpenGL error"), 0u);
}

// The lit program samples the shadow map through a depth-compare sampler. An effect's texture
// is made at its first draw, in the middle of the frame; made on the map's unit, it took the
// map's place, and the blended meshes drawn next sampled colour texels as depth (WebGL refuses
// that draw; desktop drivers shade it with whatever they read).
TEST_P(RendererTest, AnEffectsFirstTextureLeavesTheShadowMapOnItsUnit) {
    Cove cove(sim_, kWidth, kHeight);
    cove.Run(2);
    Render();
    glActiveTexture(GL_TEXTURE0 + engine::gl::kShadowMapUnit);
    GLint compare = GL_NONE;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(compare, GL_COMPARE_REF_TO_TEXTURE) << "the shadow map's unit holds another texture";
}

// Each sky pixel finds its own view direction: the sun's disc shows where its light comes from
// wherever the camera turns, and the sky at the same height across the screen stays darker
// and bluer.
TEST_P(RendererTest, TheSunShowsInTheSkyWhereItsLightComesFrom) {
    sim_.world().screen().SetSize(kWidth, kHeight);
    GameObject& eye = sim_.Create("Main Camera", {0, 2, 0});
    eye.tag = "MainCamera";
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    GameObject& sun = sim_.Create("Sun");
    sun.transform().SetEulerAngles({45, 30, 0});
    sun.AddComponent<engine::Light>();
    sim_.Create("Look").AddComponent<engine::RenderSettings>();
    const Vector3 sunPoint = eye.transform().position() - sun.transform().forward() * 100.0f;

    struct Case {
        const char* name;
        Vector3 aimOffset;  // where the camera looks, from the sun's point, in metres
    };
    const Case cases[] = {
        {"sun in the middle", {0, 0, 0}},
        {"sun to the upper left", {22, -18, 10}},
        {"sun to the lower right", {-20, 20, -12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eye.transform().LookAt(sunPoint + c.aimOffset);
        sim_.StepFrames(1);
        const Image image = Render();
        Vector3 onScreen = camera.WorldToScreenPoint(sunPoint);
        ASSERT_GT(onScreen.z, 0.0f);
        ASSERT_TRUE(onScreen.x > 8 && onScreen.x < kWidth - 8 && onScreen.y > 8 &&
                    onScreen.y < kHeight - 8)
            << onScreen.x << ", " << onScreen.y;
        const Color disc = image.Around({onScreen.x, onScreen.y}, 1);
        // The same height on the screen, where the sky's gradient is the same, across from it.
        float acrossX =
            onScreen.x < kWidth * 0.5f ? onScreen.x + kWidth * 0.4f : onScreen.x - kWidth * 0.4f;
        const Color across = image.Around({acrossX, onScreen.y}, 1);
        EXPECT_GT(Brightness(disc), 0.9f);
        EXPECT_LT(Brightness(across), Brightness(disc) - 0.2f);
        EXPECT_GT(across.b, across.r);
    }
}

// The sky is left out where the sea covers the whole view, and only there: wherever it is left
// out by mistake, the clear colour (the sea's depths, magenta here) shows through a hole.
TEST_P(RendererTest, TheSkyIsLeftOutOnlyWhereTheSeaCoversTheView) {
    Cove cove(sim_, kWidth, kHeight);
    engine::RenderSettings& look = *sim_.scene().FindObjectOfType<engine::RenderSettings>();
    const Color clear(1, 0, 1, 1);
    look.waterDeepColor = clear;
    struct Case {
        const char* name;
        Vector3 eye;
        float pitch;  // degrees below the horizon
        float far;
        bool skyDrawn;
    };
    // The view's top edge is 30 degrees above its middle.
    const Case cases[] = {
        {"looking down on the island", {0, 12, -10}, 45, 1000, false},
        {"the horizon a sliver below the top edge", {0, 7, -11}, 29, 1000, true},
        {"the top edge on the sea 400 m off", {0, 7, -11}, 31, 1000, false},
        {"the sea cut off by the far plane", {0, 12, -10}, 45, 30, true},
        {"the sea's edge in view from high up", {0, 120, -10}, 33, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float pitch = glm::radians(c.pitch);
        cove.camera->transform().SetPosition(c.eye);
        cove.camera->transform().LookAt(c.eye + Vector3(0, -std::sin(pitch), std::cos(pitch)));
        cove.camera->farClipPlane = c.far;
        sim_.StepFrames(1);
        const Image image = Render();
        EXPECT_EQ(renderer_->stats().skyDrawn, c.skyDrawn);
        int holes = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                holes += Difference(image.At(x, y), clear) < 0.02f;
            }
        }
        EXPECT_EQ(holes, 0);
        if (c.skyDrawn) {
            Color top = image.Around({kWidth * 0.5f, kHeight - 2.0f}, 1);
            EXPECT_GT(top.b, top.g) << "sky, not sea";
        }
    }
}

// Across the ball's middle a smooth ball's light changes a little from pixel to pixel; a
// flat-shaded one's stays level over each face and steps at the face's edges, and its faces
// are lit from outside, as bright near the sun's side as the smooth ball.
// The share of pixels whose largest channel difference is above 5 %.
double ShareDiffering(const Image& a, const Image& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        if (most > 13) differing += 1;
    }
    return differing / static_cast<double>(a.rgba.size() / 4);
}

// Still casters are drawn into the shadow map's kept layer once and kept; whatever changes,
// the next frame shows what a renderer drawing its very first frame shows, with no shadow left
// behind where a caster was and none missing where it is.
TEST_P(RendererTest, KeptShadowsFollowWhatMovesWhatGoesAndTheCamera) {
    struct Case {
        const char* what;
        std::function<void(Cove&)> change;
        // Whether the kept layer must be drawn again, or can be read at an offset.
        bool redrawn;
    };
    const Case cases[] = {
        {"the crate moves",
         [](Cove& cove) {
             auto& at = cove.crate->transform();
             at.SetPosition(at.position() + Vector3(1.5f, 0.0f, 1.0f));
         },
         true},
        {"the crate turns",
         [](Cove& cove) {
             cove.crate->transform().SetEulerAngles({0, 40, 25});
         },
         true},
        {"the crate is gone", [](Cove& cove) { cove.crate->gameObject().SetActive(false); }, true},
        {"the sun turns",
         [](Cove& cove) {
             cove.light->transform().SetEulerAngles({60, -20, 0});
         },
         true},
        {"the camera slides sideways",
         [](Cove& cove) {
             auto& at = cove.camera->transform();
             at.SetPosition(at.position() + Vector3(0.7f, 0.0f, 0.0f));
         },
         false},
    };
    auto draw = [&](Renderer& renderer, sim::SimWorld& sim) {
        renderer.Render(sim.world(), kWidth, kHeight);
        return Image{kWidth, kHeight, renderer.ReadPixels(kWidth, kHeight)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::SimWorld sim;
        Cove cove(sim, kWidth, kHeight);
        Renderer kept;
        Image settled = draw(kept, sim);
        for (int i = 0; i < engine::gl::StillCasters::kFramesToSettle + 1; ++i) {
            settled = draw(kept, sim);
        }
        EXPECT_EQ(kept.stats().stillShadowCasters, 3) << "the island, the crate and the ball";
        EXPECT_FALSE(kept.stats().shadowLayerDrawn) << "a steady frame keeps the layer";

        c.change(cove);
        Image after = draw(kept, sim);
        EXPECT_EQ(kept.stats().shadowLayerDrawn, c.redrawn);
        Renderer fresh;
        Image first = draw(fresh, sim);
        EXPECT_GT(ShareDiffering(settled, first), 0.002) << "the change shows";
        EXPECT_LT(ShareDiffering(after, first), 0.0005);
    }
    EXPECT_EQ(sim_.world().log().CountContaining("OpenGL error"), 0u);
}

TEST_P(RendererTest, AFlatShadedBallShowsItsFacesLitFromOutside) {
    Cove cove(sim_, kWidth, kHeight);
    cove.ball->transform().SetLocalScale(Vector3(3.0f));
    cove.ball->material().rim = 0.0f;
    cove.ball->material().color = Color(0.6f, 0.6f, 0.6f, 1.0f);
    Vector3 centre = cove.ball->transform().position();
    Vector3 across = cove.camera->transform().right() * 2.0f;
    int from = static_cast<int>(cove.ScreenOf(centre - across).x);
    int to = static_cast<int>(cove.ScreenOf(centre + across).x);
    int y = static_cast<int>(cove.ScreenOf(centre).y);
    ASSERT_GT(to - from, 40) << "the ball fills enough of the picture";
    struct Line {
        int steps = 0;  // neighbours more than 4 % apart
        int level = 0;  // neighbours the same to within one colour step
        float brightest = 0.0f;
    };
    auto scan = [&](bool flat) {
        cove.ball->material().flatShading = flat;
        Image image = Render();
        Line line;
        for (int x = from; x < to; ++x) {
            float here = Brightness(image.At(x, y));
            float next = Brightness(image.At(x + 1, y));
            line.steps += std::fabs(next - here) > 0.02f;
            line.level += std::fabs(next - here) < 1.5f / 255.0f;
            line.brightest = std::max(line.brightest, here);
        }
        return line;
    };
    Line smooth = scan(false);
    Line flat = scan(true);
    EXPECT_EQ(smooth.steps, 0);
    EXPECT_GE(flat.steps, 4) << "several faces across the middle";
    EXPECT_GT(flat.level, (to - from) / 2) << "each face one colour";
    EXPECT_NEAR(flat.brightest, smooth.brightest, 0.1f);
}

TEST_P(RendererTest, FreesAMeshOnTheGpuOnceNoRendererHoldsIt) {
    Cove cove(sim_, kWidth, kHeight);
    Render();
    int held = renderer_->stats().gpuMeshes;
    EXPECT_EQ(held, 7) << "island, foam, crate and ball, and the shadow shapes of all but the foam";
    EXPECT_GE(renderer_->stats().drawCalls, 6);
    sim_.scene().Destroy(cove.ball->gameObject());
    sim_.StepFrames(1);
    Render();
    EXPECT_EQ(renderer_->stats().gpuMeshes, held - 2) << "the ball's copy and its shadow shape";
}

TEST_P(RendererTest, WithoutACameraItClearsAndWarnsOnce) {
    Render();
    Render();
    EXPECT_EQ(sim_.world().log().CountContaining("no camera"), 1u);
}

// A showroom far above the cove, on a layer of its own: a white box lit green by its own light
// in a room without ambient light, and a camera that sees only that layer. Made before the
// cove, so its light and look come first in the scene: only the layer filter keeps them out
// of the cove's picture.
struct Showroom {
    static constexpr int kLayer = 20;

    explicit Showroom(sim::SimWorld& sim) {
        GameObject& eye = sim.Create("Showroom Camera", {0, 100, 0});
        camera = &eye.AddComponent<engine::Camera>();
        camera->cullingMask = 1u << kLayer;
        GameObject& key = sim.Create("Showroom Light", {0, 100, 0});
        key.transform().SetEulerAngles({20, 0, 0});
        key.AddComponent<engine::Light>().color = Color(0.1f, 1.0f, 0.1f, 1.0f);
        auto& look = sim.Create("Showroom Look").AddComponent<engine::RenderSettings>();
        look.ambientSkyColor = Color(0, 0, 0, 1);
        look.ambientGroundColor = Color(0, 0, 0, 1);
        look.fogMode = engine::FogMode::Off;
        GameObject& box = sim.Create("Showroom Box", {0, 100, 5});
        auto& renderer = box.AddComponent<MeshRenderer>();
        renderer.mesh = std::make_shared<const Mesh>(engine::meshes::Box({2, 2, 2}));
        renderer.material().color = engine::colors::White;
        for (GameObject* object : {&eye, &key, &look.gameObject(), &box})
            object->layer = kLayer;
        objects = {&eye, &key, &look.gameObject(), &box};
    }

    engine::Camera* camera = nullptr;
    std::vector<GameObject*> objects;
};

TEST_P(RendererTest, AShowroomViewDrawsOnlyItsLayerInItsRectangleUnderItsOwnLight) {
    Showroom room(sim_);
    Cove cove(sim_, kWidth, kHeight);
    cove.camera->cullingMask &= ~(1u << Showroom::kLayer);
    sim_.StepFrames(1);
    const Image coveOnly = Render();

    // The cove's picture does not change with the showroom gone: nothing of it was drawn.
    for (GameObject* object : room.objects)
        object->SetActive(false);
    EXPECT_EQ(Render().rgba, coveOnly.rgba);
    for (GameObject* object : room.objects)
        object->SetActive(true);

    // The showroom drawn over the left half of the cove's picture.
    const int half = kWidth / 2;
    renderer_->Render(sim_.world(), kWidth, kHeight);
    renderer_->RenderView(sim_.world(), *room.camera, 0, 0, half, kHeight);
    const Image both{kWidth, kHeight, renderer_->ReadPixels(kWidth, kHeight)};
    // The box in the middle of its view, green under the showroom's light.
    const Color box = both.Around({half * 0.5f, kHeight * 0.5f}, 2);
    EXPECT_GT(box.g, 0.3f);
    EXPECT_GT(box.g, box.r + 0.2f);
    EXPECT_GT(box.g, box.b + 0.2f);
    // Around the box the cove still shows: a view keeps what lies behind it; the right half is
    // untouched.
    EXPECT_LT(Difference(both.At(2, kHeight - 3), coveOnly.At(2, kHeight - 3)), 0.02f);
    for (int y = 0; y < kHeight; y += 7) {
        for (int x = half; x < kWidth; x += 7) {
            ASSERT_LT(Difference(both.At(x, y), coveOnly.At(x, y)), 0.001f) << x << ", " << y;
        }
    }
    EXPECT_EQ(sim_.world().log().CountContaining("OpenGL error"), 0u);
}

// See-through things stacked in front of a camera on a black stage without light, fog, sea or
// sky: each pane is a sprite or a glass box covering the middle of the view. Sprites next to
// each other in the depth order share a draw call; the picture must still be the farthest
// blended first, whatever order they were made in.
struct Pane {
    float distance;
    Color color;
    bool glass = false;
};

struct StackCase {
    const char* what;
    std::vector<Pane> panes;
    int drawCalls;
};

// The panes over black, farthest first.
Color Blended(std::vector<Pane> panes) {
    std::sort(panes.begin(), panes.end(),
              [](const Pane& a, const Pane& b) { return a.distance > b.distance; });
    Color result(0, 0, 0, 1);
    for (const Pane& pane : panes) {
        for (int i = 0; i < 3; ++i)
            result[i] = pane.color[i] * pane.color.a + result[i] * (1.0f - pane.color.a);
    }
    return result;
}

TEST_P(RendererTest, BatchedEffectsKeepTheFarthestFirstOrder) {
    // Below 0.8, where the lit shader's soft clip leaves colours alone.
    const Color red(0.8f, 0, 0, 0.6f);
    const Color green(0, 0.8f, 0, 0.6f);
    const Color blue(0, 0, 0.8f, 0.6f);
    const StackCase cases[] = {
        {"three sprites made far to near", {{9, red}, {7, green}, {5, blue}}, 1},
        {"three sprites made near to far", {{5, blue}, {7, green}, {9, red}}, 1},
        {"a glass box between two sprites", {{9, red}, {7, green, true}, {5, blue}}, 3},
        {"two sprites behind a glass box", {{5, blue, true}, {9, red}, {7, green}}, 2},
    };
    for (const StackCase& stack : cases) {
        SCOPED_TRACE(stack.what);
        sim::SimWorld sim;
        sim.world().screen().SetSize(kWidth, kHeight);
        auto& camera = sim.Create("Camera").AddComponent<engine::Camera>();
        camera.clearFlags = engine::CameraClearFlags::SolidColor;
        camera.backgroundColor = Color(0, 0, 0, 1);
        auto& look = sim.Create("Look").AddComponent<engine::RenderSettings>();
        look.fogMode = engine::FogMode::Off;
        look.water = false;
        auto box = std::make_shared<const Mesh>(engine::meshes::Box({4, 4, 0.1f}));
        for (const Pane& pane : stack.panes) {
            GameObject& object = sim.Create("Pane", {0, 0, pane.distance});
            if (pane.glass) {
                auto& glass = object.AddComponent<MeshRenderer>();
                glass.mesh = box;
                glass.material().color = pane.color;
                glass.material().transparent = true;
                glass.material().unlit = true;
            } else {
                auto& sprite = object.AddComponent<engine::SpriteRenderer>();
                sprite.color = pane.color;
                sprite.size = {4, 4};
            }
        }
        sim.StepFrames(1);
        renderer_->Render(sim.world(), kWidth, kHeight);
        Image image{kWidth, kHeight, renderer_->ReadPixels(kWidth, kHeight)};
        EXPECT_EQ(renderer_->stats().drawCalls, stack.drawCalls);
        EXPECT_LT(Difference(image.Around({kWidth * 0.5f, kHeight * 0.5f}), Blended(stack.panes)),
                  0.03f);
    }
}

// Where a host puts the frame in its framebuffer, and how much of the frame's resolution the
// world is drawn at. One renderer draws them in turn, so its offscreen target must follow the
// frame's size and the scale from case to case.
struct ScaledFrameCase {
    const char* what;
    int x, y, width, height;
    float scale;
};

TEST_P(RendererTest, AScaledWorldFillsTheFrameAreaAndLooksLikeTheFullOne) {
    const ScaledFrameCase cases[] = {
        {"the whole framebuffer at three quarters", 0, 0, kWidth, kHeight, 0.75f},
        {"a letterboxed frame at three quarters", 30, 40, 200, 360, 0.75f},
        {"a wide frame at the bottom at half", 0, 0, kWidth, 150, 0.5f},
        {"the whole framebuffer again at 0.8", 0, 0, kWidth, kHeight, 0.8f},
        {"an odd-sized frame off the corner at 0.8", 7, 121, 201, 333, 0.8f},
    };
    const Color bar(1, 0, 1, 1);
    for (const ScaledFrameCase& frame : cases) {
        SCOPED_TRACE(frame.what);
        sim::SimWorld sim;
        Cove cove(sim, frame.width, frame.height);
        cove.Run(20);
        // The host fills its framebuffer with the bars' colour, then has the frame drawn.
        auto draw = [&](float scale) {
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, kWidth, kHeight);
            glClearColor(bar.r, bar.g, bar.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            renderer_->SetResolutionScale(scale);
            renderer_->SetOrigin(frame.x, frame.y);
            renderer_->Render(sim.world(), frame.width, frame.height);
            renderer_->SetOrigin(0, 0);
            return Image{kWidth, kHeight, renderer_->ReadPixels(kWidth, kHeight)};
        };
        const Image full = draw(1.0f);
        const Image scaled = draw(frame.scale);

        // Outside the frame the bars stay; inside, no pixel is left unfilled, not even along
        // the frame's edges, and the two pictures agree but for a few edge pixels.
        int inside = 0;
        int unlike = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bool framed = x >= frame.x && x < frame.x + frame.width && y >= frame.y &&
                              y < frame.y + frame.height;
                Color pixel = scaled.At(x, y);
                if (!framed) {
                    ASSERT_LT(Difference(pixel, bar), 0.01f) << "bar at " << x << ", " << y;
                    continue;
                }
                ASSERT_GT(Difference(pixel, bar), 0.1f) << "unfilled at " << x << ", " << y;
                inside += 1;
                if (Difference(pixel, full.At(x, y)) > 0.15f) unlike += 1;
            }
        }
        EXPECT_LT(unlike, inside / 20) << unlike << " of " << inside << " pixels differ";

        // Flat areas match where the camera's conversions put them: the sky along the frame's
        // top, the sea along its bottom, the red ball.
        const engine::Vector2 origin(static_cast<float>(frame.x), static_cast<float>(frame.y));
        const engine::Vector2 top = origin + engine::Vector2(frame.width * 0.5f, frame.height - 1);
        const engine::Vector2 bottom = origin + engine::Vector2(frame.width * 0.15f, 0.0f);
        const engine::Vector2 ball = origin + cove.ScreenOf(cove.ball->transform().position());
        for (engine::Vector2 at : {top, bottom, ball}) {
            EXPECT_LT(Difference(scaled.Around(at, 1), full.Around(at, 1)), 0.05f)
                << at.x << ", " << at.y;
        }
        EXPECT_GT(scaled.Around(ball).r, scaled.Around(ball).g + 0.25f);
        EXPECT_EQ(sim.world().log().CountContaining("OpenGL error"), 0u);
    }
}

// A colour buffer without depth, bound for drawing in place of the context's own framebuffer:
// the window a host makes without a depth buffer. On desktop OpenGL its pixels are BGRA, as a
// window's are; without alpha it is RGB, as a web canvas is.
class ColourOnlyFrame {
public:
    ColourOnlyFrame(int width, int height, bool alpha) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        bool desktop = engine::gl::IsDesktopGl();
        if (!alpha) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                         nullptr);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, desktop ? GL_RGBA : GL_RGBA8, width, height, 0,
                         desktop ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~ColourOnlyFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &colour_);
    }
    ColourOnlyFrame(const ColourOnlyFrame&) = delete;
    ColourOnlyFrame& operator=(const ColourOnlyFrame&) = delete;

    bool complete() const { return complete_; }
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
    void Unbind() const { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }

private:
    GLint previous_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    bool complete_ = false;
};

// The world needs a depth buffer the frame no longer has: drawn through the renderer's own
// target, the picture is the one a frame with depth gets, bars and all, at the full resolution
// and a lower one; a showroom view keeps what lies behind it, on a frame with alpha (a window)
// and without (a web canvas). Whatever blends into it (sea, foam, sparks), the frame stays
// opaque, with depth or without.
TEST_P(RendererTest, AFrameWithoutDepthGetsTheSameOpaquePicture) {
    const struct {
        ScaledFrameCase frame;
        bool alpha;
    } cases[] = {
        {{"the whole framebuffer at full resolution", 0, 0, kWidth, kHeight, 1.0f}, true},
        {{"a letterboxed frame at full resolution", 30, 40, 200, 360, 1.0f}, true},
        {{"a letterboxed frame at 0.7", 30, 40, 200, 360, 0.7f}, true},
        {{"a web canvas, without alpha, at 0.6", 0, 0, kWidth, kHeight, 0.6f}, false},
    };
    const Color bar(1, 0, 1, 1);
    for (const auto& entry : cases) {
        // A plain reference: the lambdas below capture it.
        const ScaledFrameCase& frame = entry.frame;
        SCOPED_TRACE(frame.what);
        ColourOnlyFrame depthless(kWidth, kHeight, entry.alpha);
        ASSERT_TRUE(depthless.complete());
        depthless.Unbind();
        sim::SimWorld sim;
        Showroom room(sim);
        // A blue wall behind the box, drawn after it (nearest first): only a depth test keeps
        // the box in front.
        GameObject& wall = sim.Create("Showroom Wall", {0, 100, 9});
        wall.layer = Showroom::kLayer;
        auto& wallRenderer = wall.AddComponent<MeshRenderer>();
        wallRenderer.mesh = std::make_shared<const Mesh>(engine::meshes::Box({6, 6, 1}));
        wallRenderer.material().color = Color(0, 0, 1, 1);
        Cove cove(sim, frame.width, frame.height);
        cove.camera->cullingMask &= ~(1u << Showroom::kLayer);
        cove.Run(20);
        auto draw = [&](bool withDepth) {
            if (!withDepth) depthless.Bind();
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, kWidth, kHeight);
            glClearColor(bar.r, bar.g, bar.b, 1.0f);
            glClear(withDepth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
            renderer_->SetResolutionScale(frame.scale);
            renderer_->SetOrigin(frame.x, frame.y);
            renderer_->Render(sim.world(), frame.width, frame.height);
            renderer_->RenderView(sim.world(), *room.camera, 0, 0, frame.width / 2,
                                  frame.height / 2);
            renderer_->SetOrigin(0, 0);
            Image image{kWidth, kHeight, renderer_->ReadPixels(kWidth, kHeight)};
            depthless.Unbind();
            return image;
        };
        const Image deep = draw(true);
        const Image flat = draw(false);

        int unlike = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (const Image* image : {&deep, &flat}) {
                    ASSERT_EQ(image->rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4 + 3], 255)
                        << (image == &deep ? "with" : "without") << " depth at " << x << ", " << y;
                }
                if (Difference(flat.At(x, y), deep.At(x, y)) > 0.05f) unlike += 1;
            }
        }
        // The same but for rounding (a software renderer filters the stretch its own way) and a
        // stray edge pixel or two.
        EXPECT_LT(unlike, 8) << unlike << " pixels differ";
        // The showroom's box, green, in the view's rectangle at the frame's bottom left.
        const Color box =
            flat.Around({frame.x + frame.width * 0.25f, frame.y + frame.height * 0.25f}, 1);
        EXPECT_GT(box.g, box.r + 0.2f);
        EXPECT_EQ(sim.world().log().CountContaining("OpenGL error"), 0u);
    }
}

TEST(SoftwareRendererTest, KnowsTheRenderersThatDrawOnTheCpu) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        {"Mali-G78", false},
        {"Adreno (TM) 640", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"WebKit WebGL", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(engine::gl::NamesSoftwareRenderer(entry.renderer), entry.software)
            << (entry.renderer ? entry.renderer : "(none)");
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, RendererTest, render_test::kBothApis, render_test::ApiName);

}  // namespace
