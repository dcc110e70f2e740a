/*
 * Defines the look of each level theme: sky, sea, light, island, ship and bridge colours, plants
 * and weather. Sky and Sea together fill the render environment, one inside the other. Day sets
 * every field of a theme, and the other makers start from a fresh Day and overwrite what differs,
 * so a change to Day reaches each theme that does not replace that value. The public functions
 * hand out shared, read-only themes built on demand.
 */
#include "content/Theme.h"

namespace content::themes {

namespace {

using engine::ColorFromHex;

// Starts from a default environment and fills only sky, fog and ambient light. Water comes from
// Sea, and sunGlow and waterClarity keep their defaults unless a maker sets them afterwards.
engine::RenderEnvironment Sky(unsigned top, unsigned horizon, unsigned fog, float fogStart,
                              float fogEnd, unsigned ambientSky, unsigned ambientGround) {
    engine::RenderEnvironment environment;
    environment.skyTopColor = ColorFromHex(top);
    environment.skyHorizonColor = ColorFromHex(horizon);
    environment.fogColor = ColorFromHex(fog);
    environment.fogStart = fogStart;
    environment.fogEnd = fogEnd;
    environment.ambientSkyColor = ColorFromHex(ambientSky);
    environment.ambientGroundColor = ColorFromHex(ambientGround);
    return environment;
}

// Works on a copy of the environment it is given and returns it with the water set. Leaving out
// the wave arguments writes 0.12 and 1.0; it does not keep the waves the environment already had.
engine::RenderEnvironment Sea(engine::RenderEnvironment environment, unsigned shallow,
                              unsigned deep, float waveHeight = 0.12f, float waveSpeed = 1.0f) {
    environment.waterShallowColor = ColorFromHex(shallow);
    environment.waterDeepColor = ColorFromHex(deep);
    environment.waveHeight = waveHeight;
    environment.waveSpeed = waveSpeed;
    return environment;
}

// The base of all the other themes. Several Theme fields, such as sunIntensity, flora and
// stripedSails, have no default value, so a field added to the struct should be set here, or every
// theme would carry an undefined one.
Theme MakeDay() {
    Theme t;
    t.name = "Day";
    // Horizon and fog share one colour, so distant things fade into the sky without a visible
    // edge.
    t.environment =
        Sea(Sky(0x3F9BEA, 0xCBEAF6, 0xCBEAF6, 70, 280, 0x8FA6C4, 0x7A7060), 0x2FD8D0, 0x1A78C8);
    t.sunColor = ColorFromHex(0xFFF4E0);
    t.sunIntensity = 0.9f;
    t.sunAngles = {50, -30, 0};
    t.shadowStrength = 0.6f;
    t.sand = ColorFromHex(0xF2CD7E);
    t.sandShore = ColorFromHex(0xE0B466);
    t.grass = ColorFromHex(0x6CCB4B);
    t.rock = ColorFromHex(0x9A8F86);
    t.foam = ColorFromHex(0xFFFFFF, 0.85f);
    t.flora = Flora::Palms;
    t.trunk = ColorFromHex(0x9C6B3E);
    t.leaves = ColorFromHex(0x3DBB4A);
    t.accent = ColorFromHex(0xFF5C8A);
    t.hull = ColorFromHex(0xA0623A);
    t.hullTrim = ColorFromHex(0x6B3A1E);
    t.deck = ColorFromHex(0xD09456);
    t.sail = ColorFromHex(0xFAF6EA);
    t.sailStripe = ColorFromHex(0xE63946);
    t.stripedSails = true;
    t.flag = ColorFromHex(0xE63946);
    t.plank = ColorFromHex(0xC08A52);
    t.rope = ColorFromHex(0x7A5430);
    t.weather = Weather::Clear;
    t.weatherColor = engine::colors::White;
    return t;
}

Theme MakeLagoon() {
    Theme t = MakeDay();
    t.name = "Lagoon";
    // Passing Day's environment back in keeps its sky, fog and ambient light and changes only the
    // water colours.
    t.environment = Sea(t.environment, 0x4BEADB, 0x1E9BD6);
    t.sand = ColorFromHex(0xFFE6A6);
    t.sandShore = ColorFromHex(0xF0CF86);
    t.grass = ColorFromHex(0x7ED957);
    // The one theme that turns striped sails off; the others inherit true from Day.
    t.stripedSails = false;
    t.sailStripe = ColorFromHex(0x2B7BE4);
    t.flag = ColorFromHex(0x2B7BE4);
    t.accent = ColorFromHex(0xFFB020);
    return t;
}

Theme MakeSunset() {
    Theme t = MakeDay();
    t.name = "Sunset";
    // A new Sky replaces Day's environment completely, so nothing of the daytime sky is left over.
    t.environment =
        Sea(Sky(0x5B4BB7, 0xFF9E6B, 0xFFA982, 60, 240, 0xB58BC8, 0x8E5E52), 0x4FC9C4, 0x3D4FA0);
    // Has to follow the assignment above, which would otherwise overwrite it with the default.
    t.environment.sunGlow = 0.9f;
    t.sunColor = ColorFromHex(0xFFB36B);
    t.sunIntensity = 0.95f;
    // A pitch of 22 degrees against Day's 50 brings the light in low, for long evening shadows.
    t.sunAngles = {22, -55, 0};
    t.sand = ColorFromHex(0xF7C48E);
    t.sandShore = ColorFromHex(0xE0A572);
    t.grass = ColorFromHex(0x8FBF4A);
    t.trunk = ColorFromHex(0x8A5A3A);
    t.leaves = ColorFromHex(0x4E9F45);
    t.accent = ColorFromHex(0xFFD23F);
    t.hull = ColorFromHex(0x8E4A2E);
    t.sail = ColorFromHex(0xFFE6C8);
    t.sailStripe = ColorFromHex(0xF26B3A);
    t.flag = ColorFromHex(0xFFD23F);
    return t;
}

// Keeps Day's sun angles, rock, foam and shadow strength. Fog runs from 45 to 210 against Day's 70
// to 280, so the view closes in sooner.
Theme MakeJungle() {
    Theme t = MakeDay();
    t.name = "Jungle";
    t.environment =
        Sea(Sky(0x3FB5A5, 0xDFF5D6, 0xC4E8CC, 45, 210, 0x8FC0A0, 0x5A6A40), 0x2ECCA2, 0x12707A);
    t.sunColor = ColorFromHex(0xFFF1C8);
    t.sunIntensity = 0.85f;
    t.sand = ColorFromHex(0xE9CF8E);
    t.sandShore = ColorFromHex(0xC9AE6E);
    t.grass = ColorFromHex(0x3FAE3A);
    t.flora = Flora::Jungle;
    t.trunk = ColorFromHex(0x7A5634);
    t.leaves = ColorFromHex(0x2E9E3E);
    t.accent = ColorFromHex(0xFF7A3D);
    t.hull = ColorFromHex(0x7A4E2C);
    t.sail = ColorFromHex(0xEFE7CC);
    t.sailStripe = ColorFromHex(0x2F9E44);
    t.flag = ColorFromHex(0xFF7A3D);
    return t;
}

Theme MakeNight() {
    Theme t = MakeDay();
    t.name = "Night";
    t.environment =
        Sea(Sky(0x0B1740, 0x2E4F92, 0x21366A, 55, 240, 0x4A5C9C, 0x232A48), 0x2280A8, 0x0B2A5A);
    t.environment.sunGlow = 0.3f;
    t.sunColor = ColorFromHex(0xB4C8FF);
    t.sunIntensity = 0.7f;
    // The turn of 35 degrees, against Day's -30, brings the light from the other side.
    t.sunAngles = {48, 35, 0};
    t.shadowStrength = 0.5f;
    t.sand = ColorFromHex(0xC9BE92);
    t.sandShore = ColorFromHex(0xA89C74);
    t.grass = ColorFromHex(0x4A9066);
    t.rock = ColorFromHex(0x7C7E8C);
    t.foam = ColorFromHex(0xD8E6FF, 0.8f);
    t.trunk = ColorFromHex(0x7A5A44);
    t.leaves = ColorFromHex(0x2F8A5A);
    t.accent = ColorFromHex(0xFFB347);
    t.hull = ColorFromHex(0x6A4630);
    t.sail = ColorFromHex(0xE4E8F6);
    t.sailStripe = ColorFromHex(0x3D4D8F);
    t.flag = ColorFromHex(0xFFCC4D);
    t.weather = Weather::Fireflies;
    t.weatherColor = ColorFromHex(0xE8FF8A);
    return t;
}

Theme MakeStorm() {
    Theme t = MakeDay();
    t.name = "Storm";
    // The roughest sea of the set, with waves 0.32 high against the usual 0.12 and moving 1.6
    // times as fast. Its fog also starts and ends nearer than in any other theme.
    t.environment = Sea(Sky(0x3D4A5C, 0x8E9CAC, 0x85929E, 40, 190, 0x8A98A8, 0x555D66), 0x3E9290,
                        0x1E4A5E, 0.32f, 1.6f);
    t.environment.sunGlow = 0.1f;
    t.sunColor = ColorFromHex(0xD2DCE6);
    t.sunIntensity = 0.65f;
    t.sunAngles = {60, -20, 0};
    t.shadowStrength = 0.45f;
    t.sand = ColorFromHex(0xD6C494);
    t.sandShore = ColorFromHex(0xB5A276);
    t.grass = ColorFromHex(0x5E9A55);
    t.rock = ColorFromHex(0x767069);
    t.leaves = ColorFromHex(0x3E8A48);
    t.accent = ColorFromHex(0xF2C230);
    t.hull = ColorFromHex(0x6A4A34);
    t.sail = ColorFromHex(0xD8D8CC);
    t.sailStripe = ColorFromHex(0x2F3A48);
    t.flag = ColorFromHex(0xF2C230);
    t.weather = Weather::Rain;
    t.weatherColor = ColorFromHex(0xDDEBF7, 0.75f);
    return t;
}

// Replaces the wood tones of hull, deck, planks and rope as well as the island colours, since
// Day's browns would otherwise show through. Foam, sun angles and shadow strength stay as in Day.
Theme MakeIce() {
    Theme t = MakeDay();
    t.name = "Ice";
    t.environment =
        Sea(Sky(0x7EC8F2, 0xEAF6FF, 0xDDF1FF, 60, 250, 0xB8D8F0, 0x8CA0B4), 0x86E3F2, 0x2E8CC8);
    t.sunColor = ColorFromHex(0xFFFFFF);
    t.sunIntensity = 0.9f;
    t.sand = ColorFromHex(0xF4FAFF);
    t.sandShore = ColorFromHex(0xC4E2F0);
    t.grass = ColorFromHex(0xBDE6F5);
    t.rock = ColorFromHex(0x9FB7C8);
    t.flora = Flora::Pines;
    t.trunk = ColorFromHex(0x6E5140);
    t.leaves = ColorFromHex(0x2F7A5E);
    t.accent = ColorFromHex(0xFFFFFF);
    t.hull = ColorFromHex(0x5D6E86);
    t.hullTrim = ColorFromHex(0x3C4A60);
    t.deck = ColorFromHex(0x9AA9BC);
    t.sail = ColorFromHex(0xFFFFFF);
    t.sailStripe = ColorFromHex(0x4FA3E0);
    t.flag = ColorFromHex(0xE63946);
    t.plank = ColorFromHex(0xA8B8C8);
    t.rope = ColorFromHex(0x5E6E80);
    t.weather = Weather::Snow;
    t.weatherColor = ColorFromHex(0xFFFFFF, 0.9f);
    return t;
}

Theme MakeLava() {
    Theme t = MakeDay();
    t.name = "Lava";
    // The sea itself plays the lava, through its two water colours. Waves are lower and slower
    // than Day's, 0.08 and 0.4 against 0.12 and 1.0, so it moves thickly.
    t.environment = Sea(Sky(0x2A0F1E, 0xD2542A, 0x7A2A22, 45, 210, 0x9A4A40, 0x3A1A14), 0xFF8A1E,
                        0x9C1E0A, 0.08f, 0.4f);
    // No other theme sets waterClarity. Like sunGlow, it must come after the environment is
    // assigned.
    t.environment.waterClarity = 0.97f;
    t.environment.sunGlow = 0.6f;
    t.sunColor = ColorFromHex(0xFFA06A);
    t.sunIntensity = 0.85f;
    t.sunAngles = {30, -25, 0};
    t.sand = ColorFromHex(0x4A4242);
    t.sandShore = ColorFromHex(0x5C4C46);
    t.grass = ColorFromHex(0x6A5A52);
    t.rock = ColorFromHex(0x2E2828);
    t.foam = ColorFromHex(0xFFC84A, 0.9f);
    t.flora = Flora::Basalt;
    t.trunk = ColorFromHex(0x3A2E2A);
    t.leaves = ColorFromHex(0x1E1A1A);
    t.accent = ColorFromHex(0xFF6A1A);
    t.hull = ColorFromHex(0x2E2A2A);
    t.hullTrim = ColorFromHex(0x7A1E1A);
    t.deck = ColorFromHex(0x4E3C34);
    t.sail = ColorFromHex(0x3C3838);
    t.sailStripe = ColorFromHex(0xD0281E);
    t.flag = ColorFromHex(0xFF3B1A);
    t.plank = ColorFromHex(0x4A3A32);
    t.rope = ColorFromHex(0x2A2220);
    t.weather = Weather::Embers;
    t.weatherColor = ColorFromHex(0xFF8A2A);
    return t;
}

// Recolours everything from sand to rope; only the sun angles, shadow strength and striped sails
// still come from Day.
Theme MakeCandy() {
    Theme t = MakeDay();
    t.name = "Candy";
    t.environment =
        Sea(Sky(0xFF9FD2, 0xFFE8F4, 0xFFDDF0, 60, 250, 0xF0B8E0, 0xB48CB4), 0xFFA8DA, 0xB86BE0);
    t.sunColor = ColorFromHex(0xFFF2F8);
    t.sunIntensity = 0.9f;
    t.sand = ColorFromHex(0xFFD9A0);
    t.sandShore = ColorFromHex(0xF5B47E);
    t.grass = ColorFromHex(0x8EF0C0);
    t.rock = ColorFromHex(0xFF7FB0);
    t.foam = ColorFromHex(0xFFFFFF, 0.9f);
    t.flora = Flora::Lollipops;
    t.trunk = ColorFromHex(0xFFFFFF);
    t.leaves = ColorFromHex(0xFF5FA2);
    t.accent = ColorFromHex(0x7FD8FF);
    t.hull = ColorFromHex(0xFF9FC8);
    t.hullTrim = ColorFromHex(0xFFFFFF);
    t.deck = ColorFromHex(0xFFE3B3);
    t.sail = ColorFromHex(0xFFFFFF);
    t.sailStripe = ColorFromHex(0xFF5FA2);
    t.flag = ColorFromHex(0x7FD8FF);
    t.plank = ColorFromHex(0xF2B27A);
    t.rope = ColorFromHex(0xFF7FB0);
    t.weather = Weather::Sprinkles;
    t.weatherColor = ColorFromHex(0xFFFFFF);
    return t;
}

// Each theme is built once, on first use, and lives for the program.
template <Theme (*Make)()>
const Theme& BuiltOnce() {
    // The maker is a template argument, so each one gets its own function and its own static.
    // Passed as an ordinary argument, all makers would share one static, and whichever theme was
    // asked for first would be returned for all. The language also makes simultaneous first calls
    // wait for a single construction.
    static const Theme theme = Make();
    return theme;
}

}  // namespace

// The returned reference stays valid until the program ends, so callers may keep it. The order of
// first use does not matter, because the derived makers call MakeDay for their own copy and never
// touch this shared one.
const Theme& Day() {
    return BuiltOnce<MakeDay>();
}
const Theme& Lagoon() {
    return BuiltOnce<MakeLagoon>();
}
const Theme& Sunset() {
    return BuiltOnce<MakeSunset>();
}
const Theme& Jungle() {
    return BuiltOnce<MakeJungle>();
}
const Theme& Night() {
    return BuiltOnce<MakeNight>();
}
const Theme& Storm() {
    return BuiltOnce<MakeStorm>();
}
const Theme& Ice() {
    return BuiltOnce<MakeIce>();
}
const Theme& Lava() {
    return BuiltOnce<MakeLava>();
}
const Theme& Candy() {
    return BuiltOnce<MakeCandy>();
}

}  // namespace content::themes
