/*
 * Owns the entities and components and drives their callbacks. Register enters a new component
 * into the working lists and the matching type indices, which the start, frame, late-frame and GUI
 * passes then walk. Destruction goes in steps: requests are queued, EndFrame carries them out, and
 * a sweep then drops the dead from the lists before their memory is released. The lists hold plain
 * pointers, so that order must be kept.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"

#include <deque>
#include <map>

namespace Galeborne {
namespace {

bool hasFocus = true;

struct TypeIndex {
    bool (*test)(Component&);
    std::vector<Component*> components;
};

// `entities` and `components` hold the shared ownership; the four working lists and the indices
// only borrow from `components`. The transparent comparison in `templates` allows lookup by
// string_view.
struct Contents {
    std::vector<std::shared_ptr<Entity>> entities;
    std::vector<std::shared_ptr<Component>> components;
    std::vector<Component*> unstarted, frame, lateFrame, gui;
    /// A deque, because callers keep references into it.
    std::deque<TypeIndex> indices;
    std::vector<Handle<Entity>> doomedEntities;
    std::vector<Handle<Component>> doomedComponents;
    std::map<std::string, std::function<void(Entity&)>, std::less<>> templates;
    bool holdsDestroyed = false;
    int nextEntityId = 1;
};

/// Never destroyed, so that a process may end without a shutdown.
Contents& scene = *new Contents;

/// Visits those that were there when the visit began; the list may grow meanwhile.
template <class List, class Visit>
void VisitEach(const List& list, Visit visit) {
    // Positions survive a reallocation when a callback adds to the list, where iterators would
    // not. Nothing may be erased during the walk. Each visit has its own guard, so one exception
    // does not end the pass.
    for (size_t i = 0, count = list.size(); i < count; ++i) Log::Guard([&] { visit(*list[i]); });
}

void ForgetDestroyed() {
    const auto dead = [](const auto& object) { return !object->IsAlive(); };
    // The borrowed pointers go first, while the objects behind them still exist to be asked.
    for (auto* list : {&scene.unstarted, &scene.frame, &scene.lateFrame, &scene.gui}) std::erase_if(*list, dead);
    for (TypeIndex& index : scene.indices) std::erase_if(index.components, dead);
    // Destructors run only once the lists are whole again.
    std::vector<std::shared_ptr<Object>> released;
    // These copies keep the dead alive through the erasures below; they are released when the
    // function returns.
    std::ranges::copy_if(scene.components, std::back_inserter(released), dead);
    std::ranges::copy_if(scene.entities, std::back_inserter(released), dead);
    std::erase_if(scene.components, dead);
    std::erase_if(scene.entities, dead);
}

}

Entity& Scene::Create(std::string name, Entity* parent) {
    Entity& entity = *scene.entities.emplace_back(new Entity(std::move(name), scene.nextEntityId++));
    entity.SetParent(parent);
    return entity;
}

Entity* Scene::Find(std::string_view name) {
    // Entities are appended and erased in order, so the first match is the oldest.
    for (const auto& entity : scene.entities)
        if (entity->name == name && entity->IsActive()) return entity.get();
    return nullptr;
}

void Scene::RegisterTemplate(std::string path, std::function<void(Entity&)> build) {
    scene.templates[std::move(path)] = std::move(build);
}

bool Scene::HasTemplate(std::string_view path) {
    return scene.templates.contains(path);
}

Entity* Scene::Instantiate(std::string_view path, Vec3 position, Quat rotation) {
    const auto found = scene.templates.find(path);
    if (found == scene.templates.end()) return nullptr;
    // "ships/sloop" gives "sloop". Without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    Entity& entity = Create(std::string(path.substr(path.rfind('/') + 1)));
    entity.SetPose(position, rotation);
    found->second(entity);
    return &entity;
}

std::vector<Component*> Scene::GuiComponents() {
    // Register enters a component once, so one dropped here for not wanting GUI does not come
    // back.
    std::erase_if(scene.gui, [](const Component* c) { return !c->wantsGui; });
    std::vector<Component*> drawing;
    drawing.reserve(scene.gui.size());
    std::ranges::copy_if(scene.gui, std::back_inserter(drawing),
                         [](const Component* c) { return c->active && c->started; });
    return drawing;
}

void Scene::RunGui(Component& component) {
    // The list from GuiComponents is a copy, and an earlier callback may have switched this
    // component off since.
    if (component.active) Log::Guard([&] { component.OnGui(); });
}

bool Scene::HasFocus() {
    return hasFocus;
}

void Scene::NotifyFocus(bool focused) {
    // Set before the callbacks, so HasFocus already gives them the new answer.
    hasFocus = focused;
    VisitEach(scene.components, [&](Component& c) {
        if (Matches(c, Inactive::Skip)) c.OnFocus(focused);
    });
}

void Scene::NotifyPause(bool paused) {
    VisitEach(scene.components, [&](Component& c) {
        if (Matches(c, Inactive::Skip)) c.OnPause(paused);
    });
}

void Scene::NotifyQuit() {
    // The first to come hears it last, so that what others rely on, the log above all, is still there for them.
    for (size_t i = scene.components.size(); i-- > 0;) {
        // Components added by OnQuit land behind this position and are not visited.
        Component& component = *scene.components[i];
        if (Matches(component, Inactive::Skip)) Log::Guard([&] { component.OnQuit(); });
    }
}

const std::vector<Component*>& Scene::CreateIndex(TypeTest test) {
    TypeIndex& index = scene.indices.emplace_back(TypeIndex{test});
    // Fills in the components that already exist; Register adds later ones, so both must use the
    // same test.
    for (const auto& component : scene.components)
        if (test(*component)) index.components.push_back(component.get());
    return index.components;
}

void Scene::Register(const std::shared_ptr<Component>& component) {
    scene.components.push_back(component);
    // Each component enters all four lists, whatever it uses; the passes weed out those that do
    // not want them.
    for (auto* list : {&scene.unstarted, &scene.frame, &scene.lateFrame, &scene.gui}) list->push_back(component.get());
    for (TypeIndex& index : scene.indices)
        if (index.test(*component)) index.components.push_back(component.get());
}

void Scene::DestroyAtFrameEnd(Entity& entity) {
    scene.doomedEntities.emplace_back(&entity);
}

void Scene::DestroyAtFrameEnd(Component& component) {
    scene.doomedComponents.emplace_back(&component);
}

void Scene::NoteDestroyed() {
    scene.holdsDestroyed = true;
}

void Scene::RunStarts() {
    // By index: a start may add components, which start in the same step.
    for (size_t i = 0; i < scene.unstarted.size(); ++i) {
        Component& component = *scene.unstarted[i];
        // An inactive component stays in the list and is tried again at the next call.
        if (!component.active) continue;
        // Set before the call, so a start that throws is not repeated.
        component.started = true;
        Log::Guard([&] { component.OnStart(); });
    }
    std::erase_if(scene.unstarted, [](const Component* c) { return c->started; });
}

void Scene::RunFrame() {
    VisitEach(scene.frame, [](Component& c) {
        if (c.active && c.started) c.OnFrame();
    });
    // Erased only after the walk, since erasing during it would shift the positions.
    std::erase_if(scene.frame, [](const Component* c) { return !c->wantsFrame; });
}

void Scene::RunLateFrame() {
    VisitEach(scene.lateFrame, [](Component& c) {
        if (c.active && c.started) c.OnLateFrame();
    });
    std::erase_if(scene.lateFrame, [](const Component* c) { return !c->wantsLateFrame; });
}

void Scene::EndFrame() {
    // Destroying one object may doom others, so this repeats until both queues are empty. Each
    // queue is swapped out before its walk, so additions do not disturb the loop.
    while (!scene.doomedComponents.empty() || !scene.doomedEntities.empty()) {
        for (const auto& component : std::exchange(scene.doomedComponents, {}))
            if (component) component->DestroyNow();
        for (const auto& entity : std::exchange(scene.doomedEntities, {}))
            if (entity) entity->DestroyNow();
    }
    // The flag is cleared before the sweep, so a destruction noted by a destructor during it is
    // kept for the next frame.
    if (std::exchange(scene.holdsDestroyed, false)) ForgetDestroyed();
}

void Scene::Clear() {
    // Teardown may create new entities, so the passes repeat until none are left.
    while (!scene.entities.empty()) {
        for (size_t i = scene.entities.size(); i-- > 0;)
            if (!scene.entities[i]->parent) scene.entities[i]->DestroyNow();
        EndFrame();
    }
    // The type indices stay, because IndexOf keeps static references into them.
    scene.templates.clear();
}

}
