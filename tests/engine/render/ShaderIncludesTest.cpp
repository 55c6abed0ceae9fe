#include "engine/render/ShaderIncludes.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

// Small files in the registry under names no real shader uses: a leaf that two others include,
// a loop of two, and one that names a file nobody wrote.
class ShaderIncludesTest : public ::testing::Test {
protected:
    // Includes look sources up by the third argument, suffix and all. IncLoopA names a file that
    // is not added yet and IncBroken one that is not added here at all, so includes have to be
    // resolved on expansion, not on Add.
    static void SetUpTestSuite() {
        ShaderSources::Add("IncLeaf", "float Leaf() { return 1.0; }\n", "IncLeaf.glsli");
        ShaderSources::Add("IncLeft", "#pragma include \"IncLeaf.glsli\"\nfloat Left() { return Leaf(); }\n",
                           "IncLeft.glsli");
        // The blanks around # must still be accepted. The text also lacks a final newline, which
        // the expansion has to supply, or the #line after it would be glued to the function.
        ShaderSources::Add("IncRight",
                           "  #  pragma include \"IncLeaf.glsli\"\nfloat Right() { return Leaf(); }",
                           "IncRight.glsli");
        ShaderSources::Add("IncLoopA", "// first\n#pragma include \"IncLoopB.glsli\"\n", "IncLoopA.glsli");
        ShaderSources::Add("IncLoopB", "#pragma include \"IncLoopA.glsli\"\n", "IncLoopB.glsli");
        ShaderSources::Add("IncBroken", "\n#pragma include \"IncNowhere.glsli\"\n", "IncBroken.glsli");
        ShaderSources::Add("IncProperty", "#pragma property _IncludedGlow float 2.5\n", "IncProperty.glsli");
    }
};

TEST_F(ShaderIncludesTest, NestedFilesGoInOnceAndCountTheirOwnLines) {
    const ShaderIncludes::Expanded out = ShaderIncludes::Expand("Top.glsl",
                                                                "#pragma include \"IncLeft.glsli\"\n"
                                                                "#pragma include \"IncRight.glsli\"\n"
                                                                "#pragma include \"IncLeaf.glsli\"\n"
                                                                "void main() {}\n");
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.text,
              "#line 1 1\n"
              "#line 1 2\n"
              "float Leaf() { return 1.0; }\n"
              "#line 2 1\n"
              "float Left() { return Leaf(); }\n"
              "#line 2 0\n"
              "#line 1 3\n"
              "#line 2 3\n"
              "float Right() { return Leaf(); }\n"
              "#line 3 0\n"
              "#line 4 0\n"
              "void main() {}\n");
    // Files are numbered when first met, depth first, so IncLeaf gets 2 before IncRight gets 3.
    EXPECT_EQ(out.files,
              (std::vector<std::string>{"Top.glsl", "IncLeft.glsli", "IncLeaf.glsli", "IncRight.glsli"}));
}

TEST_F(ShaderIncludesTest, AnIncludeInAConditionalBlockSetsTheCountAgainAfterEachBranch) {
    // A stage that skips the block skips the include's own #line too.
    const ShaderIncludes::Expanded out = ShaderIncludes::Expand(
        "Top.glsl", "#ifdef FRAGMENT\n#pragma include \"IncLeaf.glsli\"\n#else\n#endif\nvoid main() {}\n");
    EXPECT_EQ(out.text,
              "#ifdef FRAGMENT\n"
              "#line 1 1\n"
              "float Leaf() { return 1.0; }\n"
              "#line 3 0\n"
              "#else\n"
              "#line 4 0\n"
              "#endif\n"
              "#line 5 0\n"
              "void main() {}\n");
}

TEST_F(ShaderIncludesTest, FailuresNameTheFileAndLine) {
    struct Case {
        const char* source;
        const char* error;
    };
    // The error names the file that holds the bad line, not the one that started the expansion.
    // Top.glsl is not registered by this suite, yet including it from itself reports a cycle, so
    // the chain of open files is checked before the registry.
    const Case cases[] = {
        {"void f();\n#pragma include \"IncNowhere.glsli\"\n",
         "Top.glsl:2: no shader file \"IncNowhere.glsli\" to include"},
        {"#pragma include \"IncBroken.glsli\"\n",
         "IncBroken.glsli:2: no shader file \"IncNowhere.glsli\" to include"},
        {"#pragma include \"IncLeaf.glsl\"\n", "Top.glsl:1: no shader file \"IncLeaf.glsl\" to include"},
        {"#pragma include \"IncLoopA.glsli\"\n",
         "IncLoopB.glsli:1: including \"IncLoopA.glsli\" makes a cycle: "
         "Top.glsl -> IncLoopA.glsli -> IncLoopB.glsli -> IncLoopA.glsli"},
        {"\n\n#pragma include \"Top.glsl\"\n",
         "Top.glsl:3: including \"Top.glsl\" makes a cycle: Top.glsl -> Top.glsl"},
        {"#pragma include IncLeaf.glsli\n", "Top.glsl:1: #pragma include wants a file name in double quotes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShaderIncludes::Expand("Top.glsl", c.source).error, c.error) << c.source;
    }
}

TEST_F(ShaderIncludesTest, AShaderWhoseIncludeFailsIsNotMade) {
    std::string logged;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) logged += std::string(line) + "\n";
    });
    const auto shader = Shader::FromSource("Looped", "#pragma include \"IncLoopA.glsli\"\n");
    // The sink writes to a local string through a reference, so it has to be gone before the test
    // returns.
    Log::RemoveSink(sink);
    EXPECT_EQ(shader, nullptr);
    // The log has to name the shader that was asked for as well as the file deep in the chain that
    // failed.
    EXPECT_NE(logged.find("Looped"), std::string::npos);
    EXPECT_NE(logged.find("IncLoopB.glsli:1: including"), std::string::npos);
}

TEST_F(ShaderIncludesTest, PropertiesBecomeUniformsOnTheirOwnLines) {
    const auto shader = Shader::FromSource("Declared",
                                           "#pragma property _Tint color 0.5 0.25 1 1\n"
                                           "  #pragma property _Offset vector 1 2 3 4  // in pixels\n"
                                           "#pragma property _Glow float 2\n"
                                           "#pragma property _Mask texture\n"
                                           "#pragma blend additive\n"
                                           "uniform float _DamageAmount;\n"
                                           "#pragma include \"IncProperty.glsli\"\n"
                                           "void main() {}");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->Source(),
              "uniform vec4 _Tint;\n"
              "uniform vec4 _Offset;\n"
              "uniform float _Glow;\n"
              "uniform sampler2D _Mask;\n"
              "#pragma blend additive\n"
              "uniform float _DamageAmount;\n"
              "#line 1 1\n"
              "uniform float _IncludedGlow;\n"
              "#line 8 0\n"
              "void main() {}\n");
    EXPECT_TRUE(shader->Defaults().Has(ShaderProperty::Id("_IncludedGlow"))) << "included properties count";
    EXPECT_EQ(shader->Files(), (std::vector<std::string>{"Declared", "IncProperty.glsli"}));
}

}  // namespace
}  // namespace engine
