/*
 * Writes small pictures, models, sounds and films to a temporary folder and reads them back
 * through FileDecoder, checking both what comes out and that damaged input is refused. The fixture
 * puts the model's vertex data on disk first, and the tests then write the files that need it
 * beside it. The film test goes further and plays the result through an entity's FilmPlayer and
 * SoundSource.
 */
#include "engine/desktop/FileDecoder.h"

#include "engine/graphics/FilmPlayer.h"
#include "engine/io/Files.h"
#include "engine/text/Text.h"
#include "support/EngineTest.h"
#include "support/TinyFilm.h"

#include <sndfile.h>
#include <stb/stb_image_write.h>

using namespace Galeborne;

namespace {

// Three corners of three floats each make the 36 bytes that the model below declares, so the two
// must change together.
constexpr float Triangle[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
constexpr std::string_view TriangleModel = R"({
    "asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Hull", "translation": [2, 0, 3], "children": [1]}, {"name": "Sail", "mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}], "buffers": [{"uri": "triangle.bin", "byteLength": 36}]})";

struct Decoding : Testing::EngineTest {
    // The model names this file by a relative address, so it has to lie in the folder that Write
    // uses.
    Decoding() { Write("triangle.bin", {reinterpret_cast<const char*>(Triangle), sizeof Triangle}); }

    Files::Path Write(std::string_view name, std::string_view contents) const {
        Files::WriteAtomically(dataFolder.Path() / name, contents);
        return dataFolder.Path() / name;
    }

    FileDecoder decoder;
};

TEST_F(Decoding, APicturesFirstRowBecomesTheTop) {
    // PNG stores its top row first, while the texture counts rows from the bottom, so white is
    // expected at y = 1.
    const uint8_t whiteOverBlack[] = {255, 0};
    const Files::Path file = dataFolder.Path() / "picture.png";
    stbi_write_png(file.c_str(), 1, 2, 1, whiteOverBlack, 0);
    const TexturePtr texture = decoder.DecodeTexture(file);
    EXPECT_EQ(texture->Pixel(0, 1), Colors::White);
    EXPECT_EQ(texture->Pixel(0, 0), Colors::Black);
}

TEST_F(Decoding, AModelIsMirroredIntoTheGamesAxesAndKeepsFacingForward) {
    const ModelPtr model = decoder.DecodeModel(Write("model.gltf", TriangleModel));
    // The x axis is negated on the way in: the hull's 2 becomes -2, and the sail, which has no
    // offset of its own, follows it.
    EXPECT_EQ(model->Instantiate().FindChild("Hull/Sail")->Position(), Vec3(-2, 0, 3));
    EXPECT_EQ(model->Nodes[1].Shape->LocalBounds().min.x, -1);
    // The file has no normals, so this one is worked out from the corners. Mirroring x alone would
    // turn it backwards, so the corner order has to be reversed as well.
    EXPECT_EQ(model->Nodes[1].Shape->Data().Vertices[0].Normal, Axis::Forward);
}

TEST_F(Decoding, DamagedFilesAreRefused) {
    // In turn: more vertices than the 36 bytes hold, a node that is its own child, a mesh and an
    // accessor that do not exist, and broken JSON. Each left-hand text must occur in
    // TriangleModel, or the model stays whole and the check fails.
    const std::pair<std::string_view, std::string_view> damage[] = {{R"("count": 3)", R"("count": 300)"},
                                                                    {R"("children": [1])", R"("children": [0])"},
                                                                    {R"("mesh": 0)", R"("mesh": 4)"},
                                                                    {R"("POSITION": 0)", R"("POSITION": 9)"},
                                                                    {"}]}", "}"}};
    for (const auto& [sound, broken] : damage)
        EXPECT_ANY_THROW(decoder.DecodeModel(Write("bad.gltf", Text::Replace(TriangleModel, sound, broken)))) << broken;

    // Begins with the real signature of an Ogg file, so a look at the first bytes alone would
    // accept it.
    const Files::Path rubbish = Write("rubbish", "OggS and nothing of the kind");
    EXPECT_ANY_THROW(decoder.DecodeTexture(rubbish));
    EXPECT_ANY_THROW(decoder.DecodeFilm(rubbish));
    // Assets turns a decoder's exception into an empty result and a log line, so it is checked
    // apart from the decoder's own throwing.
    Assets::SetDecoder(std::make_unique<FileDecoder>());
    EXPECT_FALSE(Assets::LoadSoundFile(rubbish));
    EXPECT_FALSE(Assets::LoadSound("Audio/no_such_sound"));
    // The damaged file is reported as such once, and the sound that does not exist is not called
    // damaged.
    EXPECT_EQ(CountLogged("is damaged"), 1);
}

TEST_F(Decoding, WavOggAndMp3AllPlay) {
    constexpr int Rate = 44100;
    std::vector<float> tone(Rate);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(float(i) / 16);
    // The name has no extension, so the format must be recognised from the contents.
    const Files::Path file = dataFolder.Path() / "tone";
    for (const int format : {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                             SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}) {
        SF_INFO info{.samplerate = Rate, .channels = 1, .format = format};
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        sf_write_float(out, tone.data(), Rate);
        // Closing completes the file, so it must come before decoding.
        sf_close(out);
        const SoundClipPtr clip = decoder.DecodeSound(file);
        EXPECT_NEAR(clip->Length(), 1, 0.1) << format;
        // A peak of 0.5 is 16384 in 16-bit samples. The margin allows for the lossy formats, which
        // do not give back the exact wave.
        EXPECT_NEAR(std::ranges::max(clip->Samples), 16384, 2000) << format;
    }
}

TEST_F(Decoding, AFilmPlaysWithItsSoundWaitsWhilePausedAndEndsOnce) {
    const Files::Path file = dataFolder.Path() / "film.ogv";
    for (const bool withSound : {true, false}) {
        Testing::WriteTinyFilm(file, withSound);
        Entity& cinema = Scene::Create("Cinema");
        auto& player = cinema.Add<FilmPlayer>();
        int endings = 0;
        player.Clip = decoder.DecodeFilm(file);
        player.SoundOutput = &cinema.Add<SoundSource>();
        // Playing starts from this event, so the call to Prepare below is enough to set the film
        // going.
        player.Prepared.Subscribe([&] { player.Play(); });
        player.Finished.Subscribe([&] { ++endings; });
        EXPECT_EQ(player.Clip->HasSound, withSound);
        EXPECT_DOUBLE_EQ(player.Clip->Length, 1);

        player.Prepare();
        RunFor(0.3);
        player.Pause();
        // Five seconds are far more than the film's one, so it would have ended here if the pause
        // did not hold it.
        RunFor(5);
        EXPECT_GT(player.Picture()->Pixel(16, 28).r, 0.9f);
        EXPECT_LT(player.Picture()->Pixel(16, 4).r, 0.1f);
        player.Play();
        // Played time is now 0.3 + 0.4 = 0.7 seconds, late enough for the top to have turned from
        // red to blue and still before the end.
        RunFor(0.4);
        EXPECT_GT(player.Picture()->Pixel(16, 28).b, 0.9f);
        EXPECT_EQ(player.SoundOutput->IsPlaying(), withSound);
        EXPECT_EQ(endings, 0);
        // Runs well past the end, so that a second Finished would be caught.
        RunFor(2);
        EXPECT_EQ(endings, 1);
    }
}

}
