/*
 * Checks, captures, copies and reads ahead object trees held as JSON. Text is parsed and passed to
 * Checker, and a tree without errors becomes a Template; a live tree goes through Capturer
 * instead, unchecked. Builder turns either kind into objects, creating the whole tree before
 * filling any component field so that references may point forward. A worker can parse a file and
 * start its picture decodes before a scene load, and AssetCodec's Load then takes that result from
 * the shared reads store and still checks it. Builder reports no problems, so it depends on
 * Checker or Capturer having given it a well-formed tree.
 */
#include "platform/scene/Template.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/AheadWork.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/DecodeAhead.h"
#include "platform/render/TiledPicture.h"
#include "platform/storage/File.h"
#include "platform/storage/JsonFieldIO.h"

namespace eng {
namespace {

// Marks a captured reference to an object outside the tree; "$" cannot begin a field name,
// so no stored record can look like it.
const char* const kOutside = "$outside";

// The stored members of one object besides its components and children.
struct NodeFields {
    // Capturer::Write fills this struct by position, so a new or moved member must be matched
    // there.
    std::string name;                                 // object name
    long long id = 0;                                 // tree-local id, 0 when nothing refers to it
    int layer = 0;                                    // 0..31
    bool active = true;                               // own active flag
    Vector3 localPosition;                            // placement in the parent
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();
    // These names are the JSON keys, and this one list serves checking, capturing and building
    // alike.
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("id", id);
        v.Field("layer", layer);
        v.Field("active", active);
        v.Field("localPosition", localPosition);
        v.Field("localRotation", localRotation);
        v.Field("localScale", localScale);
    }
};

template <class F>
FunctionRecordSlot<F> Slot(F fn) {
    return FunctionRecordSlot<F>(std::move(fn));
}

// A component's stored fields as a record.
auto ComponentSlot(Component& c) {
    // The slot holds the component by reference, so it must not outlive it.
    return Slot([&c](FieldVisitor& v) { c.VisitFields(v); });
}

// A static object, because Checker and Builder keep pointers to the fields they look up, and those
// may point here when an entry has no "fields" member.
const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

const Json& True() {
    static const Json yes = true;
    return yes;
}

const Json& Null() {
    static const Json none;
    return none;
}

// The member, or fallback (which must outlive the call: one of the constants here).
const Json& Member(const Json& node, const char* key, const Json& fallback) {
    auto it = node.find(key);
    return it == node.end() ? fallback : *it;
}

const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
}

std::string JoinPath(const std::string& parent, const std::string& name) {
    // An empty parent means the top: "" and "Level" give "Level", then "Level" and "Cup" give
    // "Level/Cup".
    return parent.empty() ? name : parent + "/" + name;
}

// ---- checking a stored tree ----

class Checker {
public:
    explicit Checker(std::string source) : source_(std::move(source)) {}

    // Works in two passes: Walk records every object, id and component, then CheckFields reads the
    // component fields. Checking fields during the walk would refuse a reference to an object that
    // comes later in the file.
    void Check(const Json& root) {
        if (!root.is_object()) {
            errors_.push_back(source_ + ": the template is not a JSON object");
            return;
        }
        Walk(root, "", "the root");
        for (Node& n : nodes_) CheckFields(n);
    }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    struct Part {
        std::string type;                  // registered name
        std::unique_ptr<Component> probe;  // a detached instance to check fields against
        // Points into the tree being checked, or to the shared empty object; null when there is no
        // usable record, and then the fields are not checked.
        const Json* fields;                // stored fields
    };
    struct Node {
        std::string path;         // object path from the root
        std::vector<Part> parts;  // its components
    };

    void Error(const std::string& objectPath, const std::string& what) {
        errors_.push_back(fmt::format("{}: {}: {}", source_, objectPath, what));
    }

    // Records one object and then its children, going on after most errors so that one load
    // reports as many as it can. The label stands for the object in messages while its name is
    // unknown.
    void Walk(const Json& node, const std::string& parentPath, const std::string& label) {
        auto name = node.find("name");
        if (name == node.end() || !name->is_string()) {
            Error(parentPath.empty() ? "(root)" : parentPath, label + " has no \"name\" text");
            // Without a name the object has no path, so it and everything below it are left
            // unrecorded. References to ids in that part are then reported too, as not being in
            // the template.
            return;
        }
        std::string path = JoinPath(parentPath, name->get<std::string>());

        // The two lists are held back because NodeFields does not have them and this reader is set
        // to report what it does not know. Create gives the whole node to a reader set the other
        // way.
        Json own = Json::object();  // the members NodeFields covers
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key() != "components" && it.key() != "children") own[it.key()] = it.value();
        NodeFields fields;
        JsonFieldReader reader([](const Json&, RefSlot&) { return std::string(); }, true);
        auto slot = RecordSlotFor<NodeFields>(fields);
        reader.Read(own, slot);
        for (const FieldProblem& p : reader.problems()) Error(path, p.field + ": " + p.what);
        if (fields.layer < 0 || fields.layer > 31) Error(path, fmt::format("layer: {} is not 0 to 31", fields.layer));
        if (fields.id < 0) Error(path, fmt::format("id: {} is negative", fields.id));
        // Id 0 means the object cannot be referred to, so any number of objects may have it.
        if (fields.id > 0) {
            // Stores the index this object is about to get, so no node may be added between here
            // and the push_back below. On a duplicate the first owner keeps the id.
            auto [it, fresh] = ids_.emplace(fields.id, nodes_.size());
            if (!fresh) Error(path, fmt::format("id: {} is also the id of {}", fields.id, nodes_[it->second].path));
        }

        // An index rather than a reference, since walking the children grows nodes_ and may move
        // its elements.
        std::size_t index = nodes_.size();
        nodes_.push_back({path, {}});
        const Json& components = Member(node, "components", EmptyArray());
        if (!components.is_array()) Error(path, "components: expected a list");
        else
            for (std::size_t i = 0; i < components.size(); ++i) AddPart(index, components[i], i);

        const Json& children = Member(node, "children", EmptyArray());
        if (!children.is_array()) {
            Error(path, "children: expected a list");
            return;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            std::string childLabel = fmt::format("children[{}]", i);
            if (children[i].is_object()) Walk(children[i], path, childLabel);
            else Error(path, childLabel + ": expected an object");
        }
    }

    // Adds exactly one Part on every path, an empty one for a malformed entry, so parts[i] stays
    // the i-th stored component and the indexes in references still match.
    void AddPart(std::size_t nodeIndex, const Json& entry, std::size_t i) {
        Node& node = nodes_[nodeIndex];
        std::string label = fmt::format("components[{}]", i);
        if (!entry.is_object()) {
            Error(node.path, label + ": expected an object");
            node.parts.push_back({"", nullptr, nullptr});
            return;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                Error(node.path, label + "." + it.key() + ": unknown member");
        const Json& type = Member(entry, "type", Null());
        const Json& enabled = Member(entry, "enabled", True());
        const Json& fields = Member(entry, "fields", EmptyObject());
        if (!enabled.is_boolean()) Error(node.path, label + ".enabled: expected true or false");
        if (!fields.is_object()) Error(node.path, label + ".fields: expected an object");
        if (!type.is_string()) {
            Error(node.path, label + ".type: expected the component's type name");
            node.parts.push_back({"", nullptr, nullptr});
            return;
        }
        std::string name = type.get<std::string>();
        std::unique_ptr<Component> probe = ComponentRegistry::Create(name);
        if (!probe) Error(node.path, fmt::format("unknown component type \"{}\"", name));
        node.parts.push_back({name, std::move(probe), fields.is_object() ? &fields : nullptr});
    }

    // Lets each component's own VisitFields judge the stored values by reading them into the
    // detached probe. Parts whose type or fields were already reported are skipped.
    void CheckFields(Node& node) {
        for (Part& part : node.parts) {
            if (!part.probe || !part.fields) continue;
            JsonFieldReader reader([this](const Json& stored, RefSlot& slot) { return CheckRef(stored, slot); }, true);
            auto slot = ComponentSlot(*part.probe);
            // The type name heads the field path in messages, as in "Holder.items[2].id".
            reader.Read(*part.fields, slot, part.type);
            for (const FieldProblem& p : reader.problems()) Error(node.path, p.field + ": " + p.what);
        }
    }

    // Returns "" when the reference is acceptable and otherwise the message to report. Nothing is
    // put into the slot; it is just asked what it could hold.
    std::string CheckRef(const Json& stored, const RefSlot& slot) const {
        const char* shape = "expected null or a reference {\"object\": id} or {\"object\": id, \"component\": index}";
        if (stored.is_null()) return "";
        if (!stored.is_object()) return shape;
        // This also refuses a "$outside" marker written in a file, so the markers Builder meets
        // come from a capture and index its own outside list.
        for (auto it = stored.begin(); it != stored.end(); ++it)
            if (it.key() != "object" && it.key() != "component") return shape;
        const Json& object = Member(stored, "object", Null());
        if (!object.is_number_integer()) return shape;
        // Id 0 was never recorded, so a reference to it ends here as well.
        auto target = ids_.find(object.get<long long>());
        if (target == ids_.end()) return fmt::format("refers to object id {}, which is not in the template", object.dump());
        const Node& node = nodes_[target->second];
        auto component = stored.find("component");
        // Without a "component" member the reference means the object itself, which a slot for
        // components cannot take.
        if (component == stored.end()) {
            if (!slot.HoldsGameObjects()) return fmt::format("needs a component, not the object {}", node.path);
            return "";
        }
        // The parser gives whole numbers from 0 up as unsigned, so -1 and 1.0 are refused. An
        // object with two components takes indexes 0 and 1.
        if (!component->is_number_unsigned() || component->get<std::uint64_t>() >= node.parts.size())
            return fmt::format("{} has no component {}", node.path, component->dump());
        const Part& part = node.parts[component->get<std::size_t>()];
        // A part without a probe has already been reported, so no second message is added for it.
        if (part.probe && !slot.Accepts(part.probe.get()))
            return fmt::format("cannot refer to the {} component of {}", part.type, node.path);
        return "";
    }

    std::string source_;                                // file name for messages
    std::vector<Node> nodes_;                           // every object, depth first
    std::unordered_map<long long, std::size_t> ids_;    // tree-local id -> node
    std::vector<std::string> errors_;                   // what is wrong, in file order
};

// ---- capturing a live tree ----

class Capturer {
public:
    // Numbering covers the whole tree before any field is written, because a field may refer to an
    // object that is written later. Use a new Capturer for each tree, as ids continue from what
    // order_ holds.
    Json Capture(GameObject* root) {
        Number(root, "");
        return Write(root);
    }
    std::vector<Ref<Object>> outside;  // captured outside references, by marker index

private:
    void Number(GameObject* go, const std::string& parentPath) {
        std::string path = JoinPath(parentPath, go->name);
        // Ids start at 1 with the root, since 0 would mean not referable.
        long long id = static_cast<long long>(order_.size()) + 1;
        order_.push_back(go);
        Json ref = Json::object();
        ref["object"] = id;
        refs_[go] = ref;
        ids_[go] = id;
        std::vector<Component*>& stored = stored_[go];
        for (Component* c : go->Components()) {
            if (ComponentRegistry::NameOf(*c).empty()) {
                Log::Warning(fmt::format("Template capture: {}: a component of class {} is not registered; left out",
                                         path, typeid(*c).name()));
                continue;
            }
            Json cref = ref;
            // Counts kept components only: with a sprite, an unregistered component and a text,
            // the text gets index 1, which is its place in the written list.
            cref["component"] = stored.size();
            refs_[c] = cref;
            stored.push_back(c);
        }
        for (GameObject* child : go->transform().children()) Number(child, path);
    }

    // Tries the cases in order: empty, inside the tree, a left-out component of the tree, and last
    // anything outside, which becomes a marker.
    Json Encode(const Object* target) {
        if (!target) return nullptr;
        auto it = refs_.find(target);
        if (it != refs_.end()) return it->second;
        // A component of this tree that is left out has no copy to point at.
        if (auto* c = dynamic_cast<const Component*>(target); c && ids_.count(c->gameObject())) return nullptr;
        Json marker = Json::object();
        // The marker is the position the target takes in outside, so the first is 0. The same
        // target met twice gets two entries.
        marker[kOutside] = outside.size();
        outside.emplace_back(const_cast<Object*>(target));
        return marker;
    }

    Json Write(GameObject* go) {
        JsonFieldWriter writer([this](const Object* target) { return Encode(target); });
        const Transform& t = go->transform();
        NodeFields fields{go->name, ids_[go], go->layer, go->activeSelf(), t.localPosition, t.localRotation,
                          t.localScale};
        auto fieldSlot = RecordSlotFor<NodeFields>(fields);
        Json node = writer.Write(fieldSlot);
        Json components = Json::array();
        // Goes through the same filtered list that Number indexed, so positions in the written
        // array match the stored references.
        for (Component* c : stored_[go]) {
            Json entry = Json::object();
            entry["type"] = ComponentRegistry::NameOf(*c);
            entry["enabled"] = c->enabled();
            auto slot = ComponentSlot(*c);
            entry["fields"] = writer.Write(slot);
            components.push_back(std::move(entry));
        }
        node["components"] = std::move(components);
        Json children = Json::array();
        for (GameObject* child : t.children()) children.push_back(Write(child));
        node["children"] = std::move(children);
        return node;
    }

    std::vector<GameObject*> order_;                                    // depth first
    std::unordered_map<const GameObject*, long long> ids_;              // object -> tree-local id
    std::unordered_map<const Object*, Json> refs_;                      // object or component -> stored reference
    std::unordered_map<const GameObject*, std::vector<Component*>> stored_;  // components kept, in order
};

// Replaces outside markers by null; returns how many there were.
int DropOutside(Json& j) {
    if (j.is_object()) {
        // A marker is an object with this one member; whatever else it meets is searched member by
        // member.
        if (j.size() == 1 && j.contains(kOutside)) {
            j = nullptr;
            return 1;
        }
        int n = 0;
        for (auto& member : j) n += DropOutside(member);
        return n;
    }
    int n = 0;
    if (j.is_array())
        for (auto& element : j) n += DropOutside(element);
    return n;
}

// ---- building a copy ----

class Builder {
public:
    Builder(Engine& engine, const std::vector<Ref<Object>>& outside) : engine_(engine), outside_(outside) {}

    // Creates the whole copy first and fills the fields second, when each id already has its
    // object. Elements of made_ stay in place during the filling because nothing is added then.
    GameObject* Build(const Json& root, GameObject* parent) {
        bool rootActive = true;
        GameObject* go = Create(root, parent, &rootActive);
        for (Made& m : made_) {
            for (std::size_t i = 0; i < m.components.size(); ++i) {
                // Its type is no longer in the registry, so there is nothing to fill.
                if (!m.components[i]) continue;
                JsonFieldReader reader([this](const Json& stored, RefSlot& slot) { return Resolve(stored, slot); },
                                       false);
                auto slot = ComponentSlot(*m.components[i]);
                reader.Read(*m.fields[i], slot);
            }
        }
        // Last on purpose: activating earlier would let Awake and OnEnable run on components whose
        // fields are still unset.
        go->SetActive(rootActive);
        return go;
    }

private:
    struct Made {
        GameObject* object;                   // the copy
        std::vector<Component*> components;   // its components, as stored (null if gone from the registry)
        // Pointers into the template's own tree or to the shared empty object, so the tree must
        // not change while a copy is being built.
        std::vector<const Json*> fields;      // their stored fields
    };

    // Makes one object with its components and then its children. A non-null rootActive marks the
    // root and receives its stored active flag for Build to apply at the end.
    GameObject* Create(const Json& node, GameObject* parent, bool* rootActive) {
        NodeFields fields;
        JsonFieldReader reader([](const Json&, RefSlot&) { return std::string(); }, false);
        auto slot = RecordSlotFor<NodeFields>(fields);
        reader.Read(node, slot);
        GameObject* go = engine_.CreateGameObject(fields.name, parent);
        // The root stays inactive until every field of the copy is filled.
        if (rootActive) {
            *rootActive = fields.active;
            go->SetActive(false);
        } else {
            // Sets the child's own flag; the inactive root above still holds back its lifecycle
            // calls.
            go->SetActive(fields.active);
        }
        go->layer = fields.layer;
        go->transform().localPosition = fields.localPosition;
        go->transform().localRotation = fields.localRotation;
        go->transform().localScale = fields.localScale;

        Made m{go, {}, {}};
        for (const Json& entry : Member(node, "components", EmptyArray())) {
            // The member access throws if "type" is missing, which neither a checked nor a
            // captured tree allows.
            Component* c = ComponentRegistry::AddTo(*go, entry.at("type").get<std::string>());
            if (c) c->SetEnabled(Member(entry, "enabled", True()).get<bool>());
            // A null is kept in the list too, so that later components hold the index that stored
            // references use for them.
            m.components.push_back(c);
            m.fields.push_back(&Member(entry, "fields", EmptyObject()));
        }
        // Takes the index before the push_back that fills it, and both come before the children,
        // whose creation appends to made_.
        if (fields.id > 0) byId_[fields.id] = made_.size();
        made_.push_back(std::move(m));
        // The null pointer makes each child take the non-root path.
        for (const Json& child : Member(node, "children", EmptyArray())) Create(child, go, nullptr);
        return go;
    }

    // Finds the live target for a stored reference: a marker gives the captured outside object, an
    // id gives the copy made here. Anything not found leaves the target null. It returns "" in
    // every case, so no problem is raised.
    std::string Resolve(const Json& stored, RefSlot& slot) {
        Object* target = nullptr;
        if (stored.is_object() && stored.contains(kOutside)) {
            target = outside_.at(stored[kOutside].get<std::size_t>()).get();
        } else if (stored.is_object()) {
            auto it = byId_.find(stored.at("object").get<long long>());
            if (it != byId_.end()) {
                const Made& m = made_[it->second];
                auto component = stored.find("component");
                target = component == stored.end() ? static_cast<Object*>(m.object)
                                                   : m.components.at(component->get<std::size_t>());
            }
        }
        // Set reports whether the slot took the target; a refused one becomes an empty reference.
        if (!slot.Set(target)) slot.Set(nullptr);
        return "";
    }

    Engine& engine_;                                   // creates the copy
    const std::vector<Ref<Object>>& outside_;          // captured outside references
    std::vector<Made> made_;                           // every copied object, depth first
    std::unordered_map<long long, std::size_t> byId_;  // tree-local id -> made_
};

// ---- reading ahead ----

// A template file read and parsed on a worker.
struct Parsed {
    // Kept apart from parsed because the outcomes differ: after a failed read the load tries the
    // file itself, after a failed parse it reports the error and stops.
    bool read = false;   // the file could be read
    bool parsed = false; // and its text is JSON
    Json root;
    std::string error;   // the parser's message
};

// Shared by LoadAhead, which starts reads, and AssetCodec's Load, which takes them. Both must use
// the same content path, as the key is that text and not the resolved file.
AheadWork<Parsed> reads;  // by content path

// Every picture a stored tree names: stored sprites and textures are their content path.
[[maybe_unused]] void DecodePicturesAhead(const Json& node, const std::string& contentDir, const std::string& generatedDir) {
    // Looks at every string value, whatever its member is called, so a text that happens to end in
    // ".png" is tried as well. One that resolves to no file is skipped.
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        if (text.size() > 4 && text.compare(text.size() - 4, 4, ".png") == 0) {
            std::string file = Assets::ResolveIn(contentDir, generatedDir, text);
            if (!file.empty()) DecodeAhead::Start(file);
        }
    } else if (node.is_structured()) {
        // Iterating an object gives its values, so the same loop serves arrays and objects.
        for (const Json& child : node) DecodePicturesAhead(child, contentDir, generatedDir);
    }
}

// What reading ahead takes from a stored tree is only a hint, read on a worker before the
// load checks the tree: a member of another type or beyond the engine's range gives the
// fallback here (the load then refuses the tree with its own message).
float Number(const Json& node, const char* key, float otherwise) {
    auto it = node.find(key);
    return it != node.end() && it->is_number() && std::fabs(it->get<double>()) <= 1e9 ? it->get<float>() : otherwise;
}

// The upper limit also bounds the loop over rows and columns in DecodeTilesAhead; a 0 makes that
// loop run no times at all.
int Count(const Json& node, const char* key) {  // 0 unless a whole number of tiles
    auto it = node.find(key);
    if (it == node.end() || !it->is_number_integer()) return 0;
    const long long n = it->get<long long>();
    return n > 0 && n <= 4096 ? static_cast<int>(n) : 0;
}

std::string Text(const Json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The tiles of the tiled pictures in a stored tree that lie in view (widened by each
// picture's margin), started decoding; offset and scale place the node's parent in the world.
[[maybe_unused]] void DecodeTilesAhead(const Json& node, const Template::View& view, Vector2 offset, Vector2 scale,
                                       const std::string& contentDir, const std::string& generatedDir) {
    if (!node.is_object()) return;
    // A rotation with x, y and z all 0 leaves the axes straight. With any other, the whole subtree
    // is left out, as the plain offset and scale used here cannot place it.
    if (auto turn = node.find("localRotation"); turn != node.end() && turn->is_object())
        if (Number(*turn, "x", 0) != 0 || Number(*turn, "y", 0) != 0 || Number(*turn, "z", 0) != 0) return;
    // Example: under an offset of x 2 and a scale of 2, a local x of 3 gives 2 + 2 * 3 = 8, and a
    // local scale of 0.5 gives 1. Both are handed on to the children.
    Vector2 at = offset, size = scale;
    if (auto p = node.find("localPosition"); p != node.end() && p->is_object())
        at = {offset.x + scale.x * Number(*p, "x", 0), offset.y + scale.y * Number(*p, "y", 0)};
    if (auto s = node.find("localScale"); s != node.end() && s->is_object())
        size = {scale.x * Number(*s, "x", 1), scale.y * Number(*s, "y", 1)};
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (const Json& c : *components) {
            auto fields = c.find("fields");
            if (Text(c, "type") != "TiledPicture" || fields == c.end() || !fields->is_object()) continue;
            const std::string folder = Text(*fields, "folder");
            const int columns = Count(*fields, "columns"), rows = Count(*fields, "rows");
            const float margin = Number(*fields, "margin", 1);
            Vector2 picture;
            if (auto s = fields->find("size"); s != fields->end() && s->is_object())
                picture = {Number(*s, "x", 0), Number(*s, "y", 0)};
            for (int r = 0; r < rows; ++r)
                for (int k = 0; k < columns; ++k) {
                    const auto [left, bottom, right, top] = TiledPicture::TileRect(picture, columns, rows, r, k, 0);
                    // A negative scale swaps left and right, hence min and max. With at.x 0,
                    // size.x -1, edges 1 and 2 and margin 1, the range is -3 to 0.
                    const float x0 = std::min(at.x + size.x * left, at.x + size.x * right) - margin;
                    const float x1 = std::max(at.x + size.x * left, at.x + size.x * right) + margin;
                    const float y0 = std::min(at.y + size.y * bottom, at.y + size.y * top) - margin;
                    const float y1 = std::max(at.y + size.y * bottom, at.y + size.y * top) + margin;
                    // Strict comparisons, so a tile that merely touches the view's edge is still
                    // decoded.
                    if (x1 < view.min.x || x0 > view.max.x || y1 < view.min.y || y0 > view.max.y) continue;
                    std::string file = Assets::ResolveIn(contentDir, generatedDir, TiledPicture::TileFile(folder, r, k));
                    if (!file.empty()) DecodeAhead::Start(file);
                }
        }
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const Json& child : *children) DecodeTilesAhead(child, view, at, size, contentDir, generatedDir);
}

}  // namespace

void Template::LoadAhead(const std::string& contentPath, std::optional<View> firstView) {
#ifndef __EMSCRIPTEN__
    if (!Engine::HasCurrent()) return;
    // The folders and the resolved file are copied into the job, so the worker itself does not use
    // the Assets service.
    const Assets& assets = Engine::Current().Service<Assets>();
    std::string file = assets.Resolve(contentPath);
    if (file.empty()) return;  // the load names the missing file
    reads.Start(contentPath, [file, firstView, contentDir = assets.contentDir(), generatedDir = assets.generatedDir()] {
        Parsed p;
        std::string text;
        p.read = File::ReadAllText(file, text);
        if (p.read) p.parsed = ParseJson(text, p.root, p.error);
        // Runs on the unchecked tree, which is why the helpers above test each member's type
        // before using it.
        if (p.parsed && firstView) DecodeTilesAhead(p.root, *firstView, {0, 0}, {1, 1}, contentDir, generatedDir);
        if (p.parsed) DecodePicturesAhead(p.root, contentDir, generatedDir);
        return p;
    });
#else
    (void)contentPath;
    (void)firstView;
#endif
}

void Template::SceneChanged() { reads.SceneChanged(); }

void Template::DropAllAhead() { reads.DropAll(); }

// A loaded template has a source and no outside references; a captured one has an empty source and
// may have outside references.
struct Template::Data {
    Json root;                         // the stored tree (checked, or captured)
    std::vector<Ref<Object>> outside;  // captured references to objects outside the tree
    std::string source;                // where it was loaded from
};

Template::Template() : data_(std::make_unique<Data>()) {}
Template::~Template() = default;

const std::string& Template::source() const { return data_->source; }

// Uses the tree read ahead when there is one that could be read, and otherwise resolves and reads
// the file here. Either way the content path becomes the source, since that is what a stored field
// writes back.
std::shared_ptr<Template> AssetCodec<Template>::Load(const std::string& path) {
    std::optional<Parsed> ahead = reads.Take(path);
    if (ahead && ahead->read) {
        if (ahead->parsed) {
            auto data = std::make_unique<Template::Data>();
            data->root = std::move(ahead->root);
            data->source = path;
            return Template::Checked(std::move(data), nullptr);
        }
        Log::Error(path + ": " + ahead->error);
        return nullptr;
    }
    std::string file = Engine::HasCurrent() ? Engine::Current().Service<Assets>().Resolve(path) : path;
    std::string text;
    // A path that resolves to nothing gives the same message as a file that cannot be read.
    if (file.empty() || !File::ReadAllText(file, text)) {
        Log::Error(path + ": cannot read the file");
        return nullptr;
    }
    return Template::Parse(text, path);
}

// Takes the path as a plain file path, without the content folders that AssetCodec's Load
// searches.
std::shared_ptr<Template> Template::Load(const std::string& path, std::string* error) {
    std::string text;
    if (!File::Exists(path) || !File::ReadAllText(path, text)) {
        std::string message = path + ": cannot read the file";
        if (error) *error = message;
        else Log::Error(message);
        return nullptr;
    }
    return Parse(text, path, error);
}

std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& source, std::string* error) {
    Json root;
    std::string parseError;
    if (!ParseJson(text, root, parseError)) {
        std::string message = source + ": " + parseError;
        if (error) *error = message;
        else Log::Error(message);
        return nullptr;
    }
    auto data = std::make_unique<Data>();
    data->root = std::move(root);
    data->source = source;
    return Checked(std::move(data), error);
}

// Takes ownership of the data, which is freed when the tree is refused. Each error is logged on
// its own line when error is null, and otherwise all are joined by line breaks into error.
std::shared_ptr<Template> Template::Checked(std::unique_ptr<Data> data, std::string* error) {
    Checker checker(data->source);
    checker.Check(data->root);
    const std::vector<std::string>& errors = checker.errors();
    if (!errors.empty()) {
        std::string joined;
        for (const std::string& e : errors) {
            if (!error) Log::Error(e);
            joined += (joined.empty() ? "" : "\n") + e;
        }
        if (error) *error = joined;
        return nullptr;
    }
    // Clears what an earlier call may have left, so an empty text means success.
    if (error) error->clear();
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<Template> t(new Template());
    t->data_ = std::move(data);
    return t;
}

std::shared_ptr<Template> Template::Capture(GameObject* root) {
    if (!root) return nullptr;
    std::shared_ptr<Template> t(new Template());
    Capturer capturer;
    // The capture must finish before outside is moved, because writing the fields is what fills
    // that list.
    t->data_->root = capturer.Capture(root);
    t->data_->outside = std::move(capturer.outside);
    return t;
}

GameObject* Template::Clone(GameObject* original, GameObject* parent) {
    std::shared_ptr<Template> t = Capture(original);
    // A null original gives a null template, so original is not used in that case.
    return t ? t->Instantiate(original->engine(), parent) : nullptr;
}

GameObject* Template::Instantiate(Engine& engine, GameObject* parent) const {
    // Each call has its own Builder, so the ids of one copy never mix with those of another, and
    // the stored tree can be instantiated again.
    Builder builder(engine, data_->outside);
    return builder.Build(data_->root, parent);
}

std::string Template::ToJson() const {
    // Works on a copy, so the template keeps its markers and later instances still reach the
    // outside objects.
    Json copy = data_->root;
    int dropped = DropOutside(copy);
    if (dropped > 0)
        Log::Warning(fmt::format("Template {}: {} reference(s) to objects outside the tree stored as empty",
                                 copy.value("name", std::string()), dropped));
    // Indents by 4 and writes non-ASCII text as it is. The replace handler substitutes invalid
    // UTF-8 where the default would throw.
    return copy.dump(4, ' ', false, Json::error_handler_t::replace);
}

bool Template::Save(const std::string& path) const { return File::WriteAllText(path, ToJson()); }

}  // namespace eng
