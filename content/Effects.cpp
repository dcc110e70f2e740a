/*
 * Configures ParticleSystem components in code to make bursts, looping markers, fires and weather.
 * The functions that return a prefab wrap a lambda that builds a small object tree once it is
 * handed a world; Fire, Glow, Sparkles and AddWeather build at once under a parent the caller
 * supplies. Each system starts from OneShot or Looping, which set the timing and emission, and the
 * code after that call sets the look. Later assignments win, so overrides have to stay below the
 * helper call they adjust. The star and ring sprites are built once and shared between effects.
 */
#include "content/Effects.h"

#include <memory>
#include <string>

#include "content/FollowCamera.h"
#include "content/Modeling.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Textures.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

namespace content::effects {

namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::ParticleShape;
using engine::ParticleSystem;
using engine::Vector3;

// The function-local static builds the texture on the first call and hands the same sprite to
// later callers, so spawning a star effect costs no new texture.
std::shared_ptr<const engine::Sprite> StarSprite() {
    static const auto sprite = std::make_shared<const engine::Sprite>(
        "star", std::make_shared<const engine::Texture>(engine::textures::Star(64, 5, 0.45f)));
    return sprite;
}

// Cached the same way as StarSprite: one texture for the life of the program, however many rings
// are spawned.
std::shared_ptr<const engine::Sprite> RingSprite() {
    static const auto sprite = std::make_shared<const engine::Sprite>(
        "ring", std::make_shared<const engine::Texture>(engine::textures::Ring(64, 0.22f)));
    return sprite;
}

// Takes its colour by value, so the caller's copy keeps its alpha. Keeping red, green and blue
// matters in a gradient: ending on Faded(start) fades without changing hue, while ending on
// another faded colour shifts hue on the way out.
Color Faded(Color color) {
    color.a = 0.0f;
    return color;
}

// A system that throws `count` particles at once and is gone when they are.
ParticleSystem& OneShot(engine::World& world, const std::string& name, engine::Transform* parent,
                        int count) {
    engine::GameObject& object = modeling::Node(world, name, parent);
    auto& system = object.AddComponent<ParticleSystem>();
    system.duration = 0.2f;
    system.looping = false;
    // With no steady rate, the burst at time zero is the sole source of particles, so `count` is
    // the exact total.
    system.rateOverTime = 0.0f;
    system.bursts = {{0.0f, count}};
    // Particles already thrown stay where they are in the world if the object moves; CoinPick
    // turns this off again.
    system.simulateInWorldSpace = true;
    // Only a root asks to be destroyed; a system built under a parent leaves its removal to that
    // parent. The roots here therefore have the longest maximum lifetime of their tree: in
    // Explosion the smoke can last 2.34 s and the sparks 1 s. Keep it so when changing lifetimes,
    // or a child may be cut short.
    system.destroyWhenDone = parent == nullptr;
    system.shape.kind = ParticleShape::Sphere;
    // A small default spread; effects that need a single centred disc set the radius back to zero.
    system.shape.radius = 0.2f;
    return system;
}

// A system that keeps emitting while its object is active.
ParticleSystem& Looping(engine::World& world, const std::string& name, engine::Transform& parent,
                        float rate, const Vector3& position = {}, const Vector3& euler = {}) {
    // Sets neither the simulation space nor the emitter shape, so callers choose the space
    // themselves and inherit the ParticleSystem's default shape unless they replace it. Nothing
    // here asks for removal either: the system lasts as long as its object.
    engine::GameObject& object = modeling::Node(world, name, &parent, position, euler);
    auto& system = object.AddComponent<ParticleSystem>();
    system.duration = 1.0f;
    system.looping = true;
    system.rateOverTime = rate;
    return system;
}

// A bright disc that blinks once: the flash of a shot, a hit or a blast.
void Flash(engine::World& world, engine::Transform& parent, const Color& color, float size,
           float seconds) {
    // Always built under a parent, so the flash does not destroy itself and relies on the effect's
    // root for that.
    ParticleSystem& flash = OneShot(world, "Flash", &parent, 1);
    flash.startLifetime = {seconds, seconds};
    flash.startSpeed = {0.0f, 0.0f};
    flash.startSize = {size, size};
    // Factors on the start size: a flash of size 2.2 swells from 1.32 to 3.08 while it fades.
    flash.sizeOverLifetime = {0.6f, 1.4f};
    flash.colorOverLifetime = {color, Faded(color)};
    // Together with the zero speed this pins the one particle to the parent's centre, overriding
    // OneShot's 0.2 spread.
    flash.shape.radius = 0.0f;
    flash.additive = true;
}

// Grey puffs that billow and drift up.
void Smoke(ParticleSystem& smoke, const Color& color, float size, float seconds) {
    // Sets the look alone and leaves emission, shape and blending to the system passed in.
    // `seconds` and `size` are middle values: 1.1 seconds gives lifetimes from 0.77 to 1.43.
    smoke.startLifetime = {seconds * 0.7f, seconds * 1.3f};
    smoke.startSpeed = {1.0f, 3.0f};
    smoke.startSize = {size * 0.7f, size * 1.2f};
    smoke.sizeOverLifetime = {0.6f, 2.4f};
    smoke.colorOverLifetime = {color, Faded(color)};
    // Drag uses up the launch speed early, after which the slightly negative gravity takes over
    // and lifts the puffs.
    smoke.drag = 2.5f;
    smoke.gravityModifier = -0.06f;
}

}  // namespace

engine::Prefab CannonSmoke() {
    return engine::Prefab("Cannon Smoke", [](engine::World& world) -> engine::GameObject& {
        // The smoke is the root and the flash its child, so the object returned carries the whole
        // effect and goes when the smoke has cleared.
        ParticleSystem& smoke = OneShot(world, "Cannon Smoke", nullptr, 12);
        Smoke(smoke, Color(0.96f, 0.96f, 0.96f, 0.85f), 1.0f, 1.1f);
        Flash(world, smoke.transform(), ColorFromHex(0xFFB347), 2.2f, 0.12f);
        return smoke.gameObject();
    });
}

engine::Prefab HitSparks() {
    return engine::Prefab("Hit Sparks", [](engine::World& world) -> engine::GameObject& {
        // The sparks are the root because they live up to 0.5 s, longer than the ring at 0.22 s
        // and the flash at 0.1 s.
        ParticleSystem& sparks = OneShot(world, "Hit Sparks", nullptr, 22);
        sparks.startLifetime = {0.25f, 0.5f};
        sparks.startSpeed = {6.0f, 12.0f};
        sparks.startSize = {0.18f, 0.35f};
        sparks.sizeOverLifetime = {1.0f, 0.2f};
        // Starts pale yellow and ends on a faded orange, so the sparks seem to cool as they go
        // out.
        sparks.colorOverLifetime = {ColorFromHex(0xFFF6C0), Faded(ColorFromHex(0xFF9A2A))};
        sparks.gravityModifier = 1.0f;
        sparks.drag = 1.5f;
        sparks.additive = true;
        Flash(world, sparks.transform(), ColorFromHex(0xFFFFFF, 0.9f), 2.4f, 0.1f);
        ParticleSystem& ring = OneShot(world, "Ring", &sparks.transform(), 1);
        ring.startLifetime = {0.22f, 0.22f};
        // The ring's single particle does not travel; its spread comes entirely from the size
        // curve, 0.8 to 3.2 times a start size of 1.
        ring.startSpeed = {0.0f, 0.0f};
        ring.startSize = {1.0f, 1.0f};
        ring.sizeOverLifetime = {0.8f, 3.2f};
        ring.colorOverLifetime = {ColorFromHex(0xFFF0A0), Faded(ColorFromHex(0xFFF0A0))};
        ring.shape.radius = 0.0f;
        ring.additive = true;
        ring.sprite = RingSprite();
        return sparks.gameObject();
    });
}

engine::Prefab ShipHit() {
    return engine::Prefab("Ship Hit", [](engine::World& world) -> engine::GameObject& {
        ParticleSystem& smoke = OneShot(world, "Ship Hit", nullptr, 10);
        Smoke(smoke, Color(0.35f, 0.32f, 0.3f, 0.8f), 1.4f, 1.4f);
        ParticleSystem& splinters = OneShot(world, "Splinters", &smoke.transform(), 18);
        splinters.startLifetime = {0.6f, 1.0f};
        splinters.startSpeed = {5.0f, 10.0f};
        splinters.startSize = {0.25f, 0.5f};
        // The end colour keeps an alpha of 0.6, so splinters read as solid wood to the end instead
        // of melting away like smoke. They are also not additive, since added light could not show
        // dark brown.
        splinters.colorOverLifetime = {ColorFromHex(0xA0683A), ColorFromHex(0x6B3A1E, 0.6f)};
        splinters.gravityModifier = 1.6f;
        // Replaces OneShot's full sphere so that the splinters leave towards one side only.
        splinters.shape.kind = ParticleShape::Hemisphere;
        Flash(world, smoke.transform(), ColorFromHex(0xFFC060), 4.0f, 0.15f);
        return smoke.gameObject();
    });
}

engine::Prefab Explosion() {
    return engine::Prefab("Explosion", [](engine::World& world) -> engine::GameObject& {
        ParticleSystem& smoke = OneShot(world, "Explosion", nullptr, 16);
        Smoke(smoke, Color(0.22f, 0.2f, 0.2f, 0.85f), 2.2f, 1.8f);
        // Has to follow the Smoke call, which would otherwise put the speed back to 1 to 3.
        smoke.startSpeed = {2.0f, 5.0f};
        ParticleSystem& fireball = OneShot(world, "Fireball", &smoke.transform(), 26);
        fireball.startLifetime = {0.35f, 0.7f};
        fireball.startSpeed = {3.0f, 8.0f};
        fireball.startSize = {1.4f, 2.4f};
        fireball.sizeOverLifetime = {1.0f, 1.8f};
        fireball.colorOverLifetime = {ColorFromHex(0xFFE27A), Faded(ColorFromHex(0xE8401C))};
        // Strong drag stops the fireball near the centre, while the faster sparks below have none
        // set here and fly out past it.
        fireball.drag = 3.0f;
        fireball.additive = true;
        ParticleSystem& sparks = OneShot(world, "Sparks", &smoke.transform(), 30);
        sparks.startLifetime = {0.5f, 1.0f};
        sparks.startSpeed = {10.0f, 18.0f};
        sparks.startSize = {0.2f, 0.4f};
        sparks.sizeOverLifetime = {1.0f, 0.1f};
        sparks.colorOverLifetime = {ColorFromHex(0xFFF2A0), Faded(ColorFromHex(0xFF6A1A))};
        sparks.gravityModifier = 1.2f;
        sparks.additive = true;
        // Larger than the fireball's start sizes and gone in 0.15 s, so the blast opens with a
        // white blink before the fire shows.
        Flash(world, smoke.transform(), ColorFromHex(0xFFFFFF), 7.0f, 0.15f);
        return smoke.gameObject();
    });
}

engine::Prefab WaterSplash() {
    return engine::Prefab("Water Splash", [](engine::World& world) -> engine::GameObject& {
        ParticleSystem& drops = OneShot(world, "Water Splash", nullptr, 44);
        drops.startLifetime = {0.9f, 1.4f};
        drops.startSpeed = {6.0f, 12.0f};
        drops.startSize = {0.4f, 0.8f};
        drops.sizeOverLifetime = {1.0f, 0.5f};
        drops.colorOverLifetime = {ColorFromHex(0xFFFFFF), ColorFromHex(0xBDEFFF, 0.0f)};
        // Heavy gravity pulls the drops back down within their life, so the cone rises and
        // collapses as a column of water.
        drops.gravityModifier = 1.6f;
        drops.shape.kind = ParticleShape::Cone;
        drops.shape.angle = 28.0f;
        drops.shape.radius = 2.0f;
        // Slower, larger and softer than the drops, and slowed by drag, so it lingers round the
        // foot of the column. Its 1.2 s maximum stays under the drops' 1.4 s.
        ParticleSystem& mist = OneShot(world, "Mist", &drops.transform(), 14);
        mist.startLifetime = {0.8f, 1.2f};
        mist.startSpeed = {1.5f, 4.0f};
        mist.startSize = {1.5f, 2.5f};
        mist.sizeOverLifetime = {0.8f, 2.2f};
        mist.colorOverLifetime = {Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0)};
        mist.shape.kind = ParticleShape::Hemisphere;
        mist.shape.radius = 2.5f;
        mist.drag = 2.0f;
        return drops.gameObject();
    });
}

engine::Prefab CoinPick() {
    return engine::Prefab("Coin Pick", [](engine::World& world) -> engine::GameObject& {
        ParticleSystem& stars = OneShot(world, "Coin Pick", nullptr, 12);
        // It rides along with the boy.
        stars.simulateInWorldSpace = false;
        // Local simulation helps only while the spawned object itself is moved along with its
        // target.
        stars.startLifetime = {0.4f, 0.7f};
        stars.startSpeed = {2.5f, 5.0f};
        stars.startSize = {0.35f, 0.6f};
        stars.sizeOverLifetime = {1.0f, 0.2f};
        stars.colorOverLifetime = {ColorFromHex(0xFFF2A0), Faded(ColorFromHex(0xFFC21A))};
        // Drag brakes the stars soon after launch and keeps them close round the centre.
        stars.drag = 3.0f;
        stars.additive = true;
        stars.sprite = StarSprite();
        return stars.gameObject();
    });
}

engine::Prefab Hurricane() {
    return engine::Prefab("Hurricane", [](engine::World& world) -> engine::GameObject& {
        // The root has no particles of its own; it gives both looping systems one object to move,
        // switch off or destroy. Whoever spawns it must end it.
        engine::GameObject& root = modeling::Node(world, "Hurricane", nullptr);
        ParticleSystem& swirl = Looping(world, "Swirl", root.transform(), 70.0f);
        // The swirl turns and travels with the root, while the dust below is simulated in the
        // world and trails behind.
        swirl.simulateInWorldSpace = false;
        swirl.startLifetime = {0.5f, 0.8f};
        swirl.startSpeed = {4.0f, 7.0f};
        swirl.startSize = {0.6f, 1.1f};
        swirl.sizeOverLifetime = {0.6f, 2.0f};
        swirl.colorOverLifetime = {Color(0.9f, 0.97f, 1.0f, 0.55f), Color(0.7f, 0.9f, 1.0f, 0)};
        swirl.shape.kind = ParticleShape::Cone;
        // Such a wide cone flings the particles mostly outwards, which makes a spreading whirl and
        // not a jet.
        swirl.shape.angle = 65.0f;
        swirl.shape.radius = 1.2f;
        ParticleSystem& dust = Looping(world, "Dust", root.transform(), 25.0f);
        dust.startLifetime = {0.6f, 1.0f};
        dust.startSpeed = {3.0f, 6.0f};
        dust.startSize = {0.8f, 1.4f};
        dust.sizeOverLifetime = {1.0f, 2.0f};
        dust.colorOverLifetime = {ColorFromHex(0xF4E2B0, 0.5f), ColorFromHex(0xF4E2B0, 0.0f)};
        dust.shape.kind = ParticleShape::Hemisphere;
        dust.shape.radius = 2.5f;
        dust.simulateInWorldSpace = true;
        return root;
    });
}

engine::Prefab PerfectBurst() {
    return engine::Prefab("Perfect Burst", [](engine::World& world) -> engine::GameObject& {
        // Stars live up to 0.8 s and the flash 0.15 s, so the root again outlasts its child.
        ParticleSystem& stars = OneShot(world, "Perfect Burst", nullptr, 18);
        stars.startLifetime = {0.45f, 0.8f};
        stars.startSpeed = {4.0f, 8.0f};
        stars.startSize = {0.45f, 0.8f};
        stars.sizeOverLifetime = {1.0f, 0.3f};
        stars.colorOverLifetime = {ColorFromHex(0xFFF5A0), Faded(ColorFromHex(0xFF9F1A))};
        stars.drag = 2.5f;
        stars.additive = true;
        stars.sprite = StarSprite();
        Flash(world, stars.transform(), ColorFromHex(0xFFE066), 3.5f, 0.15f);
        return stars.gameObject();
    });
}

engine::Prefab StreakLost() {
    return engine::Prefab("Streak Lost", [](engine::World& world) -> engine::GameObject& {
        ParticleSystem& puff = OneShot(world, "Streak Lost", nullptr, 10);
        Smoke(puff, Color(0.55f, 0.58f, 0.65f, 0.7f), 0.9f, 0.8f);
        // Overrides the 1 to 3 that Smoke has just set, for a quicker puff.
        puff.startSpeed = {2.0f, 4.0f};
        return puff.gameObject();
    });
}

// The lambda runs when the prefab is built into a world, possibly long after this call returns, so
// it captures `glow` and `size` by value; capturing the reference could leave it dangling.
engine::Prefab IncomingMarker(const engine::Color& glow, float size) {
    return engine::Prefab(
        "Incoming Marker", [glow, size](engine::World& world) -> engine::GameObject& {
            engine::GameObject& root = modeling::Node(world, "Incoming Marker", nullptr);
            // Seven discs a second living 0.45 s means about three overlap at a time (7 x 0.45 =
            // 3.15), so the halo pulses without going dark between discs.
            ParticleSystem& halo = Looping(world, "Halo", root.transform(), 7.0f);
            halo.simulateInWorldSpace = false;
            halo.startLifetime = {0.45f, 0.45f};
            halo.startSpeed = {0.0f, 0.0f};
            halo.startSize = {size, size};
            halo.sizeOverLifetime = {0.7f, 1.25f};
            halo.colorOverLifetime = {glow, Faded(glow)};
            halo.shape.radius = 0.0f;
            halo.additive = true;
            return root;
        });
}

engine::Prefab BattedMarker() {
    return engine::Prefab("Batted Marker", [](engine::World& world) -> engine::GameObject& {
        engine::GameObject& root = modeling::Node(world, "Batted Marker", nullptr);
        ParticleSystem& sparkle = Looping(world, "Sparkle", root.transform(), 45.0f);
        // World space leaves the sparkles where they were born, so a moving ball draws a trail of
        // them.
        sparkle.simulateInWorldSpace = true;
        sparkle.startLifetime = {0.25f, 0.45f};
        sparkle.startSpeed = {0.5f, 2.0f};
        sparkle.startSize = {0.25f, 0.45f};
        sparkle.sizeOverLifetime = {1.0f, 0.0f};
        sparkle.colorOverLifetime = {ColorFromHex(0xFFF6C8), Faded(ColorFromHex(0xFFC040))};
        sparkle.shape.kind = ParticleShape::Sphere;
        sparkle.shape.radius = 0.35f;
        sparkle.additive = true;
        return root;
    });
}

engine::Prefab LastHitMarker() {
    return engine::Prefab("Last Hit Marker", [](engine::World& world) -> engine::GameObject& {
        engine::GameObject& root = modeling::Node(world, "Last Hit Marker", nullptr);
        // The halo is local and stays on the ball; the stars below are simulated in the world and
        // string out behind it. Ten discs a second for 0.4 s keeps about four overlapping.
        ParticleSystem& halo = Looping(world, "Golden Halo", root.transform(), 10.0f);
        halo.simulateInWorldSpace = false;
        halo.startLifetime = {0.4f, 0.4f};
        halo.startSpeed = {0.0f, 0.0f};
        halo.startSize = {3.2f, 3.2f};
        halo.sizeOverLifetime = {0.7f, 1.2f};
        halo.colorOverLifetime = {ColorFromHex(0xFFD84A, 0.8f), ColorFromHex(0xFF9A1A, 0.0f)};
        halo.shape.radius = 0.0f;
        halo.additive = true;
        ParticleSystem& stars = Looping(world, "Stars", root.transform(), 35.0f);
        stars.simulateInWorldSpace = true;
        stars.startLifetime = {0.5f, 0.9f};
        stars.startSpeed = {0.5f, 2.0f};
        stars.startSize = {0.4f, 0.7f};
        stars.sizeOverLifetime = {1.0f, 0.0f};
        stars.colorOverLifetime = {ColorFromHex(0xFFF5A0), Faded(ColorFromHex(0xFFB020))};
        stars.shape.kind = ParticleShape::Sphere;
        stars.shape.radius = 0.5f;
        stars.additive = true;
        stars.sprite = StarSprite();
        return root;
    });
}

engine::GameObject& Fire(engine::World& world, const char* name, engine::Transform& parent,
                         const Vector3& position, float scale, bool smoky, bool active) {
    engine::GameObject& root = modeling::Node(world, name, &parent, position);
    ParticleSystem& flames = Looping(world, "Flames", root.transform(), 28.0f);
    flames.simulateInWorldSpace = true;
    flames.startLifetime = {0.35f, 0.65f};
    // `scale` multiplies speeds, sizes, radius and the smoke's height, but not lifetimes or rates.
    // At scale 2 a flame can climb about 4.2 units instead of 2.1, with the same number of
    // particles, so big fires look sparser, not costlier in count.
    flames.startSpeed = {1.5f * scale, 3.2f * scale};
    flames.startSize = {0.7f * scale, 1.2f * scale};
    flames.sizeOverLifetime = {1.0f, 0.25f};
    flames.colorOverLifetime = {ColorFromHex(0xFFD24A), Faded(ColorFromHex(0xFF3A10))};
    flames.shape.angle = 12.0f;
    flames.shape.radius = 0.4f * scale;
    flames.additive = true;
    if (smoky) {
        // Starts 1.2 units above the flames, times `scale`, so the dark puffs do not cover the
        // fire's base.
        ParticleSystem& smoke =
            Looping(world, "Smoke", root.transform(), 7.0f, {0, 1.2f * scale, 0});
        smoke.simulateInWorldSpace = true;
        smoke.startLifetime = {1.4f, 2.2f};
        smoke.startSpeed = {1.5f * scale, 2.5f * scale};
        smoke.startSize = {0.8f * scale, 1.3f * scale};
        smoke.sizeOverLifetime = {0.8f, 2.8f};
        smoke.colorOverLifetime = {Color(0.2f, 0.18f, 0.18f, 0.55f), Color(0.3f, 0.3f, 0.3f, 0.0f)};
        smoke.shape.angle = 8.0f;
        smoke.shape.radius = 0.3f * scale;
    }
    // Switches the root, and with it the systems beneath, so the caller can light or put out the
    // whole fire through the returned object.
    root.SetActive(active);
    return root;
}

engine::GameObject& Glow(engine::World& world, const char* name, engine::Transform& parent,
                         const Vector3& position, const engine::Color& color, float size,
                         bool active) {
    engine::GameObject& root = modeling::Node(world, name, &parent, position);
    // Eight discs a second for 0.5 s keeps about four overlapping, which reads as a steady glow.
    // The colour's own alpha sets its strength.
    ParticleSystem& glow = Looping(world, "Glow", root.transform(), 8.0f);
    glow.simulateInWorldSpace = false;
    glow.startLifetime = {0.5f, 0.5f};
    glow.startSpeed = {0.0f, 0.0f};
    glow.startSize = {size, size};
    glow.sizeOverLifetime = {0.8f, 1.15f};
    glow.colorOverLifetime = {color, Faded(color)};
    glow.shape.radius = 0.0f;
    glow.additive = true;
    root.SetActive(active);
    return root;
}

engine::GameObject& Sparkles(engine::World& world, const char* name, engine::Transform& parent,
                             const Vector3& position, const engine::Color& color, float size,
                             float spread, bool active) {
    engine::GameObject& root = modeling::Node(world, name, &parent, position);
    ParticleSystem& sparks = Looping(world, "Sparks", root.transform(), 30.0f);
    sparks.simulateInWorldSpace = true;
    sparks.startLifetime = {0.3f, 0.6f};
    sparks.startSpeed = {1.0f, 3.0f};
    // `size` is the upper limit: 0.5 gives stars between 0.3 and 0.5.
    sparks.startSize = {size * 0.6f, size};
    sparks.sizeOverLifetime = {1.0f, 0.0f};
    sparks.colorOverLifetime = {color, Faded(color)};
    sparks.shape.kind = ParticleShape::Sphere;
    sparks.shape.radius = spread;
    sparks.additive = true;
    sparks.sprite = StarSprite();
    root.SetActive(active);
    return root;
}

void AddWeather(engine::World& world, engine::Transform& parent, Weather weather,
                const engine::Color& color) {
    // Returns before anything is created, so a clear sky leaves no empty node or camera follower
    // behind.
    if (weather == Weather::Clear) return;
    // Ahead of the camera and over the play area it looks at.
    engine::GameObject& root = modeling::Node(world, "Weather", &parent);
    auto& follow = root.AddComponent<FollowCamera>();
    // Added along world axes and not turned with the camera: a camera at (0, 12, -5) puts the root
    // at (0, 22, 15). The follower rewrites the world position, so the parent's place does not
    // matter.
    follow.offset = {0.0f, 10.0f, 20.0f};
    // Falling things come from a wide disc overhead, pointing down.
    auto falling = [&](const char* name, float rate, float speed, float size, const Color& tint,
                       float lifetime) -> ParticleSystem& {
        ParticleSystem& system = Looping(world, name, root.transform(), rate, {}, {180, 0, 0});
        // Drops already in the air keep falling straight when the camera moves, instead of sliding
        // along with it.
        system.simulateInWorldSpace = true;
        system.startLifetime = {lifetime, lifetime};
        system.startSpeed = {speed * 0.85f, speed * 1.15f};
        system.startSize = {size * 0.7f, size};
        // The same tint at both ends means no fade, so the lifetime must carry a particle far
        // enough before it vanishes. Speed times lifetime gives 19.2 units for rain, 18 for
        // sprinkles and 17.5 for snow before its drag.
        system.colorOverLifetime = {tint, tint};
        system.shape.kind = ParticleShape::Cone;
        system.shape.angle = 4.0f;
        system.shape.radius = 26.0f;
        // A limit for each system. Rain settles at about 336 particles (420 x 0.8) and fits under
        // it, so raising its rate or lifetime much further would meet the cap.
        system.maxParticles = 400;
        return system;
    };
    switch (weather) {
        case Weather::Rain:
            falling("Rain", 420.0f, 24.0f, 0.24f, color, 0.8f);
            break;
        case Weather::Snow:
            falling("Snow", 60.0f, 2.5f, 0.32f, color, 7.0f).drag = 0.2f;
            break;
        case Weather::Sprinkles: {
            // A system holds one colour gradient, so mixed colours take one system per tint,
            // together 56 particles a second. The `color` argument plays no part here.
            const Color tints[] = {ColorFromHex(0xFF5FA2), ColorFromHex(0x7FD8FF),
                                   ColorFromHex(0xFFE45C), ColorFromHex(0x8EF0A0)};
            for (const Color& tint : tints)
                falling("Sprinkles", 14.0f, 4.0f, 0.28f, tint, 4.5f);
            break;
        }
        case Weather::Embers: {
            // They rise from the glowing sea below instead.
            ParticleSystem& embers =
                Looping(world, "Embers", root.transform(), 30.0f, {0.0f, -20.5f, 0.0f});
            // No turn is passed to Looping, so this cone points the opposite way from the falling
            // kinds. Its local height of -20.5 under a root 10 above the camera starts it 10.5
            // below the camera, given an unrotated, unscaled parent.
            embers.simulateInWorldSpace = true;
            embers.startLifetime = {3.0f, 5.0f};
            embers.startSpeed = {1.0f, 3.0f};
            embers.startSize = {0.15f, 0.35f};
            embers.sizeOverLifetime = {1.0f, 0.2f};
            embers.colorOverLifetime = {color, Faded(ColorFromHex(0xFF3A10))};
            embers.shape.kind = ParticleShape::Cone;
            embers.shape.angle = 20.0f;
            embers.shape.radius = 26.0f;
            embers.additive = true;
            break;
        }
        case Weather::Fireflies: {
            ParticleSystem& flies =
                Looping(world, "Fireflies", root.transform(), 10.0f, {0.0f, -18.0f, -6.0f});
            // By the same sum the swarm is centred 8 below the camera and 14 ahead of it.
            flies.simulateInWorldSpace = true;
            flies.startLifetime = {3.0f, 5.0f};
            // Even the fastest fly drifts at most 3.5 units in 5 s, so the swarm hovers in its
            // sphere.
            flies.startSpeed = {0.2f, 0.7f};
            flies.startSize = {0.2f, 0.35f};
            flies.sizeOverLifetime = {0.6f, 1.0f};
            flies.colorOverLifetime = {color, Faded(color)};
            flies.shape.kind = ParticleShape::Sphere;
            flies.shape.radius = 11.0f;
            flies.additive = true;
            break;
        }
        case Weather::Clear:
            break;
    }
}

}  // namespace content::effects
