#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace quillory::engine {

class SceneObject;

// A loaded scene: a name and the root objects that belong to it. Owned by the Engine.
class Scene {
public:
    const std::string& Name() const { return m_Name; }
    // False for the scene that holds the objects that survive scene changes.
    bool IsLoaded() const { return m_Loaded; }
    // The scene's root objects that are not being destroyed, in creation order.
    std::vector<SceneObject*> RootObjects() const;

private:
    friend class Engine;
    friend class SceneObject;
    explicit Scene(std::string name) : m_Name(std::move(name)) {}

    std::string m_Name;
    bool m_Loaded = false;
    std::vector<SceneObject*> m_Roots;
};

// The progress of a scene load or unload. Completes at the end point of the frame in which it
// was requested (or the next one, when requested during that end point). Can be awaited in a
// frame task: `co_await engine.LoadSceneAdditive("Lindrel");`.
class SceneOperation {
public:
    SceneOperation() = default;

    bool IsDone() const { return m_State && m_State->done; }
    // Done and it did what was asked (an unload of a scene that is not loaded does not).
    bool Succeeded() const { return m_State && m_State->succeeded; }

    WaitUntil operator co_await() const {
        return WaitUntil([state = m_State] { return !state || state->done; });
    }

private:
    friend class Engine;
    struct State {
        bool done = false;
        bool succeeded = false;
    };
    explicit SceneOperation(std::shared_ptr<State> state) : m_State(std::move(state)) {}

    std::shared_ptr<State> m_State;
};

}  // namespace quillory::engine
