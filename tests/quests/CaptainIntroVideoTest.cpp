/*
 * Plays scripted films through the captain's intro and records whether each ending counts as
 * acknowledged. A script replaces the decoder and decides when the film ends, hangs or fails, so
 * each way out can be reached by running time forward.
 */
#include "quests/CaptainIntroVideo.h"

#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "support/CaptainWindowTest.h"

namespace Galeborne::Quests {
namespace {

/// Claims to last two seconds, and does whatever `advance` says.
class ScriptedFilm : public Film, public FilmReader {
public:
    explicit ScriptedFilm(bool (*advance)(double seconds)) : advance(advance) {
        Width = Height = 2;
        Length = 2;
    }

    std::unique_ptr<FilmReader> Open() const override { return std::make_unique<ScriptedFilm>(advance); }
    SoundClipPtr ReadSound() override { return nullptr; }
    // True means that the film goes on, false that it has ended.
    bool Advance(double seconds, Texture&) override { return advance(seconds); }

private:
    bool (*advance)(double);
};

class CaptainIntroVideoTest : public Testing::CaptainWindowTest {
protected:
    bool Play(bool (*advance)(double) = [](double seconds) { return seconds < 2; }) {
        Assets::Provide("Cinematics/loginvideo", FilmPtr(std::make_shared<ScriptedFilm>(advance)));
        return CaptainIntroVideo::TryPlay([this](bool acknowledged) { endings.push_back(acknowledged); });
    }

    std::vector<bool> endings;
};

TEST_F(CaptainIntroVideoTest, OnlyAWatchedOrSkippedFilmIsAcknowledged) {
    // Has to come first, since Play installs a film that remains available.
    EXPECT_FALSE(CaptainIntroVideo::TryPlay({})) << "no film is installed";
    ASSERT_TRUE(Play());
    // A refused film reports nothing, so it adds no entry to the endings.
    EXPECT_FALSE(Play());
    RunFor(4);

    ASSERT_TRUE(Play([](double) { return true; }));
    Choose("ATLA");
    RunFor(1);

    ASSERT_TRUE(Play([](double) { return true; }));
    // This film does not end by itself; it is given up within 23 seconds, unacknowledged.
    RunFor(23);

    // The return type is spelled out because a body that only throws would deduce void.
    ASSERT_TRUE(Play([](double) -> bool { throw std::runtime_error("damaged"); }));
    RunFor(0.5);
    EXPECT_EQ(endings, std::vector({true, true, false, false}));
}

TEST_F(CaptainIntroVideoTest, TheFadeWaitsForFocusAndACancelledFilmReportsNothing) {
    ASSERT_TRUE(Play());
    Press(Key::Escape);
    Scene::NotifyFocus(false);
    RunFor(30);
    EXPECT_TRUE(CaptainIntroVideo::IsPlaying());

    CaptainIntroVideo::Cancel();
    RunFrame();
    // Input stays blocked for one more frame after cancelling.
    EXPECT_TRUE(CaptainIntroVideo::BlocksInput());
    RunFrame();
    EXPECT_FALSE(CaptainIntroVideo::BlocksInput());
    EXPECT_TRUE(endings.empty());
}

}
}
