/*
 * Checks that a GuiRecording paints exactly what drawing afresh would paint, and that it draws
 * again when it cannot simply be repeated. One object runs the same strokes either through the
 * recording or directly, and counts how often they really run. Each test compares the flattened
 * draw lists of both ways.
 */
#include "support/GuiTest.h"

#include "engine/core/Scene.h"
#include "engine/gui/GuiRecording.h"

namespace Galeborne {
namespace {

using GuiRecordings = Testing::GuiTest;

/// All of a painted frame, in numbers.
std::vector<float> Painted() {
    const GuiDrawList& list = GuiSystem::DrawList();
    std::vector<float> numbers;
    for (const GuiVertex& vertex : list.vertices) {
        numbers.insert(numbers.end(), {vertex.position.x, vertex.position.y, vertex.uv.x, vertex.uv.y});
        numbers.insert(numbers.end(), vertex.color.begin(), vertex.color.end());
    }
    numbers.insert(numbers.end(), list.indices.begin(), list.indices.end());
    // Of a texture only its presence is kept, so two different textures compare as equal.
    for (const GuiBatch& batch : list.batches)
        numbers.insert(numbers.end(), {batch.clip.x, batch.clip.width, float(batch.firstIndex), float(batch.indexCount),
                                       float(batch.depth), float(bool(batch.texture))});
    return numbers;
}

/// Between two shapes of its own owner's, a recorded drawing paints what it would paint drawn anew.
class Recorded {
public:
    explicit Recorded(std::function<void()> strokes) : strokes(std::move(strokes)) {}

    // The shape painted first means that the recording does not start at vertex 0, so its indices
    // must fit wherever it is repeated. The shape painted last would show any state or batch that
    // the recording left wrong.
    void Paint() {
        Gui::SetTint(tint);
        Gui::Fill({0, 0, 20, 20}, Colors::White);
        // Direct drawings are counted as well as recorded ones, which the expected totals include.
        const auto counted = [this] {
            ++drawings;
            strokes();
        };
        if (direct)
            counted();
        else
            recording.Draw(counted);
        Gui::Fill({200, 0, 20, 20}, Colors::White, 4);
    }

    GuiRecording recording;
    std::function<void()> strokes;
    int drawings = 0;
    bool direct = false;
    Color tint = Colors::White;
};

void RoundedAndOutlined() {
    Gui::Fill({10, 10, 60, 30}, {0.2f, 0.6f, 0.9f, 1}, 6);
    Gui::Outline({5, 5, 80, 50}, {1, 0.8f, 0.2f, 0.5f}, 2);
    // The two columns turn without scaling, since 0.8² + 0.6² = 1, so the recording also meets
    // vertices that are not aligned with the axes.
    const GuiScope turned(GuiTransform{{0.8f, 0.6f}, {-0.6f, 0.8f}, {40, 40}});
    Gui::Fill({0, 0, 30, 2}, Colors::White, 1);
}

TEST_F(GuiRecordings, RepeatWhatWasDrawnUntilTheStateChanges) {
    Recorded drawing(RoundedAndOutlined);
    Draw([&] { drawing.Paint(); });
    RunFrame();
    const std::vector<float> repeated = Painted();
    EXPECT_EQ(drawing.drawings, 1);
    drawing.direct = true;
    RunFrame();
    EXPECT_EQ(Painted(), repeated);

    drawing.direct = false;
    drawing.tint = {1, 1, 1, 0.5f};
    RunFrame();
    // The three are the first recording, the direct frame, and a new recording because the tint
    // had changed.
    EXPECT_EQ(drawing.drawings, 3);
    const std::vector<float> tinted = Painted();
    EXPECT_NE(tinted, repeated);
    drawing.direct = true;
    RunFrame();
    EXPECT_EQ(Painted(), tinted);
}

// One case changes depth partway through, the other leaves it changed on return. Neither may be
// repeated, so two frames mean two drawings, and the result must still match a direct one.
TEST_F(GuiRecordings, WhatLeavesItsBatchOrItsStateIsDrawnAnew) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"in front",
         [] {
             RoundedAndOutlined();
             const GuiScope scope;
             Gui::SetDepth(-3);
             Gui::Fill({30, 30, 10, 10}, Colors::White);
         }},
        {"behind, for good",
         [] {
             Gui::SetDepth(4);
             RoundedAndOutlined();
         }},
    };
    for (const auto& [name, strokes] : cases) {
        Recorded drawing(strokes);
        Draw([&] {
            // The second case does not put its depth back, so this scope keeps the change inside
            // the component.
            const GuiScope scope;
            drawing.Paint();
        });
        RunFrame();
        const std::vector<float> recorded = Painted();
        EXPECT_EQ(drawing.drawings, 2) << name;
        drawing.direct = true;
        RunFrame();
        EXPECT_EQ(Painted(), recorded) << name;
        // The component refers to this round's local object and must be gone before that object
        // is.
        Scene::Find("Drawing")->DestroyNow();
    }
}

}
}
