#include "support/GuiTest.h"

#include "engine/core/Scene.h"
#include "engine/desktop/FreeTypeFont.h"
#include "engine/graphics/Screen.h"
#include "engine/text/Text.h"
#include "ui/shell/GameLocalization.h"

namespace Galeborne::Testing {
namespace {

class Drawing final : public Component {
public:
    explicit Drawing(std::function<void()> pass) : pass(std::move(pass)) {}

private:
    void OnGui() override { pass(); }

    std::function<void()> pass;
};

bool IsVisible(const DrawnText& drawn) {
    return drawn.clip.Overlaps(drawn.rect);
}

}

GuiTest::GuiTest(EngineOptions options, const StartupHooks& hooks) : EngineTest(std::move(options), hooks) {
    FreeTypeFont::Install();
    GuiSystem::SetRecording(true);
    InputFeed::SetMouseIsFinger(Engine::IsMobile());
    Engine::FrameBegan.Subscribe(this, InputFeed::BeginFrame);
    Engine::Presenting.Subscribe(this, [this] {
        GuiSystem::SetDrawing(seen);
        if (painting) GuiSystem::RunFrame();
    });
    UI::GameLocalization::Select("tr");
    UI::GameLocalization::WatchMissing([this](std::string_view text) { untranslated.emplace(text); });
}

GuiTest::~GuiTest() {
    GuiSystem::SetDrawing(true);
    UI::GameLocalization::WatchMissing(nullptr);
    Engine::FrameBegan.Unsubscribe(this);
    Engine::Presenting.Unsubscribe(this);
}

void GuiTest::Draw(std::function<void()> pass) {
    Scene::Create("Drawing").Add<Drawing>(std::move(pass));
    RunFrame();
}

void GuiTest::MoveTo(Vec2 point) {
    InputFeed::MouseMove({point.x, float(Screen::Height()) - point.y});
    RunFrame();
}

void GuiTest::Click(Vec2 point, MouseButton button) {
    MoveTo(point);
    InputFeed::MouseDown(button);
    RunFrame();
    InputFeed::MouseUp(button);
    RunFrame();
    RunFrame();
}

void GuiTest::Click(std::string_view text) {
    RunFrame();
    if (const DrawnText* drawn = Find(text)) return Click(drawn->rect.Intersection(drawn->clip).Center());
    std::string shown;
    for (const DrawnText& drawn : GuiSystem::DrawnTexts()) shown += drawn.text + " | ";
    ADD_FAILURE() << "Nothing to click reads \"" << text << "\". Drawn: " << shown;
}

void GuiTest::Drag(Vec2 from, Vec2 to) {
    MoveTo(from);
    InputFeed::MouseDown(MouseButton::Left);
    RunFrame();
    MoveTo((from + to) / 2.0f);
    MoveTo(to);
    InputFeed::MouseUp(MouseButton::Left);
    RunFrame();
    RunFrame();
}

void GuiTest::Wheel(Vec2 point, float notches) {
    MoveTo(point);
    InputFeed::Wheel(notches);
    RunFrame();
    RunFrame();
}

void GuiTest::Press(Key key, Key modifier) {
    InputFeed::KeyDown(modifier);
    InputFeed::KeyDown(key);
    RunFrame();
    InputFeed::KeyUp(key);
    InputFeed::KeyUp(modifier);
    RunFrame();
}

void GuiTest::Type(std::string_view text) {
    InputFeed::Text(text);
    RunFrame();
    RunFrame();
}

const DrawnText* GuiTest::Find(std::string_view text) {
    const DrawnText* front = nullptr;
    for (const DrawnText& drawn : GuiSystem::DrawnTexts())
        if (drawn.text == text && IsVisible(drawn) && (!front || drawn.depth < front->depth)) front = &drawn;
    return front;
}

bool GuiTest::Shows(std::string_view piece) {
    return std::ranges::any_of(GuiSystem::DrawnTexts(), [&](const DrawnText& drawn) {
        return IsVisible(drawn) && Text::Contains(drawn.text, piece);
    });
}

std::vector<std::string> GuiTest::TextsWhere(const std::function<bool(const DrawnText&)>& fault) {
    std::vector<std::string> found;
    for (const DrawnText& drawn : GuiSystem::DrawnTexts())
        if (fault(drawn)) found.push_back(drawn.text);
    return found;
}

std::vector<std::string> GuiTest::OverflowingTexts() {
    // A line's height includes some air, which may stick out.
    constexpr Vec2 Tolerance{1, 4};
    return TextsWhere([&](const DrawnText& drawn) {
        return glm::any(glm::greaterThan(drawn.ink.Size(), drawn.rect.Size() + Tolerance));
    });
}

std::vector<std::string> GuiTest::TextsWithBrokenWords() {
    return TextsWhere([](const DrawnText& drawn) { return drawn.brokenWord; });
}

std::vector<std::string> GuiTest::TextsBelowTheSmallestSize() {
    return TextsWhere([](const DrawnText& drawn) { return drawn.belowSmallest; });
}

std::vector<Rect> GuiTest::DrawnPictures(const TexturePtr& picture) {
    // A picture is one quad: four corners and the six indices of its two triangles.
    const GuiDrawList& list = GuiSystem::DrawList();
    std::vector<Rect> pictures;
    for (const GuiBatch& batch : list.batches) {
        if (batch.texture != picture) continue;
        for (uint32_t first = batch.firstIndex; first + 6 <= batch.firstIndex + batch.indexCount; first += 6) {
            Rect quad(list.vertices[list.indices[first]].position, {0, 0});
            for (uint32_t i = first + 1; i < first + 6; ++i)
                quad = quad.Union({list.vertices[list.indices[i]].position, {0, 0}});
            pictures.push_back(quad);
        }
    }
    return pictures;
}

}
