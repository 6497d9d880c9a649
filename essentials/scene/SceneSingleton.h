#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "essentials/flux/TypeName.h"
#include "essentials/scene/TemplateAttribute.h"

namespace brackenkit::essentials {

// A scene component of which one instance lives at a time, reached through
// the class-wide Instance(). T derives from SceneSingleton<T>.
//
// The first T to come alive becomes the instance; any later one destroys its
// own scene object as it comes alive. Instance() finds or makes one when
// there is none: the first live T in the loaded scenes (destroying the
// objects of the others), else one built from T's template when T carries a
// TemplateAttribute (null for an empty name or a template that fails), else a
// new scene object with a T added. The engine is Engine::Current().
template <class T>
class SceneSingleton : public quillory::engine::Component {
public:
    using Component::Component;

    static bool HasInstance() { return s_Instantiated; }

    static T* Instance() {
        if (s_Instantiated) return s_Instance;
        quillory::engine::Engine* engine = quillory::engine::Engine::Current();
        if (engine == nullptr) return nullptr;

        std::vector<T*> live = engine->template FindObjectsOfType<T>();
        if (!live.empty()) {
            s_Instance = live.front();
            for (std::size_t i = 1; i < live.size(); ++i) live[i]->Object().Destroy();
            s_Instantiated = true;
            return s_Instance;
        }
        if constexpr (CarriesTemplate<T>) {
            const TemplateAttribute& attribute = T::Template;
            if (attribute.Name.empty()) return nullptr;
            quillory::engine::SceneObject* made = engine->Instantiate(attribute.Name);
            if (made == nullptr) return nullptr;
            made->SetName(std::string(attribute.Name));
            T* component = made->GetComponent<T>();
            if (component == nullptr) component = &made->AddComponent<T>();
            Adopt(component);
        } else {
            quillory::engine::SceneObject& made =
                engine->CreateObject(brackenkit::essentials::flux::TypeName<T>());
            Adopt(&made.AddComponent<T>());
        }
        return s_Instance;
    }

    // Sets the instance; it counts as existing only when value is a live component.
    static void SetInstance(T* value) {
        s_Instance = value;
        s_Instantiated = value != nullptr && !value->Object().IsDestroyed();
    }

protected:
    // Whether the component's scene object survives scene changes.
    virtual bool PersistOnLoad() const { return true; }
    // Runs once, when this component becomes the instance.
    virtual void Initialize() {}

    void Awake() override {
        if (s_Instantiated) {
            Object().Destroy();
            return;
        }
        if (PersistOnLoad()) GetEngine().DontDestroyOnLoad(Object());
        s_Instantiated = true;
        s_Instance = Object().template GetComponent<T>();
        Initialize();
    }

    void OnDestroy() override {
        if (s_Instance == this) {
            s_Instance = nullptr;
            s_Instantiated = false;
        }
    }

private:
    // A component made by Instance() has come alive (and so claimed the
    // instance) on AddComponent; an inactive object defers that, so claim it
    // here too.
    static void Adopt(T* component) {
        s_Instance = component;
        s_Instantiated = component != nullptr;
    }

    inline static T* s_Instance = nullptr;
    inline static bool s_Instantiated = false;
};

}  // namespace brackenkit::essentials
