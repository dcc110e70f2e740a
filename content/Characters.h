#pragma once

#include <string>
#include <vector>

#include "content/Modeling.h"
#include "engine/math/Color.h"
#include "engine/scene/Prefab.h"

namespace content {

enum class Headgear { Cap, Bandana, Beanie, FlowerCrown, Goggles, Tricorn, SailorHat, Bicorne };

// How one character of the roster looks.
struct CharacterLook {
    std::string name;
    engine::Color skin;
    engine::Color hair;
    engine::Color shirt;
    // Bands across the shirt; fully transparent for a plain one.
    engine::Color shirtStripe;
    engine::Color trousers;
    engine::Color shoes;
    engine::Color hat;
    engine::Color hatTrim;
    engine::Color batWood;
    engine::Color batGrip;
    Headgear headgear;
    bool beard;
    bool eyepatch;
};

// The two art styles: smooth low-poly shapes, or rounded blocks.
enum class Build { Normal, Rounded };

// The roster in unlock order.
const std::vector<CharacterLook>& Roster();

// A character's meshes in one style, shared by its playable template and its display model.
struct CharacterModel {
    modeling::MeshPtr body;
    modeling::MeshPtr head;
    modeling::MeshPtr grip;
    modeling::MeshPtr barrel;
};
modeling::Lazy<CharacterModel> MakeCharacterModel(const CharacterLook& look, Build build);

// A playable character: the boy on a frozen body (moved by the game, not by forces) and his
// bat on its own body, held at his hands by a grip joint and kept pointing ahead by springs,
// so turning him swings it round him. `ball` is the character's own ball template.
engine::Prefab CharacterTemplate(const CharacterLook& look, Build build,
                                 const modeling::Lazy<CharacterModel>& model,
                                 const engine::Prefab& ball);
// The character posing with the bat on the shoulder, named for the unlock screen and on its
// showroom's layer.
engine::Prefab DisplayModelTemplate(const CharacterLook& look, Build build,
                                    const modeling::Lazy<CharacterModel>& model);

}  // namespace content
