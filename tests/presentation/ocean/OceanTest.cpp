/*
 * Checks the water's rendering, its shoreline chart and the seabed scenery without looking at a
 * picture. Render passes are recorded into a command log that turns their calls into a line of
 * text, so that their order and their choice of resolution can be compared as strings. The chart
 * is tested by reading distances back from its texels, and the seabed by raising map changes and
 * comparing the meshes that result.
 */
#include "presentation/ocean/Ocean.h"

#include "engine/graphics/MeshVisual.h"
#include "presentation/ocean/OceanChart.h"
#include "presentation/ocean/OceanShoreline.h"
#include "presentation/ocean/PelagorRenderFeature.h"
#include "presentation/ocean/SeabedDecorationSystem.h"
#include "support/PresentationTest.h"
#include "world/MapWorldManager.h"

using namespace Galeborne;
using namespace Galeborne::Presentation;

namespace {

/// Writes down what the passes ask for.
struct CommandLog : RenderCommands {
    // Keeps a reference, so the camera must outlive the log.
    explicit CommandLog(const Camera& camera) : camera(camera) {}

    const Camera& View() const override { return camera; }
    TextureLayout TargetLayout() const override { return {}; }
    // Hands out a real target, since the passes go on to use what they asked for.
    TexturePtr TransientTexture(const TextureLayout& layout) override { return Texture::CreateTarget(layout); }
    void CopyColor(const TexturePtr&) override { text += "colour "; }
    void CopyDepth(const TexturePtr&) override { text += "depth "; }
    void Dispatch(const Shader&, const ShaderParameters& parameters, int groupsX, int) override {
        // Reads the level from the parameters, so the text shows what the shader would receive; of
        // the group counts only the one across is written.
        text += fmt::format("scroll({} groups, mip {}) ", groupsX, std::get<int>(parameters.at("_MipLevel")));
    }
    void GenerateMipmaps(const TexturePtr&) override { text += "mips "; }
    void DrawMesh(const Mesh&, const Material&) override { text += "surface "; }
    void DrawProcedural(int, const Material&) override { text += "underwater "; }

    const Camera& camera;
    std::string text;
};

struct Sea : Testing::PresentationTest {
    // Each call makes a separate object, which lets a test change one set of settings and leave
    // another alone.
    static std::shared_ptr<PelagorSettings> Settings() {
        return std::make_shared<PelagorSettings>(PelagorSettings{
            .ScrollShader = std::make_shared<Shader>("", ""),
            .ScrollArray = Texture::CreateTarget({.Width = 2048, .Height = 2048, .Layers = 3, .Mipmaps = true}),
            .SurfaceMaterial = Material::Sprite(),
            .SurfaceMesh = Primitives::MeshOf(Primitive::Cube),
            .UnderwaterMaterial = Material::Sprite()});
    }

    std::string Render(PelagorRenderFeature& feature) {
        std::vector<RenderPass*> passes;
        // The feature decides by camera which passes to add. Without settings, or with no water in
        // view, the list stays empty and so does the text.
        feature.AddPasses(camera, passes);
        CommandLog log(camera);
        FrameContext frame;
        for (RenderPass* pass : passes) pass->Record(log, frame);
        return log.text;
    }
};

TEST_F(Sea, ThePassesRunInOrderForCamerasThatSeeTheWater) {
    PelagorRenderFeature feature(Settings()), unset(nullptr);
    EXPECT_EQ(Render(unset), "");
    // The array is 2048 wide, so mip 1 is 1024, or 32 groups of 32 texels.
    EXPECT_EQ(Render(feature), "scroll(32 groups, mip 1) mips colour depth surface ");
    camera.Owner().SetPosition({0, -3, 0});
    // Under water the last pass takes fresh copies of colour and depth, because the surface has
    // been drawn since the first ones.
    EXPECT_EQ(Render(feature), "scroll(32 groups, mip 1) mips colour depth surface colour depth underwater ");
    camera.Owner().SetPosition(Vec3(10000));
    EXPECT_EQ(Render(feature), "");
}

TEST_F(Sea, ThePassesFollowOnlyTheirCurrentSettingsAndOnlyOnceValidated) {
    const auto old = Settings(), current = Settings();
    PelagorRenderFeature feature(old);
    feature.Validate(current);
    current->ScrollResolution = MapResolution::Res_4096x4096;
    // Validating the replaced settings must change nothing, and neither must the edit above until
    // its own object is validated. Only then does 4096 take effect, as 128 groups of 32 texels.
    old->Validate();
    EXPECT_TRUE(Render(feature).starts_with("scroll(32 groups, mip 1)"));
    current->Validate();
    EXPECT_TRUE(Render(feature).starts_with("scroll(128 groups, mip 0)"));
    EXPECT_EQ(current->ScrollArrayST, std::vector(3, Vec4(1, 1, 0, 0)));
}

TEST_F(Sea, TheChartMeasuresTheWayToSceneryAndForgetsItWhenItGoes) {
    const TexturePtr chart = OceanChart::Create();
    Scene::Create("Ocean").Add<OceanShoreline>(chart);
    const auto shoreDistance = [&](Vec3 point) {
        const glm::ivec2 texel = glm::round(OceanChart::TexelOf(point));
        // The red channel holds the square root of the distance as a share of Reach, so it is
        // squared here: 1 means Reach or more, and 0.5 a quarter of it.
        return std::pow(chart->Pixel(texel.x, texel.y).r, 2) * OceanShoreline::Reach;
    };
    Entity& island = Ship({180, 0, -40});
    island.SetLocalScale({30, 4, 10});
    RunFrame();
    // On its first layer the island does not count as scenery, so the chart still holds its
    // largest distance.
    EXPECT_EQ(shoreDistance({180, 0, -30}), OceanShoreline::Reach);
    island.SetLayer(2);
    RunFrame();
    // The island is 10 deep around z = -40 and so ends at -35, which is 5 from the point. The
    // tolerance allows for rounding to a texel.
    EXPECT_NEAR(shoreDistance({180, 0, -30}), 5, 0.5);
    island.Destroy();
    RunFor(0.2);
    EXPECT_EQ(shoreDistance({180, 0, -30}), OceanShoreline::Reach);
}

TEST_F(Sea, EachMapHasItsOwnSeabedBuiltOnce) {
    SeabedDecorationSystem::Install();
    const auto enter = [](const std::string& map) {
        World::MapWorldManager::MapChanged.Raise(map);
        return Scene::Find("Static Seabed Silhouettes")->Get<MeshVisual>()->Shape;
    };
    const MeshPtr first = enter("2/1");
    EXPECT_NE(enter("2/2")->LocalBounds().min, first->LocalBounds().min);
    // Compares pointers: coming back to a map must yield the mesh built before, not an equal one.
    // A blank map name shares the mesh of 1/1.
    EXPECT_EQ(enter("2/1"), first);
    EXPECT_EQ(enter(" "), enter("1/1"));
    // Pins the seed of a known name, because a different hash would rearrange the seabed of
    // existing maps.
    EXPECT_EQ(static_cast<uint32_t>(SeabedDecorationSystem::StableSeed("a")), 0xE40C292CU);
}

}
