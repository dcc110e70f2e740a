/*
 * Synthesises the game's sound effects in code and hands them to the audio manager. Small helpers
 * describe layers of tone or filtered noise, a recipe stacks a few layers into a sound, and
 * ClipMaker renders it and remembers the result. AssignSounds applies the sound tuning, fills the
 * manager's clip fields through a single ClipMaker, and returns everything that maker rendered. A
 * sound made without going through it would be missing from that list.
 */
#include "content/Sounds.h"

#include <string>
#include <vector>

#include "content/Tuning.h"
#include "engine/audio/Synth.h"
#include "game/audio/AudioManager.h"

namespace content {

namespace {

using engine::Envelope;
using engine::FilterKind;
using engine::Glide;
using engine::SynthLayer;
using engine::SynthSound;
using engine::Waveform;
using Clip = game::AudioManager::Clip;

// A layer that starts at `start` seconds and lasts `duration`.
SynthLayer Tone(Waveform waveform, float startHz, float endHz, float start, float duration,
                float gain, Envelope envelope) {
    // Equal start and end frequencies hold the note steady; different ones make it slide. The
    // filter fields keep their defaults here, and Filtered sets them when a layer needs them.
    SynthLayer layer;
    layer.waveform = waveform;
    layer.startHz = startHz;
    layer.endHz = endHz;
    layer.start = start;
    layer.duration = duration;
    layer.gain = gain;
    layer.envelope = envelope;
    return layer;
}

// Works on its own copy of the layer, so it can wrap a Tone call directly. Equal cutoffs, as in
// the coin's 4000 and 4000, keep the filter still.
SynthLayer Filtered(SynthLayer layer, FilterKind kind, float fromHz, float toHz) {
    layer.filter = kind;
    layer.cutoffStartHz = fromHz;
    layer.cutoffEndHz = toHz;
    return layer;
}

// Noise has no note of its own, so both frequencies are passed as 0 and the moving cutoff gives
// the layer its character.
SynthLayer Noise(float start, float duration, float gain, Envelope envelope, FilterKind kind,
                 float fromHz, float toHz) {
    return Filtered(Tone(Waveform::Noise, 0, 0, start, duration, gain, envelope), kind, fromHz,
                    toHz);
}

// Envelopes by character: a hit that is all attack, a plucked note, a held one, a swell.
constexpr Envelope kHit{0.001f, 0.06f, 0.0f, 0.04f};
constexpr Envelope kThud{0.002f, 0.2f, 0.15f, 0.15f};
constexpr Envelope kPluck{0.002f, 0.12f, 0.3f, 0.12f};
constexpr Envelope kNote{0.004f, 0.05f, 0.7f, 0.1f};
constexpr Envelope kSwell{0.25f, 0.2f, 0.7f, 0.3f};

// Notes of the fanfares, in Hz.
constexpr float kC5 = 523.25f;
// C, E and G form a major chord. kC6 is twice kC5 and kG6 twice kG5, each an octave up, so
// retuning the lower notes means doubling the new values for the upper ones.
constexpr float kE5 = 659.25f;
constexpr float kG5 = 783.99f;
constexpr float kC6 = 1046.5f;
constexpr float kG6 = 1567.98f;

// Renders a clip and keeps a note of it, so the scene's checks can reach every clip made.
class ClipMaker {
public:
    // Const so that the recipes can take the maker by const reference. The clip is returned by
    // value, so it stays valid when a later call makes the list grow.
    Clip operator()(const std::string& name, std::vector<SynthLayer> layers,
                    float peak = 0.9f) const {
        made_.push_back(synth_.Render(SynthSound{name, std::move(layers), peak}));
        return made_.back();
    }
    // A copy of the list as it stands, so it has to be taken after the last clip is made.
    std::vector<Clip> made() const { return made_; }

private:
    engine::Synth synth_{7};
    // Mutable because the const call operator appends to it.
    mutable std::vector<Clip> made_;
};

// The ball on the wood: a dull thump with a bright click on top.
Clip BatHit(const ClipMaker& make, int variant, float pitch) {
    // The pitch scales both tones but not the noise: variant 2 at 0.9 slides from 378 to 153 Hz
    // under the same 4000 to 900 hiss. The variant number goes only into the clip's name.
    return make("bat hit " + std::to_string(variant),
                {Tone(Waveform::Sine, 420 * pitch, 170 * pitch, 0, 0.12f, 1.0f, kHit),
                 Tone(Waveform::Triangle, 1400 * pitch, 900 * pitch, 0, 0.05f, 0.35f, kHit),
                 Noise(0, 0.08f, 0.7f, kHit, FilterKind::LowPass, 4000, 900)});
}

// An "oof": a falling buzzy vowel.
Clip Hurt(const ClipMaker& make, int variant, float pitch) {
    // Both layers share this envelope, so they swell and fade as one voice. The square starts an
    // octave below the saw, at 135 against 270 Hz. The cutoffs ignore the pitch, so a variant
    // changes the note while the filter keeps its shape.
    Envelope voice{0.01f, 0.1f, 0.6f, 0.12f};
    return make("hurt " + std::to_string(variant),
                {Filtered(Tone(Waveform::Saw, 270 * pitch, 150 * pitch, 0, 0.26f, 0.8f, voice),
                          FilterKind::LowPass, 1900, 650),
                 Filtered(Tone(Waveform::Square, 135 * pitch, 90 * pitch, 0, 0.22f, 0.3f, voice),
                          FilterKind::LowPass, 900, 500)});
}

// A cannon: a burst of low noise over a falling boom.
Clip CannonShot(const ClipMaker& make, int variant, float pitch) {
    // Only the starting values follow the pitch. At 0.85 the boom starts at 102 Hz instead of 120,
    // yet each variant sinks to the same 38 Hz.
    return make("cannon " + std::to_string(variant),
                {Noise(0, 0.45f, 1.0f, kThud, FilterKind::LowPass, 1400 * pitch, 160),
                 Tone(Waveform::Sine, 120 * pitch, 38, 0, 0.4f, 1.0f, kThud)});
}

// A ball crashing into timber: crunch, creak and a low knock.
Clip ShipCrash(const ClipMaker& make, int variant, float pitch) {
    // The noise and the knock end at fixed values, while the creak is scaled at both ends. The
    // creak comes in 0.03 s late and its 0.16 s are over before the noise's 0.32 s, so it is heard
    // inside the crash.
    return make(
        "ship hit " + std::to_string(variant),
        {Noise(0, 0.32f, 0.9f, kThud, FilterKind::LowPass, 2800 * pitch, 300),
         Tone(Waveform::Sine, 190 * pitch, 60, 0, 0.28f, 0.8f, kThud),
         Filtered(Tone(Waveform::Saw, 240 * pitch, 170 * pitch, 0.03f, 0.16f, 0.25f, kPluck),
                  FilterKind::LowPass, 1200, 600)});
}

// With no tone in it, the pitch moves the filter instead: at 1.2 the cutoff climbs from 600 to
// 3120 Hz, and the rise gives the sense of rushing air. TuneSounds sets its woosh delay to this
// layer's 0.3 s, so change the two together.
Clip Woosh(const ClipMaker& make, int variant, float pitch) {
    return make("woosh " + std::to_string(variant),
                {Noise(0, 0.3f, 0.8f, Envelope{0.08f, 0.1f, 0.5f, 0.1f}, FilterKind::LowPass,
                       500 * pitch, 2600 * pitch)});
}

// The end values are fixed at 400 and 80 Hz. A pitch below about 0.67 would start the tone under
// 80 Hz and turn its fall into a rise.
Clip Footstep(const ClipMaker& make, int variant, float pitch) {
    return make("footstep " + std::to_string(variant),
                {Noise(0, 0.06f, 0.7f, kHit, FilterKind::LowPass, 1300 * pitch, 400),
                 Tone(Waveform::Sine, 120 * pitch, 80, 0, 0.05f, 0.5f, kHit)});
}

}  // namespace

// The returned list follows the order of the calls below, since the entries of a braced list are
// evaluated from left to right.
std::vector<game::AudioManager::Clip> AssignSounds(game::AudioManager& audio) {
    tuning::TuneSounds(audio);
    ClipMaker make;
    // Each group holds the same recipe at slightly different pitches, so repeats need not sound
    // identical. The number passed in keeps the clip names apart.
    audio.bitHits = {BatHit(make, 1, 1.0f), BatHit(make, 2, 0.9f), BatHit(make, 3, 1.12f)};
    audio.maleHurts = {Hurt(make, 1, 1.0f), Hurt(make, 2, 1.15f)};
    audio.wooshs = {Woosh(make, 1, 1.0f), Woosh(make, 2, 1.2f)};
    audio.targetAttack = {CannonShot(make, 1, 1.0f), CannonShot(make, 2, 0.85f),
                          CannonShot(make, 3, 1.15f)};
    audio.targetHit = {ShipCrash(make, 1, 1.0f), ShipCrash(make, 2, 0.88f),
                       ShipCrash(make, 3, 1.1f)};
    audio.footstep1 = Footstep(make, 1, 1.0f);
    audio.footstep2 = Footstep(make, 2, 0.85f);
    // A short bright blip.
    audio.tap = make("tap",
                     {Tone(Waveform::Sine, 1150, 1500, 0, 0.05f, 0.9f, kHit),
                      Tone(Waveform::Triangle, 2300, 2300, 0, 0.03f, 0.3f, kHit)},
                     0.6f);
    // Timber landing on the water's edge: a deep thud and a creak.
    audio.bridgeFall =
        make("bridge fall", {Tone(Waveform::Sine, 95, 42, 0, 0.4f, 1.0f, kThud),
                             Noise(0, 0.32f, 0.8f, kThud, FilterKind::LowPass, 700, 120),
                             Filtered(Tone(Waveform::Saw, 190, 140, 0.02f, 0.22f, 0.2f, kPluck),
                                      FilterKind::LowPass, 1000, 500)});
    // Three rising notes and a sparkle.
    audio.perfect =
        make("perfect", {Tone(Waveform::Triangle, 880, 880, 0, 0.09f, 0.8f, kPluck),
                         Tone(Waveform::Triangle, 1320, 1320, 0.07f, 0.09f, 0.8f, kPluck),
                         Tone(Waveform::Triangle, 1760, 1760, 0.14f, 0.26f, 0.9f, kPluck),
                         Tone(Waveform::Sine, 3520, 3520, 0.14f, 0.22f, 0.2f, kPluck),
                         Noise(0.12f, 0.2f, 0.12f, kPluck, FilterKind::HighPass, 6000, 8000)});
    // A surge from the deep: a rising rumble.
    audio.stageRaise = make("stage raise",
                            {Noise(0, 1.0f, 0.8f, kSwell, FilterKind::LowPass, 200, 1800),
                             Tone(Waveform::Sine, 60, 180, 0, 1.0f, 0.6f, kSwell)},
                            0.8f);
    // A bright major chord, then its arpeggio.
    audio.levelPassed1 = make("level passed chord",
                              {Filtered(Tone(Waveform::Square, kC5, kC5, 0, 0.6f, 0.35f, kNote),
                                        FilterKind::LowPass, 3000, 2000),
                               Filtered(Tone(Waveform::Square, kE5, kE5, 0, 0.6f, 0.35f, kNote),
                                        FilterKind::LowPass, 3000, 2000),
                               Filtered(Tone(Waveform::Square, kG5, kG5, 0, 0.6f, 0.35f, kNote),
                                        FilterKind::LowPass, 3000, 2000),
                               Tone(Waveform::Triangle, kC6, kC6, 0.3f, 0.5f, 0.5f, kNote)});
    // Notes start 0.1 s apart but last 0.15 s, so each runs into the next without a gap. The last
    // one is held for 0.4 s and takes the phrase to 0.7 s.
    audio.levelPassed2 = make("level passed arpeggio",
                              {Tone(Waveform::Triangle, kC5, kC5, 0.0f, 0.15f, 0.8f, kNote),
                               Tone(Waveform::Triangle, kE5, kE5, 0.1f, 0.15f, 0.8f, kNote),
                               Tone(Waveform::Triangle, kG5, kG5, 0.2f, 0.15f, 0.8f, kNote),
                               Tone(Waveform::Triangle, kC6, kC6, 0.3f, 0.4f, 0.9f, kNote)});
    // Starts at 150 Hz where the bat hit starts at 420, which makes it the duller of the two
    // knocks.
    audio.backHit = make("back hit", {Tone(Waveform::Sine, 150, 70, 0, 0.15f, 1.0f, kHit),
                                      Noise(0, 0.08f, 0.6f, kHit, FilterKind::LowPass, 2000, 500)});
    // A bomb: a long roar over a sub boom.
    audio.bombExplosion = make(
        "bomb explosion",
        {Noise(0, 1.1f, 1.0f, Envelope{0.001f, 0.4f, 0.3f, 0.5f}, FilterKind::LowPass, 3200, 120),
         Tone(Waveform::Sine, 75, 28, 0, 0.9f, 1.0f, kThud),
         Filtered(Tone(Waveform::Square, 55, 34, 0, 0.5f, 0.4f, kThud), FilterKind::LowPass, 300,
                  200)});
    // A magic shimmer for the unlock screen.
    audio.unlockingCharacter =
        make("unlocking", {Tone(Waveform::Triangle, 660, 1320, 0, 0.5f, 0.7f, kNote),
                           Tone(Waveform::Sine, 1320, 2640, 0.1f, 0.5f, 0.4f, kNote),
                           Noise(0, 0.6f, 0.1f, kSwell, FilterKind::HighPass, 5000, 7000)});
    // The last note, 2093 Hz, is twice kC6, so the chime climbs C, G, C. The entries are 0.08 s
    // apart while each note lasts 0.6 s or more, so all three ring together.
    audio.skinUnlocked =
        make("skin unlocked", {Tone(Waveform::Sine, kC6, kC6, 0, 0.6f, 0.8f, kPluck),
                               Tone(Waveform::Sine, kG6, kG6, 0.08f, 0.6f, 0.7f, kPluck),
                               Tone(Waveform::Triangle, 2093, 2093, 0.16f, 0.7f, 0.6f, kPluck)});
    // Power-ups: a sweep up, and the same sweep down when they end.
    audio.powerUp =
        make("power up", {Filtered(Tone(Waveform::Square, 300, 1200, 0, 0.45f, 0.4f, kNote),
                                   FilterKind::LowPass, 2500, 4000),
                          Tone(Waveform::Triangle, 600, 2400, 0, 0.45f, 0.5f, kNote)});
    // Both sweeps span two octaves, but over different notes: up from 300 to 1200 Hz, down from
    // 1000 to 250. The triangle runs an octave above the square on the way up and an octave below
    // it here, and the filter closes where the other opens, so the ending sounds darker.
    audio.powerUpOver =
        make("power up over", {Filtered(Tone(Waveform::Square, 1000, 250, 0, 0.45f, 0.4f, kNote),
                                        FilterKind::LowPass, 2000, 800),
                               Tone(Waveform::Triangle, 500, 125, 0, 0.45f, 0.5f, kNote)});
    // The classic two-note coin.
    audio.coinCollect =
        make("coin",
             {Filtered(Tone(Waveform::Square, 988, 988, 0, 0.07f, 0.5f, kNote), FilterKind::LowPass,
                       4000, 4000),
              Filtered(Tone(Waveform::Square, 1319, 1319, 0.07f, 0.2f, 0.5f, kPluck),
                       FilterKind::LowPass, 4000, 4000)},
             0.6f);
    return make.made();
}

}  // namespace content
