/*
 * Checks who sees a change to a material: every renderer sharing it, one renderer with its own
 * copy, or one renderer through a property block. Values go in through one path and are read back
 * through another, so the tests show both that a change arrives and that it stays out of the
 * shared material. Shader lookup, property ids, defaults and keywords are covered too.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

class MaterialTest : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(MaterialTest, SharedMaterialChangesEveryUserAndACopyOnlyItsOwner) {
    auto shared = Material::Create(Shader::Lit(), Color::Red(), "Tiles");
    auto& a = GameObject::Create("A").AddComponent<MeshRenderer>();
    auto& b = GameObject::Create("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Set before the copy is made, so the copy can later be checked for having inherited it.
    shared->SetColor("_Emissive", Color(0.2f, 0, 0, 1));
    EXPECT_EQ(a.SharedMaterial()->GetColor("_Emissive"), Color(0.2f, 0, 0, 1));

    // The first GetMaterial call gives the renderer its own copy; SharedMaterial makes none, so b
    // still shows the shared one.
    MaterialPtr own = a.GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.GetMaterial(), own);  // the same copy on later calls
    own->SetColor(Color::Blue());
    EXPECT_EQ(shared->GetColor(), Color::Red());
    EXPECT_EQ(b.SharedMaterial()->GetColor(), Color::Red());
    EXPECT_EQ(own->GetColor("_Emissive"), Color(0.2f, 0, 0, 1));  // the copy kept the values
    // Assigning even the same shared material drops the earlier copy, along with the blue set on
    // it.
    a.SetSharedMaterial(shared);
    EXPECT_NE(a.GetMaterial(), own);  // a new shared material gets a new copy
}

TEST_F(MaterialTest, PropertyBlockOverridesWithoutTouchingTheMaterial) {
    GameObject& go = Primitives::Create(PrimitiveType::Box, "Crate", Color::Green());
    auto* r = go.GetComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", Color::Yellow());
    block.SetFloat("_Pulse", 0.5f);
    r->SetPropertyBlock(block);
    // Reading into a second, empty block proves that the values come from the renderer.
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_BaseColor"), Color::Yellow());
    EXPECT_FLOAT_EQ(read.GetFloat("_Pulse"), 0.5f);
    EXPECT_EQ(r->SharedMaterial()->GetColor(), Color::Green());
}

TEST_F(MaterialTest, PropertiesByNameAndIdAgreeWithDefaultsForUnsetOnes) {
    Material m(Shader::Unlit());
    EXPECT_EQ(Shader::PropertyToID("_Arc2"), Shader::PropertyToID("_Arc2"));
    EXPECT_NE(Shader::PropertyToID("_Arc2"), Shader::PropertyToID("_Step"));
    // Nothing has been set on m yet, and the default depends on the property: white, clear or 1.
    EXPECT_EQ(m.GetColor(), Color::White());
    EXPECT_EQ(m.GetColor("_Emissive"), Color::Clear());
    EXPECT_FLOAT_EQ(m.GetFloat("_Brightness"), 1.0f);
    // Written by id and read by name, so both must lead to the same stored value.
    m.SetFloat(Shader::PropertyToID("_Arc2"), 270.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Arc2"), 270.0f);
    EXPECT_TRUE(m.HasProperty("_Arc2"));
    m.EnableKeyword("_AXIS_X");
    EXPECT_TRUE(m.IsKeywordEnabled("_AXIS_X"));
    m.DisableKeyword("_AXIS_X");
    EXPECT_FALSE(m.IsKeywordEnabled("_AXIS_X"));
    EXPECT_EQ(Shader::Find("NoSuchShader"), nullptr);
    EXPECT_EQ(Shader::Find("Lit"), Shader::Lit());
}

} // namespace
