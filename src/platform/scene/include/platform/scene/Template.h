// Template: an object tree stored as data (a prefab). It holds each object's name, id,
// layer, active flag, local position, rotation and scale, its components (by registered
// name, with their enabled flag and stored fields, see FieldVisitor) and its children.
//
// File form (JSON, pretty-printed like JSON records):
//   {"name": "Cup", "id": 1, "layer": 0, "active": true,
//    "localPosition": {"x": 0.0, "y": 0.0, "z": 0.0}, "localRotation": {"x", "y", "z", "w"},
//    "localScale": {...}, "components": [{"type": "Holder", "enabled": true, "fields": {...}}],
//    "children": [ ...objects... ]}
// Only "name" is required; the others default to id 0 (not referable), layer 0, active,
// the identity placement, no components and no children. References inside the tree are
// tree-local: {"object": id} names an object, {"object": id, "component": i} its i-th
// component, null is empty.
//
// Loading checks everything before anything is created: a malformed file, an unknown
// component type, an unknown field, a value of the wrong type or a reference to an id that
// is not in the file refuses the whole template with messages naming the file, the object
// path ("Level/Holders/Cup_3") and the field ("Holder.items[2].id").
//
// Instantiating copies the tree and points every inner reference at the copy; a captured
// template keeps references to objects outside its tree as they are (a saved file stores
// them as empty, since instance ids mean nothing in another process). The copy is built
// under an inactive root and every field is filled before the root takes its stored
// active flag, so Awake and OnEnable see complete fields, and an inactive root gets no
// lifecycle call until it is activated.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Vector2.h"

namespace eng {

class Engine;
class GameObject;
template <class T>
struct AssetCodec;

class Template {
public:
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // nullptr when refused; the messages (one a line) go to error, or to the log when it is null.
    static std::shared_ptr<Template> Load(const std::string& path, std::string* error = nullptr);
    // As Load, from text; source names it in messages.
    static std::shared_ptr<Template> Parse(const std::string& text, const std::string& source,
                                           std::string* error = nullptr);
    // The live tree under root as it is now, components of unregistered classes left out
    // (with a warning); nullptr for a null root.
    static std::shared_ptr<Template> Capture(GameObject* root);
    // Copies a live tree (Capture then Instantiate) under parent, with the original's local placement.
    static GameObject* Clone(GameObject* original, GameObject* parent = nullptr);

    // A new copy of the tree under parent (a root when null); returns its root.
    GameObject* Instantiate(Engine& engine, GameObject* parent = nullptr) const;

    // Ahead of a scene that will load the template at contentPath (as AssetCodec<Template>
    // loads it), reads and parses its file on a worker thread and has the pictures it names
    // decoded on workers (DecodeAhead); the load then takes the parsed tree, waiting for the
    // worker if it is still at work (reading it itself if none has begun), and only checks
    // it. What no load took is dropped at the
    // second scene change after it started (SceneChanged, called by the scene manager).
    // Nothing where threads cannot start (the browser build).
    //
    // firstView, when given, is the world rectangle the scene will first show: the tiles of the
    // tree's tiled pictures that lie in it or within their margin of it are decoded ahead too
    // (placed by the positions and scales of the objects above them; a picture under a turned
    // object is left to load its tiles when drawn).
    struct View {
        Vector2 min, max;  // world units
    };
    static void LoadAhead(const std::string& contentPath, std::optional<View> firstView = std::nullopt);
    static void SceneChanged();
    // Waits for every read still at work and drops all that no load took (the scene manager
    // does, as its engine goes, before DecodeAhead::DropAll: a read starts decodes).
    static void DropAllAhead();

    // The file text; outside references are written as empty (with a warning).
    std::string ToJson() const;
    bool Save(const std::string& path) const;  // written whole (see File); false when it cannot be

    const std::string& source() const;  // the file or source name it was loaded from, "" when captured

private:
    friend struct AssetCodec<Template>;  // takes a tree read ahead
    Template();
    struct Data;
    // The stored tree in data checked and kept; nullptr (messages as Parse gives them) when refused.
    static std::shared_ptr<Template> Checked(std::unique_ptr<Data> data, std::string* error);
    std::unique_ptr<Data> data_;  // the stored tree (hides the JSON library)
};

// Templates in stored fields are their content path: the source they were loaded from.
// Reading resolves the path in the current engine's content folders (see Assets::Resolve;
// as given without an engine) and keeps the content path as the template's source.
template <>
struct AssetCodec<Template> {
    static std::string PathOf(const Template& t) { return t.source(); }
    static std::shared_ptr<Template> Load(const std::string& path);  // nullptr (error logged) when refused
};

}  // namespace eng
