/*
 * Checks that renderers share a mesh but each keep their own copy of the material given to them.
 * Two renderers get the same template, then one copy and the template are recoloured in turn, and
 * the second renderer must keep its colour through both.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

namespace {

class MeshRendererTest : public testing_support::EngineTest {};

TEST_F(MeshRendererTest, EachRendererTintsOnlyItsOwnMaterial) {
    Material wood;
    wood.name = "Wood";
    wood.color = engine::ColorFromHex(0xA0612F);
    // The mesh is const, so sharing the pointer cannot let one renderer change the other's shape.
    auto mesh = std::make_shared<const engine::Mesh>(engine::meshes::Box());
    MeshRenderer& first = sim().Create("first").AddComponent<MeshRenderer>();
    MeshRenderer& second = sim().Create("second").AddComponent<MeshRenderer>();
    for (MeshRenderer* renderer : {&first, &second}) {
        renderer->mesh = mesh;
        renderer->SetMaterial(wood);
    }
    first.material().color = Color(1, 0, 0, 1);
    EXPECT_EQ(second.material().color, wood.color);
    wood.color = Color(0, 1, 0, 1);
    // Compared with the literal because the template itself is green by now.
    EXPECT_EQ(second.material().color, engine::ColorFromHex(0xA0612F))
        << "the template was copied in, not shared";
    EXPECT_EQ(first.material().name, "Wood");
    EXPECT_EQ(first.mesh, second.mesh) << "the mesh itself is shared";
}

}  // namespace
