// ComponentRegistry: the tables from stored names to component classes and back.
#include "platform/core/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "platform/core/Log.h"

namespace eng {
namespace {

struct Entry {
    std::type_index type;                 // the registered class
    ComponentRegistry::AddFn add;         // adds one to an object
    ComponentRegistry::MakeFn make;       // makes a detached one
};

// Add writes both maps together, so a class has one name and a name one class. The ordered map
// makes Names() come out sorted.
struct Tables {
    std::map<std::string, Entry> byName;                    // stored name -> class
    std::unordered_map<std::type_index, std::string> byType;  // class -> stored name
};

// Built on first use.
Tables& tables() {
    // A function-local static is ready whenever it is first asked for, so classes can register
    // from static initializers in any order.
    static Tables t;
    return t;
}

}  // namespace

bool ComponentRegistry::Add(const std::string& name, std::type_index type, AddFn add, MakeFn make) {
    Tables& t = tables();
    auto named = t.byName.find(name);
    auto typed = t.byType.find(type);
    // Repeating the same pair succeeds and changes nothing, so a registration may run more than
    // once.
    if (named != t.byName.end() && named->second.type == type) return true;
    if (name.empty()) {
        Log::Error("ComponentRegistry: a component class needs a non-empty name");
        return false;
    }
    if (named != t.byName.end()) {
        Log::Error("ComponentRegistry: the name \"" + name + "\" is already registered by another class");
        return false;
    }
    // A second name for one class is refused, because NameOf can give back only one.
    if (typed != t.byType.end()) {
        Log::Error("ComponentRegistry: the class registered as \"" + typed->second + "\" cannot also be \"" + name +
                   "\"");
        return false;
    }
    t.byName.emplace(name, Entry{type, add, make});
    t.byType.emplace(type, name);
    return true;
}

bool ComponentRegistry::IsRegistered(const std::string& name) { return tables().byName.count(name) != 0; }

// Returns null for an unknown name.
Component* ComponentRegistry::AddTo(GameObject& owner, const std::string& name) {
    auto it = tables().byName.find(name);
    return it == tables().byName.end() ? nullptr : it->second.add(owner);
}

// Returns null for an unknown name; otherwise the caller owns the component, which no object holds
// yet.
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = tables().byName.find(name);
    return it == tables().byName.end() ? nullptr : it->second.make();
}

// typeid on the reference yields the object's most derived class, so a base reference still finds
// the right name. An unregistered class gives an empty string.
std::string ComponentRegistry::NameOf(const Component& component) {
    auto typed = tables().byType.find(std::type_index(typeid(component)));
    return typed == tables().byType.end() ? std::string() : typed->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : tables().byName) out.push_back(name);
    return out;
}

}  // namespace eng
