/*
 * Renders small scenes with the OpenGL renderer into a hidden square window and judges them by
 * single pixels read back from a framebuffer. The fixture opens the window first, then makes the
 * renderer and publishes it as the rendering device, and only then builds the sea. A world point
 * is checked by running a frame, rendering, and projecting the point to the pixel that is read.
 * The other tests choose their pixels by hand, from the window or from a texture's framebuffer.
 */
#include "engine/desktop/GlRenderer.h"

#include "engine/desktop/FileDecoder.h"
#include "engine/desktop/GlInterface.h"
#include "engine/desktop/GlTexture.h"
#include "engine/desktop/Window.h"
#include "engine/graphics/MeshVisual.h"
#include "presentation/ocean/Ocean.h"
#include "presentation/ocean/OceanBoundaryExtension.h"
#include "support/PresentationTest.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Galeborne;
using Presentation::Ocean;

namespace {

/// Draws with the real driver and the real shaders, into a window that is on no screen.
struct Picture : Testing::PresentationTest {
    // Any runtime error from opening the window skips the test instead of failing it, so a machine
    // without a usable driver reports a skip. GTEST_SKIP returns from here, and the test body is
    // then not run.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window.emplace("Test", DisplayMode{Size, Size});
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << error.what();
        }
        Rendering::Device = &renderer.emplace();
        Assets::SetDecoder(std::make_unique<FileDecoder>());
        camera.Background = Ocean::OpenWater;
        Ocean::Create();
        Ocean::CreateSun();
        Presentation::OceanBoundaryExtension::Install();
    }

    static void Box(Vec3 center, Vec3 size, MaterialPtr material, Color tint = Colors::White) {
        auto* visual = Ship(center).Get<MeshVisual>();
        visual->Owner().SetLocalScale(size);
        visual->SetMaterial(std::move(material));
        visual->Tint = tint;
    }

    // The frame of zero length comes before rendering, so that the scene takes up what the test
    // has just changed.
    Color At(Vec3 point) {
        RunFrame(0);
        renderer->RenderToWindow(Size, Size, 1);
        return Read(0, camera.ProjectToScreen(point));
    }

    // Framebuffer 0 is the window's own. OpenGL counts pixel rows from the bottom, and fractions
    // of a pixel are cut off. GL errors stay set until they are asked for, so the check also
    // catches one that an earlier call left behind.
    static Color Read(GLuint framebuffer, Vec2 pixel) {
        uint8_t rgba[4] = {};
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glReadPixels(int(pixel.x), int(pixel.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
        return Color::Bytes(rgba[0], rgba[1], rgba[2]);
    }

    static constexpr int Size = 240;
#if __has_feature(address_sanitizer)
    /// Drivers keep allocations until the process ends.
    __lsan::ScopedDisabler driverLeaks;
#endif
    // Members are destroyed in reverse order, so the renderer goes before the window it draws
    // into.
    std::optional<Window> window;
    std::optional<GlRenderer> renderer;
};

TEST_F(Picture, WaterHidesWhatSankButNotMarkersOrTheBoundaryAndTakesShadows) {
    constexpr Color Red{1, 0, 0};
    constexpr Vec3 Marker(170, -0.5f, -8), Wreck(160, -4, 0), Shaded(170, Ocean::SeaLevel, 6), Beyond(186, 0, 0);
    camera.Owner().SetPosition(camera.Owner().Position() + Vec3(170, 0, 0));
    Box(Marker, {4, 0.1f, 4}, Material::Sprite(), Red);
    Box(Wreck, Vec3(4), Material::Unlit(Red));
    // Twelve units from the point against the sun's direction puts this box between the two, so
    // its shadow falls on the water there.
    Box(Shaded - Scene::Find("Sun")->Forward() * 12.0f, Vec3(4), Material::Lit(Red));

    Display::SetQualityLevel(0);
    // The lowest quality gives the reference brightness; at the two higher levels the same point
    // must be more than 15 percent darker.
    const float sunlit = At(Shaded).g;
    for (const int quality : {1, 2}) {
        Display::SetQualityLevel(quality);
        EXPECT_EQ(At(Marker), Red);
        EXPECT_EQ(At(Beyond), Colors::Black);
        // The wreck is pure red, so more blue than red shows that water was drawn over it.
        EXPECT_GT(At(Wreck).b, At(Wreck).r);
        EXPECT_LT(At(Shaded).g, sunlit * 0.85f);
    }
}

TEST_F(Picture, NothingIsDrawnBehindAPanelAndEverythingBesideIt) {
    Box(Vec3(0), {200, 4, 200}, Material::Unlit(Colors::White));
    RunFrame(0);
    for (const int quality : {0, 1, 2}) {
        Display::SetQualityLevel(quality);
        // The panel counts from the top and Read from the bottom. Row 240 - 90 = 150 is the 90th
        // from the top and lies behind the panel's 100 rows; row 139 is the first one below them.
        renderer->RenderToWindow(Size, Size, 1, {{0, 0, Size, 100}});
        EXPECT_NE(Read(0, {50, Size - 90}), Colors::White);
        EXPECT_EQ(Read(0, {50, Size - 101}), Colors::White);
    }
}

// The first two rows stretch and shrink the picture: 64 texels across 240 pixels, then 1024 across
// the same. The others each take away one condition of a backdrop: an opaque picture, an opaque
// tint, or the full width.
TEST_F(Picture, InterfacePicturesKeepTheirColoursAtAnyScaleAndOnlyAnOpaqueBackdropHidesTheWorld) {
    const struct {
        int texels;
        float pictureAlpha;
        uint8_t tintAlpha;
        float width;
        bool hides;
    } cases[] = {{64, 1, 255, Size, true},
                 {1024, 1, 255, Size, true},
                 {64, 0.5f, 255, Size, false},
                 {64, 1, 128, Size, false},
                 {64, 1, 255, Size / 2, false}};
    const GlInterface painter;
    for (const auto& row : cases) {
        const TexturePtr orange = Texture::Create({.Width = row.texels, .Height = 1, .Mipmaps = true});
        for (int x = 0; x < row.texels; ++x) orange->SetPixel(x, 0, {1, 0.5f, 0, row.pictureAlpha});
        GuiDrawList list{.indices = {0, 1, 2, 0, 2, 3}, .batches = {{orange, {0, 0, Size, Size}, 0, 6}}};
        for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
            list.vertices.push_back({corner * Vec2(row.width, Size), corner, {255, 255, 255, row.tintAlpha}});
        // The flag serves as the vector's length: one rectangle for true, none for false.
        EXPECT_EQ(GlInterface::Backdrops(list), std::vector(row.hides, Rect(0, 0, row.width, Size)));

        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter.Paint(list, Size, Size);
        // Pixel 60 lies inside even the picture that is only 120 wide. Over black, the red that
        // remains equals the product of both alphas, such as 128 / 255, or about 0.5.
        const Color seen = Read(0, Vec2(Size / 4));
        EXPECT_NEAR(seen.r, row.pictureAlpha * float(row.tintAlpha) / 255, 0.02f);
        EXPECT_EQ(seen.b, 0);
    }
}

TEST_F(Picture, AnOffScreenCameraShowsItsSubjectUprightAndTheMurkUnderWater) {
    const TexturePtr portrait = Texture::CreateTarget(16, 16);
    const auto photograph = [&](Vec3 from, Vec2 pixel) {
        camera.Owner().SetPose(from, Quat());
        camera.RenderInto(portrait);
        return Read(GlTexture::Bind(*portrait).Framebuffer(), pixel);
    };
    camera.Background = Colors::Black;
    // Far from the sea, the box spans 1 to 9 units above the camera. It must fill row 12 of the
    // 16, counted from the bottom, and leave row 3 to the background; an upside-down picture would
    // swap them.
    Box(Vec3(10000) + Vec3(0, 5, 10), {8, 8, 1}, Material::Unlit(Colors::White));
    EXPECT_EQ(photograph(Vec3(10000), {8, 12}), Colors::White);
    EXPECT_EQ(photograph(Vec3(10000), {8, 3}), Colors::Black);
    // The background is still black here, so the blue can only come from the water around the
    // camera.
    EXPECT_GT(photograph({0, -3, 0}, {8, 3}).b, 0.3f);
}

}
