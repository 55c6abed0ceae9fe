#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/GlobalShaderProperties.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(Material, StartsWithTheShadersDeclaredDefaultsAndState) {
    const auto shader = Shader::FromSource("Look", R"(
#pragma property _Tint color 0.5 0.25 1 1
#pragma property _Glow float 2.5
#pragma property _Offset vector 1 2 3 4
#pragma property _Mask texture
#pragma blend additive
#pragma cull off
#pragma queue 3100
#pragma optimize(on)
)");
    Material material(shader);
    EXPECT_EQ(material.Name(), "Look");
    EXPECT_EQ(material.GetColor("_Tint"), Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(material.GetFloat("_Glow"), 2.5f);
    EXPECT_EQ(material.GetVector("_Offset"), Vector4(1, 2, 3, 4));
    EXPECT_TRUE(material.HasProperty("_Mask"));
    EXPECT_FALSE(material.HasProperty("_Undeclared"));
    EXPECT_EQ(material.State().blend, BlendMode::Additive);
    EXPECT_FALSE(material.State().depthWrite);
    EXPECT_EQ(material.State().cull, CullMode::Off);
    EXPECT_EQ(material.State().queue, 3100);
}

TEST(Material, MalformedPragmasAreLoggedWithTheShadersName) {
    std::string logged;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) logged += std::string(line) + "\n";
    });
    Shader::FromSource("Wobbly", "#pragma property _X colour 1 1 1 1\n#pragma blend sideways\n");
    Log::RemoveSink(sink);
    EXPECT_NE(logged.find("Wobbly"), std::string::npos);
    EXPECT_NE(logged.find("colour"), std::string::npos);
    EXPECT_NE(logged.find("sideways"), std::string::npos);
}

TEST(Material, EngineShadersAreRegistered) {
    for (const char* name : {"Standard", "Unlit", "Sky", "Line", "Particle", "Ui", "ToneMap"}) {
        const auto shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(Shader::Find(name), shader) << "found shaders are shared";
    }
}

TEST(MaterialSlot, InstanceIsCopiedOnFirstUseAndLeavesTheSharedMaterialAlone) {
    auto shared = Material::Create("Standard");
    shared->SetColor("_Color", Color::Red());
    MaterialSlot first(shared);
    MaterialSlot second(shared);
    EXPECT_EQ(first.Current(), shared);
    EXPECT_FALSE(first.HasInstance());

    // The first call makes a copy for this slot alone; Current then returns the copy instead of
    // the shared material, while second still returns the shared one.
    const std::shared_ptr<Material> own = first.Instance();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_NE(own->ResourceId(), shared->ResourceId());
    EXPECT_EQ(own->Name(), "Standard (Instance)");
    EXPECT_EQ(first.Instance(), own) << "one instance per slot";
    EXPECT_EQ(first.Current(), own);
    EXPECT_EQ(own->GetColor("_Color"), Color::Red()) << "the copy starts from the shared values";

    own->SetColor("_Color", Color::Blue());
    EXPECT_EQ(shared->GetColor("_Color"), Color::Red());
    EXPECT_EQ(second.Current()->GetColor("_Color"), Color::Red());

    shared->SetFloat("_Shininess", 4.0f);
    EXPECT_FLOAT_EQ(second.Current()->GetFloat("_Shininess"), 4.0f);
    // The copy was made while _Shininess still held 32, so the later 4 is seen only through the
    // slot that has no instance.
    EXPECT_FLOAT_EQ(own->GetFloat("_Shininess"), 32.0f)
        << "an instance no longer follows the shared material";

    auto other = Material::Create("Unlit");
    // Assigning a new shared material drops the slot's instance; own stays valid through its
    // shared_ptr.
    first.SetShared(other);
    EXPECT_FALSE(first.HasInstance());
    EXPECT_EQ(first.Current(), other);
}

TEST(MaterialSlot, NoSharedMaterialGivesNoInstance) {
    MaterialSlot empty;
    EXPECT_EQ(empty.Instance(), nullptr);
    EXPECT_EQ(empty.Current(), nullptr);
}

TEST(GlobalShaderProperties, SetValuesReadBack) {
    GlobalShaderProperties::Clear();
    EXPECT_FALSE(GlobalShaderProperties::Has("_DamageAmount"));
    // An unset float reads as 0, so only Has can tell it from one that was set to 0.
    EXPECT_FLOAT_EQ(GlobalShaderProperties::GetFloat("_DamageAmount"), 0.0f);

    GlobalShaderProperties::SetFloat("_DamageAmount", 0.35f);
    GlobalShaderProperties::SetVector("_LightPos", Vector4(1, 2, 3, 0));
    GlobalShaderProperties::SetColor("NebulaColour1", Color(0.1f, 0.2f, 0.3f, 1.0f));
    auto texture = std::make_shared<Texture2D>(2, 2);
    GlobalShaderProperties::SetTexture("_Noise", texture);
    EXPECT_FLOAT_EQ(GlobalShaderProperties::GetFloat("_DamageAmount"), 0.35f);
    EXPECT_EQ(GlobalShaderProperties::GetVector("_LightPos"), Vector4(1, 2, 3, 0));
    EXPECT_EQ(GlobalShaderProperties::GetColor("NebulaColour1"), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(GlobalShaderProperties::GetTexture("_Noise"), texture);

    // A game loop that lerps a global each frame reads back what it wrote.
    for (int frame = 0; frame < 3; ++frame) {
        const float d = GlobalShaderProperties::GetFloat("_DamageAmount");
        GlobalShaderProperties::SetFloat("_DamageAmount", d + (1.0f - d) * 0.5f);
    }
    // The gap to 1 starts at 0.65 and halves three times: 0.35, 0.675, 0.8375, 0.91875, which is 1
    // - 0.65 / 8.
    EXPECT_NEAR(GlobalShaderProperties::GetFloat("_DamageAmount"), 1.0f - 0.65f / 8.0f, 1e-6f);
    GlobalShaderProperties::Clear();
    EXPECT_FALSE(GlobalShaderProperties::Has("_LightPos"));
}

TEST(PropertyBlock, OverwritesInPlaceAndTracksVersions) {
    PropertyBlock block;
    const int id = ShaderProperty::Id("_Impacts");
    EXPECT_EQ(ShaderProperty::Name(id), "_Impacts");
    EXPECT_EQ(ShaderProperty::Id("_Impacts"), id);

    const Vector4 impacts[] = {{1, 0, 0, 1}, {0, 1, 0, 2}};
    block.SetVectorArray(id, impacts);
    const uint64_t v1 = block.Version();
    ASSERT_NE(block.Find(id), nullptr);
    // The two vectors are stored flat, as eight floats in a row.
    EXPECT_EQ(block.Find(id)->data, std::vector<float>({1, 0, 0, 1, 0, 1, 0, 2}));
    const float* storage = block.Find(id)->data.data();
    const Vector4 moved[] = {{5, 0, 0, 1}, {0, 5, 0, 2}};
    block.SetVectorArray(id, moved);
    EXPECT_EQ(block.Find(id)->data.data(), storage) << "same length reuses the storage";
    EXPECT_GT(block.Version(), v1);

    block.SetFloat("_Alpha", 0.5f);
    // Two entries, not three: the second SetVectorArray replaced the first one's data under the
    // same id.
    EXPECT_EQ(block.Entries().size(), 2u);
    EXPECT_EQ(block.GetVector(ShaderProperty::Id("_Alpha")), Vector4(0.5f, 0, 0, 0));
    block.Remove(id);
    EXPECT_FALSE(block.Has(id));
    // A matrix that was never set reads as the identity rather than as zeros.
    EXPECT_EQ(block.GetMatrix(ShaderProperty::Id("_Missing")), Matrix4x4(1.0f));
}

}  // namespace
}  // namespace engine
