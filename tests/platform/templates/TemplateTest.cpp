// Templates: capture, save, load and instantiate object trees with inner references
// pointed at the copy, outside references kept, lifecycle of the copy, and files refused
// with messages naming the file, the object path and the field.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TemplateComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/DecodeAhead.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/storage/File.h"

using namespace eng;
using namespace templatetest;

namespace {

// Takes templates through their whole cycle: a live tree is captured, cloned or written as JSON,
// loaded and instantiated, and one shared check compares the copy with the shape of LiveTree. The
// fixture level.json describes the same tree, so tests that start from a file use that check too.
// The components note lifecycle calls in a global journal, which the TemplateTest fixture points
// at its own list while a test runs. Component types must be registered before a template naming
// them is parsed, so the fixtures do this first. Later tests feed in broken text and compare the
// refusals, and the last one covers the registry itself.
class Unlisted : public Component {};

// Gives a full file path, not a content path; Template::Load takes it as it is and starts its
// error messages with it.
std::string Fixture(const std::string& name) { return std::string(HO_TEST_FIXTURES) + "/templates/" + name; }

// Level / Holders / {Cup_1, Cup_3}, with a Holder on Level that refers into the tree.
struct LiveTree {
    // Builds the tree in the given engine; the members are plain pointers to that engine's objects
    // and are of no use after it.
    explicit LiveTree(Engine& e) {
        level = e.CreateGameObject("Level");
        GameObject* holders = e.CreateGameObject("Holders", level);
        cup1 = e.CreateGameObject("Cup_1", holders);
        cup3 = e.CreateGameObject("Cup_3", holders);
        // Made without a parent, so it lies outside the tree under Level and a reference to it
        // leaves the tree.
        stranger = e.CreateGameObject("Stranger");
        // The values differ from those of a new object (layer 0, scale 1, weight 1), so one that
        // is not carried over shows up in the copy.
        cup1->layer = 5;
        cup1->transform().localPosition = {1.5f, -2, 0};
        cup1->transform().localRotation = Quaternion::Euler(0, 0, 30);
        cup1->transform().localScale = {2, 2, 1};
        marker1 = cup1->AddComponent<Marker>();
        marker1->weight = 4;
        Marker* marker3 = cup3->AddComponent<Marker>();
        // Two separate states are covered: the marker is disabled by itself, and its object is
        // inactive as well.
        marker3->SetEnabled(false);
        cup3->SetActive(false);
        holder = level->AddComponent<Holder>();
        holder->count = 2;
        holder->label = "level one";
        holder->kind = Kind::Fancy;
        holder->tint = {0.5f, 0.25f, 1, 0.75f};
        holder->sprite = "art/cup.svg";
        // The references cover an object, a component, a list with an empty entry, and a struct
        // whose object is the root of the tree itself.
        holder->target = cup3;
        holder->marker = marker1;
        holder->cups = {cup1, cup3, nullptr};
        holder->slots = {{7, level}};
        holder->outside = stranger;
    }
    GameObject* level;
    GameObject* cup1;
    GameObject* cup3;
    GameObject* stranger;
    Marker* marker1;
    Holder* holder;
};

// The copy under root has the shape of LiveTree and refers only into itself.
void ExpectCopyOfLiveTree(GameObject* root, GameObject* original) {
    // The fatal checks end just this helper; the calling test goes on, so it should not rely on
    // the copy being sound.
    ASSERT_NE(root, nullptr);
    // Tests that start from a file have no original and pass null, for which this holds whenever
    // the check above did.
    EXPECT_NE(root, original);
    EXPECT_EQ(root->name, "Level");
    // The copy is searched by name, and the references are then compared with the objects found,
    // so one still pointing into the original fails.
    GameObject* holders = root->transform().Find("Holders");
    ASSERT_NE(holders, nullptr);
    GameObject* cup1 = holders->transform().Find("Cup_1");
    GameObject* cup3 = holders->transform().Find("Cup_3");
    ASSERT_NE(cup1, nullptr);
    ASSERT_NE(cup3, nullptr);
    EXPECT_EQ(holders->transform().childCount(), 2);
    EXPECT_EQ(cup1->layer, 5);
    EXPECT_EQ(cup1->transform().localPosition, Vector3(1.5f, -2, 0));
    EXPECT_FALSE(cup3->activeSelf());
    EXPECT_TRUE(cup1->activeSelf());

    Holder* h = root->GetComponent<Holder>();
    Marker* m1 = cup1->GetComponent<Marker>();
    Marker* m3 = cup3->GetComponent<Marker>();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(m1, nullptr);
    ASSERT_NE(m3, nullptr);
    EXPECT_EQ(m1->weight, 4);
    EXPECT_TRUE(m1->enabled());
    EXPECT_FALSE(m3->enabled());
    EXPECT_EQ(h->count, 2);
    EXPECT_EQ(h->label, "level one");
    EXPECT_EQ(h->target.get(), cup3);
    EXPECT_EQ(h->marker.get(), m1);
    // The empty entry counts: the list must have three places with null in the last, not shrink to
    // the two cups.
    ASSERT_EQ(h->cups.size(), 3u);
    EXPECT_EQ(h->cups[0].get(), cup1);
    EXPECT_EQ(h->cups[1].get(), cup3);
    EXPECT_EQ(h->cups[2].get(), nullptr);
    ASSERT_EQ(h->slots.size(), 1u);
    EXPECT_EQ(h->slots[0].id, 7);
    // The slot referred to Level, so in the copy it has to point at the new root.
    EXPECT_EQ(h->slots[0].obj.get(), root);
}

// Registers the components and catches their lifecycle calls in a list of its own, with log output
// on stderr switched off while the test runs.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        Log::SetStderr(false);
        journal = &calls;
    }
    void TearDown() override {
        // Cleared before the members are destroyed, so the global never points at a list that is
        // gone when the engine takes its objects down.
        journal = nullptr;
        Log::SetStderr(true);
    }
    std::vector<std::string> calls;
    Engine engine;
};

TEST_F(TemplateTest, CloneCopiesTreeAndPointsInnerReferencesAtTheCopy) {
    LiveTree live(engine);
    GameObject* parent = engine.CreateGameObject("Parent");
    // The clone stays in memory and is never written as text, which is why the outside reference
    // can survive it.
    GameObject* copy = Template::Clone(live.level, parent);
    ExpectCopyOfLiveTree(copy, live.level);
    EXPECT_EQ(copy->transform().parent(), parent);
    Holder* h = copy->GetComponent<Holder>();
    EXPECT_EQ(h->outside.get(), live.stranger);  // outside the tree: kept as it is
    EXPECT_EQ(h->kind, Kind::Fancy);
    EXPECT_EQ(h->tint, live.holder->tint);
    EXPECT_EQ(h->sprite.path, "art/cup.svg");
    // The first child of Level is Holders, and the first child of that is Cup_1.
    GameObject* cup1 = copy->transform().GetChild(0)->transform().GetChild(0);
    EXPECT_EQ(cup1->transform().localRotation, live.cup1->transform().localRotation);
    EXPECT_EQ(cup1->transform().localScale, Vector3(2, 2, 1));
    // The original is untouched and still refers to itself.
    EXPECT_EQ(live.holder->target.get(), live.cup3);
    EXPECT_EQ(live.holder->marker.get(), live.marker1);
}

TEST_F(TemplateTest, SaveAndLoadRoundTripDropsOutsideReferences) {
    LiveTree live(engine);
    std::shared_ptr<Template> captured = Template::Capture(live.level);
    std::string path = std::string(HO_BINARY_DIR) + "/template_roundtrip.json";
    // Set up after the capture, so the warning checked below has to come from Save: the capture
    // itself still holds the outside reference, and writing it as text drops it.
    LogCapture log;
    ASSERT_TRUE(captured->Save(path));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Template Level: 1 reference(s) to objects outside the tree stored as empty"));

    std::string error;
    std::shared_ptr<Template> loaded = Template::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->source(), path);
    GameObject* copy = loaded->Instantiate(engine);
    ExpectCopyOfLiveTree(copy, live.level);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    // A file has no way to name an object outside its tree, so the field comes back empty where a
    // clone keeps it.
    EXPECT_EQ(copy->GetComponent<Holder>()->outside.get(), nullptr);
    // Saving what was loaded gives the same text: the form is stable.
    std::string first;
    ASSERT_TRUE(File::ReadAllText(path, first));
    EXPECT_EQ(loaded->ToJson(), first);
    // Capturing the new objects gives the same text too, so the stored ids depend on the tree and
    // not on which objects it is made of.
    EXPECT_EQ(Template::Capture(copy)->ToJson(), first);
    std::remove(path.c_str());
}

TEST_F(TemplateTest, HandWrittenFileFillsDefaultsAndEachCopyIsIndependent) {
    std::string error;
    std::shared_ptr<Template> t = Template::Load(Fixture("level.json"), &error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(error, "");
    GameObject* a = t->Instantiate(engine);
    GameObject* b = t->Instantiate(engine);
    ExpectCopyOfLiveTree(a, nullptr);
    ExpectCopyOfLiveTree(b, nullptr);
    // Each copy refers to its own Cup_3; a shared target would mean the second copy was tied to
    // the first.
    EXPECT_NE(a->GetComponent<Holder>()->target.get(), b->GetComponent<Holder>()->target.get());
    GameObject* holders = a->transform().GetChild(0);
    // Holders ends up with the values of a new object: layer 0, no rotation, and a scale of one on
    // each axis rather than zero.
    EXPECT_EQ(holders->layer, 0);
    EXPECT_EQ(holders->transform().localScale, Vector3::one());
    EXPECT_EQ(holders->transform().localRotation, Quaternion::identity());
    EXPECT_EQ(a->GetComponent<Holder>()->tint, Color::white());  // absent field keeps its default
}

// Every line a capture holds, one a line.
std::string Joined(const LogCapture& log) {
    std::string out;
    for (const LogLine& line : log.Lines()) out += line.text + "\n";
    return out;
}

// A template read ahead (with the view its scene first shows, so tiled pictures in it are
// looked for) loads as the same tree, refuses a broken file with the same message, and has
// the pictures it names decoded on the way; members of the wrong type or range in what the
// read ahead looks at are left for the load to refuse.
TEST_F(TemplateTest, ReadAheadLoadsTheSameTreeAndTheSameRefusal) {
    engine.Service<Assets>().SetContentDir(std::string(HO_TEST_FIXTURES) + "/templates");
    engine.Service<Assets>().SetGeneratedDir("");
    for (const char* name : {"level.json", "malformed.json", "unknown_field.json", "tiles_malformed.json"}) {
        // Holds either the tree as JSON or the logged refusal, so one comparison serves the good
        // file and the broken ones.
        std::string direct;
        {
            // The capture lives in a block of its own, so the messages of the direct load do not
            // mix with those of the second load.
            LogCapture log;
            std::shared_ptr<Template> t = AssetCodec<Template>::Load(name);
            direct = t ? t->ToJson() : Joined(log);
        }
        // Starts the read; the load of the same name below then takes up its result.
        Template::LoadAhead(name, Template::View{{-10, -10}, {10, 10}});
        LogCapture log;
        std::shared_ptr<Template> t = AssetCodec<Template>::Load(name);
        EXPECT_EQ(t ? t->ToJson() : Joined(log), direct) << name;
        if (t) {
            // The source is the content path asked for, the same as for a load without reading
            // ahead.
            EXPECT_EQ(t->source(), name);
        }
    }
    // Taken once: a second load reads the file itself.
    Template::LoadAhead("level.json");
    ASSERT_NE(AssetCodec<Template>::Load("level.json"), nullptr);
    ASSERT_NE(AssetCodec<Template>::Load("level.json"), nullptr);

    const std::string dir = std::string(HO_BINARY_DIR) + "/template_ahead";
    std::filesystem::create_directories(dir + "/art");
    std::string error;
    // A single pixel is enough, since just the number of waiting pictures is checked and not what
    // they show.
    ASSERT_TRUE(ImageFile::SavePng(dir + "/art/cup.png", 1, 1, {1, 2, 3, 255}, error)) << error;
    ASSERT_TRUE(File::WriteAllText(dir + "/cup.json", R"({"name": "Cup", "components": [
        {"type": "Holder", "fields": {"sprite": "art/cup.png"}}]})"));
    engine.Service<Assets>().SetContentDir(dir);
    // Counted first, so that pictures still waiting from elsewhere do not upset the comparison.
    const int before = DecodeAhead::pending();
    Template::LoadAhead("cup.json");
    // Loading the template does not load the sprite: Holder keeps it as a path, so the decoded
    // picture is still waiting afterwards.
    ASSERT_NE(AssetCodec<Template>::Load("cup.json"), nullptr);
    EXPECT_EQ(DecodeAhead::pending(), before + 1);  // art/cup.png, waiting for its load
    DecodeAhead::SceneChanged();
    DecodeAhead::SceneChanged();
    std::filesystem::remove_all(dir);
}

// No worker outlives the engine: at the end of the process the state it writes to is gone.
TEST(TemplateReadAhead, AnEngineThatGoesWaitsForWhatItReadAndDecodesAheadAndKeepsNone) {
    RegisterTestComponents();
    const std::string dir = std::string(HO_BINARY_DIR) + "/template_ahead_engine";
    std::filesystem::create_directories(dir + "/art");
    std::string error;
    ASSERT_TRUE(ImageFile::SavePng(dir + "/art/cup.png", 1, 1, {1, 2, 3, 255}, error)) << error;
    ASSERT_TRUE(File::WriteAllText(dir + "/cup.json", R"({"name": "Cup", "components": [
        {"type": "Holder", "fields": {"sprite": "art/cup.png"}}]})"));
    {
        // The block ends the engine's life before the count is taken; its destructor is what is
        // being tested.
        Engine engine;
        engine.Service<SceneManager>();
        engine.Service<Assets>().SetContentDir(dir);
        engine.Service<Assets>().SetGeneratedDir("");
        Template::LoadAhead("cup.json");  // never loaded: the engine goes first
    }
    EXPECT_EQ(DecodeAhead::pending(), 0);
    // The file changed since: the next engine reads it in place, not a stale read ahead.
    ASSERT_TRUE(File::WriteAllText(dir + "/cup.json", R"({"name": "Mug", "components": []})"));
    {
        Engine engine;
        engine.Service<SceneManager>();
        engine.Service<Assets>().SetContentDir(dir);
        engine.Service<Assets>().SetGeneratedDir("");
        std::shared_ptr<Template> t = AssetCodec<Template>::Load("cup.json");
        ASSERT_NE(t, nullptr);
        // The name changed from Cup to Mug between the two engines, so finding Mug proves that the
        // file was read again.
        EXPECT_NE(t->ToJson().find("Mug"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(TemplateTest, FieldsAreFilledBeforeAwakeAndInactiveRootWaits) {
    std::shared_ptr<Template> t = Template::Load(Fixture("level.json"));
    ASSERT_NE(t, nullptr);
    GameObject* copy = t->Instantiate(engine);
    // Awake noted the name of the object target pointed at. Had the fields been filled in later,
    // it would have noted "(none)".
    EXPECT_EQ(copy->GetComponent<Holder>()->seenInAwake, "Cup_3");
    // Cup_3 is inactive and its marker disabled: only Cup_1's marker is enabled.
    EXPECT_EQ(calls, (std::vector<std::string>{"Level.Holder.Awake", "Cup_1.Marker.OnEnable"}));

    // Emptied so that just the calls of the second copy are counted from here on.
    calls.clear();
    copy->SetActive(false);
    // The inactive state of the root is captured with it, so the new copy starts out inactive.
    std::shared_ptr<Template> inactive = Template::Capture(copy);
    GameObject* second = inactive->Instantiate(engine);
    // A whole frame goes by, to show that an inactive root is not woken by the engine running
    // either.
    engine.Step(1.0 / 60);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(second->activeSelf());
    // Activation brings the calls that instantiation held back, in the same order as for an active
    // copy.
    second->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Level.Holder.Awake", "Cup_1.Marker.OnEnable"}));
}

TEST_F(TemplateTest, InstantiateUnderInactiveParentGetsNoLifecycle) {
    std::shared_ptr<Template> t = Template::Load(Fixture("level.json"));
    ASSERT_NE(t, nullptr);
    GameObject* parent = engine.CreateGameObject("Closed");
    parent->SetActive(false);
    GameObject* copy = t->Instantiate(engine, parent);
    // The copy's own flag is on, and it is the closed parent alone that holds back the lifecycle.
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Level.Holder.Awake", "Cup_1.Marker.OnEnable"}));
}

TEST_F(TemplateTest, UnregisteredComponentsAreLeftOutOfACapture) {
    GameObject* root = engine.CreateGameObject("Root");
    // This class is not passed to the registry anywhere in these tests, so there is no name to
    // store it under.
    root->AddComponent<Unlisted>();
    root->AddComponent<Holder>()->count = 3;
    struct Holds : public Holder {};  // a subclass is not its registered base
    // Holds inherits the fields of Holder, but the registry goes by the exact class. Stored as a
    // Holder it would come back as a different type, so it is left out.
    root->AddComponent<Holds>();
    LogCapture log;
    GameObject* copy = Template::Clone(root);
    // One warning for Unlisted and one for Holds.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
    ASSERT_EQ(copy->GetComponents<Component>().size(), 1u);
    EXPECT_EQ(copy->GetComponent<Holder>()->count, 3);
}

// ---- refusals ----

TEST_F(TemplateTest, FilesNamingUnknownThingsAreRefusedWithFilePathAndField) {
    struct Case {
        const char* file;
        // Follows the file's path directly, which is why each message starts with a colon.
        const char* message;
    };
    const Case cases[] = {
        {"unknown_field.json", ": Level/Holders/Cup_3: Marker.wieght: unknown field"},
        {"unknown_component.json", ": Level/Holders/Cup_3: unknown component type \"Markr\""},
        {"malformed.json", ": not valid JSON: parse error at line 4, column 26"},
        {"missing.json", ": cannot read the file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Template::Load(Fixture(c.file), &error), nullptr) << c.file;
        // Searching backwards from position 0 can match nowhere but at the start, so this is a
        // test for a prefix. The first line may go on after the expected words, as with further
        // detail from the JSON parser.
        EXPECT_EQ(error.substr(0, error.find('\n')).rfind(Fixture(c.file) + c.message, 0), 0u) << error;
    }
    LogCapture log;
    // Without a string to put the error in, the same message goes to the log.
    EXPECT_EQ(Template::Load(Fixture("unknown_field.json")), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, Fixture("unknown_field.json") +
                                                  ": Level/Holders/Cup_3: Marker.wieght: unknown field"));
}

struct RefusalCase {
    // Becomes part of the test's name, so it has to be unique among the cases and made of letters,
    // digits and underscores, as gtest requires.
    const char* label;
    const char* text;
    const char* message;  // the first error, after "inline.json: "
};

// Runs its one test body for each RefusalCase. Registration comes first, or the cases about fields
// would be refused for their component type instead.
class TemplateRefusal : public ::testing::TestWithParam<RefusalCase> {
protected:
    void SetUp() override { RegisterTestComponents(); }
};

TEST_P(TemplateRefusal, NamesPathAndField) {
    Log::SetStderr(false);
    const RefusalCase& c = GetParam();
    std::string error;
    EXPECT_EQ(Template::Parse(c.text, "inline.json", &error), nullptr);
    // Here the first line must match in full, not just at its start. Both checks are non-fatal, so
    // the line that turns stderr output on again is always reached.
    EXPECT_EQ(error.substr(0, error.find('\n')), std::string("inline.json: ") + c.message);
    Log::SetStderr(true);
}

// An object without a usable name is given by its index under the nearest named one, as in "A/B:
// children[0]". Component references count from 0: where A has just its Holder, component 3 does
// not exist, while component 0 does but is a Holder and so cannot fill a field for a Marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateRefusal,
    ::testing::Values(
        RefusalCase{"NotAnObject", "[1]", "the template is not a JSON object"},
        RefusalCase{"NoRootName", "{\"layer\": 1}", "(root): the root has no \"name\" text"},
        RefusalCase{"ChildWithoutName", R"({"name": "A", "children": [{"name": "B", "children": [{}]}]})",
                    "A/B: children[0] has no \"name\" text"},
        RefusalCase{"ChildNotAnObject", R"({"name": "A", "children": [3]})", "A: children[0]: expected an object"},
        RefusalCase{"UnknownObjectMember", R"({"name": "A", "colour": 1})", "A: colour: unknown field"},
        RefusalCase{"WrongTypeOfPlacement", R"({"name": "A", "localPosition": {"x": "1"}})",
                    "A: localPosition.x: expected a number"},
        RefusalCase{"LayerOutOfRange", R"({"name": "A", "layer": 32})", "A: layer: 32 is not 0 to 31"},
        RefusalCase{"DuplicateId", R"({"name": "A", "id": 1, "children": [{"name": "B", "id": 1}]})",
                    "A/B: id: 1 is also the id of A"},
        RefusalCase{"ComponentWithoutType", R"({"name": "A", "components": [{"fields": {}}]})",
                    "A: components[0].type: expected the component's type name"},
        RefusalCase{"UnknownComponentMember", R"({"name": "A", "components": [{"type": "Marker", "on": true}]})",
                    "A: components[0].on: unknown member"},
        RefusalCase{"FieldOfWrongType",
                    R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Holder",
                        "fields": {"count": "two"}}]}]})",
                    "A/B: Holder.count: expected an integer"},
        RefusalCase{"NestedUnknownField",
                    R"({"name": "A", "components": [{"type": "Holder", "fields": {"slots": [{}, {"idd": 1}]}}]})",
                    "A: Holder.slots[1].idd: unknown field"},
        RefusalCase{"ReferenceToMissingId",
                    R"({"name": "A", "components": [{"type": "Holder", "fields": {"target": {"object": 9}}}]})",
                    "A: Holder.target: refers to object id 9, which is not in the template"},
        RefusalCase{"ReferenceToMissingComponent",
                    R"({"name": "A", "id": 1, "components": [{"type": "Holder",
                        "fields": {"marker": {"object": 1, "component": 3}}}]})",
                    "A: Holder.marker: A has no component 3"},
        RefusalCase{"ReferenceToWrongComponentType",
                    R"({"name": "A", "id": 1, "components": [{"type": "Holder",
                        "fields": {"marker": {"object": 1, "component": 0}}}]})",
                    "A: Holder.marker: cannot refer to the Holder component of A"},
        RefusalCase{"ObjectWhereComponentNeeded",
                    R"({"name": "A", "id": 1, "components": [{"type": "Holder", "fields": {"marker": {"object": 1}}}]})",
                    "A: Holder.marker: needs a component, not the object A"},
        RefusalCase{"ReferenceOfWrongShape",
                    R"({"name": "A", "components": [{"type": "Holder", "fields": {"cups": [{"instanceID": 4}]}}]})",
                    "A: Holder.cups[0]: expected null or a reference {\"object\": id} or {\"object\": id, "
                    "\"component\": index}"},
        RefusalCase{"CapturedMarkerIsNotAFileForm",
                    R"({"name": "A", "components": [{"type": "Holder", "fields": {"outside": {"$outside": 0}}}]})",
                    "A: Holder.outside: expected null or a reference {\"object\": id} or {\"object\": id, "
                    "\"component\": index}"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.label); });

TEST(TemplateRefusalAll, EveryProblemIsListed) {
    RegisterTestComponents();
    Log::SetStderr(false);
    std::string error;
    // Three faults in two objects: the layer is a text, "Nope" is no known type, and 1.5 is not an
    // integer. An unknown component does not stop the check of the one after it.
    EXPECT_EQ(Template::Parse(R"({"name": "A", "layer": "x", "children": [{"name": "B",
        "components": [{"type": "Nope"}, {"type": "Marker", "fields": {"weight": 1.5}}]}]})",
                              "many.json", &error),
              nullptr);
    // One line for each problem, each with the file's name, in the order of the walk: an object's
    // own members, then its children. The last line has no line break after it.
    EXPECT_EQ(error,
              "many.json: A: layer: expected an integer\n"
              "many.json: A/B: unknown component type \"Nope\"\n"
              "many.json: A/B: Marker.weight: expected an integer");
    Log::SetStderr(true);
}

// ---- registry ----

TEST(ComponentRegistryTest, NamesAreUniqueAndClassesExact) {
    // Registers Holder as well, which AddTo needs further down.
    RegisterTestComponents();
    Log::SetStderr(false);
    class Named : public Component {
    public:
        const char* TypeName() const override { return "NamedByItself"; }
    };
    // Has no TypeName of its own and never gets registered, so it serves as the unknown class
    // below.
    class Other : public Component {};
    EXPECT_TRUE(ComponentRegistry::Register<Named>());
    EXPECT_TRUE(ComponentRegistry::IsRegistered("NamedByItself"));
    EXPECT_TRUE(ComponentRegistry::Register<Named>("NamedByItself"));  // again: harmless
    LogCapture log;
    // Three refusals, each logged as an error: a name that belongs to another class, a second name
    // for a class that has one, and an empty name.
    EXPECT_FALSE(ComponentRegistry::Register<Other>("NamedByItself"));
    EXPECT_FALSE(ComponentRegistry::Register<Named>("SecondName"));
    EXPECT_FALSE(ComponentRegistry::Register<Other>(""));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 3);
    // A refused registration leaves nothing behind under the new name.
    EXPECT_FALSE(ComponentRegistry::IsRegistered("SecondName"));

    Named named;
    Other other;
    EXPECT_EQ(ComponentRegistry::NameOf(named), "NamedByItself");
    // An unregistered class gives an empty text and not an error.
    EXPECT_EQ(ComponentRegistry::NameOf(other), "");
    // The cast shows that the object made is really a Named; it belongs to the returned pointer
    // and is gone at the end of the statement.
    EXPECT_NE(dynamic_cast<Named*>(ComponentRegistry::Create("NamedByItself").get()), nullptr);
    EXPECT_EQ(ComponentRegistry::Create("Unknown"), nullptr);
    Engine engine;
    GameObject* go = engine.CreateGameObject("go");
    // An unknown name gives null here as it does with Create, so callers have to check the result.
    EXPECT_EQ(ComponentRegistry::AddTo(*go, "Unknown"), nullptr);
    EXPECT_EQ(ComponentRegistry::NameOf(*ComponentRegistry::AddTo(*go, "Holder")), "Holder");
    std::vector<std::string> names = ComponentRegistry::Names();
    // The names come back sorted, whatever order the classes were registered in.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    Log::SetStderr(true);
}

}  // namespace
