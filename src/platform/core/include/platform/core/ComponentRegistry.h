// ComponentRegistry: component classes by name, so stored forms (templates) can create
// them. Each class registers once under its stored name, the name its class has in the
// game (a contract with saved templates), by an explicit call at start-up:
//     eng::ComponentRegistry::Register<ClickAbleObject>("ClickAbleObject");
// The engine's own stored components are registered by eng::RegisterEngineComponents()
// (platform/scene), the game's by RegisterGameComponents(); the application calls both
// before it loads a template, and so does the tests' main.
//
// Register<T>() with no name takes the one T's TypeName() returns. The name of a live
// component comes from its exact class, never from a base, so a subclass that is not
// registered itself is not mistaken for its base.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace eng {

class ComponentRegistry {
public:
    using AddFn = Component* (*)(GameObject& owner);
    using MakeFn = std::unique_ptr<Component> (*)();

    // false (with an error logged) when the name is taken by another class or the class
    // is registered under another name; registering the same pair again is harmless.
    template <class T>
    static bool Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
        return Add(
            name, typeid(T), [](GameObject& owner) -> Component* { return owner.AddComponent<T>(); },
            []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    template <class T>
    static bool Register() {
        return Register<T>(T().TypeName());
    }

    static bool IsRegistered(const std::string& name);
    // Adds a component of that name to the object (lifecycle as AddComponent); nullptr when unknown.
    static Component* AddTo(GameObject& owner, const std::string& name);
    // A component of that name on no object, to check stored fields against; nullptr when unknown.
    static std::unique_ptr<Component> Create(const std::string& name);
    // The registered name of the component's class, "" when it has none.
    static std::string NameOf(const Component& component);
    static std::vector<std::string> Names();  // sorted

private:
    static bool Add(const std::string& name, std::type_index type, AddFn add, MakeFn make);
};

}  // namespace eng
