// JSON records: the exact pretty text, overlay reading (absent keeps, unknown ignored,
// wrong type kept, lists replaced), malformed text refused, references by instance id.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonRecord.h"

using namespace eng;

// A stand-in for a shared asset type (a sprite, a clip) with its path codec.
struct Picture {
    std::string path;  // where it was loaded from
};
// Counts calls of Load below; the asset test sets it back to 0 before it measures.
int pictureLoads = 0;

namespace eng {
// The specialisation belongs in the namespace of its primary template and must be declared before
// anything uses the codec for Picture.
template <>
struct AssetCodec<Picture> {
    static std::string PathOf(const Picture& p) { return p.path; }
    static std::shared_ptr<Picture> Load(const std::string& path) {
        // Counted before the path is looked at, so an attempt that fails counts too.
        ++pictureLoads;
        // This one name plays the asset that cannot be loaded.
        if (path == "missing.png") return nullptr;
        return std::make_shared<Picture>(Picture{path});
    }
};
}  // namespace eng

namespace {

// Two distinct component types without data, so that an id can point to a live component of the
// wrong type.
class Marker : public Component {};
class OtherMarker : public Component {};

// Stored by number: Third appears as 2 in the text.
enum class Mode { First = 0, Second = 1, Third = 2 };

struct Item {
    int id = 0;
    bool isCollected = false;
    // Empty by default, which is written as instance id 0.
    Ref<GameObject> obj;
    Ref<Marker> marker;
    // The one field list serves writing and reading alike. The names are the keys in the text and
    // the order of calls is the order of members, so changing either changes the stored form.
    void VisitFields(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("isCollected", isCollected);
        v.Field("obj", obj);
        v.Field("marker", marker);
    }
};

struct Result {
    bool isTried = false;
    float Timer = 0;
    void VisitFields(FieldVisitor& v) {
        v.Field("isTried", isTried);
        v.Field("Timer", Timer);
    }
};

// The defaults are mostly neither zero nor empty, so a member that was kept can be told from one
// that was reset.
struct Progress {
    int count = 3;
    bool music = true;
    float ratio = 0.1f;
    Mode mode = Mode::Third;
    std::string name = "cup";
    Result best;
    std::vector<Item> items;
    std::vector<int> found;
    void VisitFields(FieldVisitor& v) {
        v.Field("count", count);
        v.Field("music", music);
        v.Field("ratio", ratio);
        v.Field("mode", mode);
        v.Field("name", name);
        v.Field("best", best);
        v.Field("items", items);
        v.Field("found", found);
    }
};

// Every kind of field, for the round trip.
struct Everything {
    bool b = false;
    int i = 0;
    long long ll = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Mode e = Mode::First;
    Vector2 v2;
    Vector3 v3;
    Quaternion q;
    Color c;
    AssetRef asset;
    // vector<bool> hands out proxies and not bool references, so it cannot be visited element by
    // element like other lists.
    std::vector<bool> bits;
    std::vector<std::vector<int>> grid;
    // Arrays of fixed length, this one and the plain one below, cannot be resized to the stored
    // list as a vector can.
    std::array<int, 3> triple{};
    float plain[2] = {0, 0};
    std::vector<Result> results;
    void VisitFields(FieldVisitor& v) {
        v.Field("b", b);
        v.Field("i", i);
        v.Field("ll", ll);
        v.Field("f", f);
        v.Field("d", d);
        v.Field("s", s);
        v.Field("e", e);
        v.Field("v2", v2);
        v.Field("v3", v3);
        v.Field("q", q);
        v.Field("c", c);
        v.Field("asset", asset);
        v.Field("bits", bits);
        v.Field("grid", grid);
        v.Field("triple", triple);
        v.Field("plain", plain);
        v.Field("results", results);
    }
};

TEST(JsonRecordText, PrettyFormInDeclarationOrder) {
    Engine engine;
    GameObject* cup = engine.CreateGameObject("Cup");
    Marker* marker = cup->AddComponent<Marker>();
    Progress p;
    // An item left at its defaults, to show how empty references are written.
    p.items.push_back({});
    p.items.push_back({1, true, cup, marker});
    // The text is a format string, so literal braces are doubled; the two single pairs take the
    // instance ids, which are known only at run time.
    std::string expected = fmt::format(R"({{
    "count": 3,
    "music": true,
    "ratio": 0.1,
    "mode": 2,
    "name": "cup",
    "best": {{
        "isTried": false,
        "Timer": 0.0
    }},
    "items": [
        {{
            "id": 0,
            "isCollected": false,
            "obj": {{
                "instanceID": 0
            }},
            "marker": {{
                "instanceID": 0
            }}
        }},
        {{
            "id": 1,
            "isCollected": true,
            "obj": {{
                "instanceID": {}
            }},
            "marker": {{
                "instanceID": {}
            }}
        }}
    ],
    "found": []
}})",
                                       cup->GetInstanceID(), marker->GetInstanceID());
    // Compares the whole text, so indentation, member order and the form of an empty list are all
    // fixed by this test.
    EXPECT_EQ(JsonRecord::ToJson(p), expected);
}

TEST(JsonRecordText, FloatsReadNaturallyAndRoundTrip) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole numbers keep a ".0" so that they still read as floats, and 0.1f must come out as 0.1,
    // not as the longer digits it has when widened to double. The largest float and a small
    // exponent cover the ends.
    const Case cases[] = {{0.0f, "0.0"}, {1.0f, "1.0"}, {0.1f, "0.1"}, {-2.5f, "-2.5"},
                          {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028235e+38"}, {16777216.0f, "16777216.0"}};
    for (const Case& c : cases) {
        Result r;
        r.Timer = c.value;
        std::string text = JsonRecord::ToJson(r);
        // Timer is the last member, so a newline follows it directly. Including that newline stops
        // "0.1" from matching the start of a longer number such as 0.10000000149.
        EXPECT_NE(text.find(std::string("\"Timer\": ") + c.text + "\n"), std::string::npos) << text;
        Result back;
        // A value that is in none of the cases, so a field that was never read cannot pass by
        // chance.
        back.Timer = 99;
        ASSERT_TRUE(JsonRecord::FromJsonOverwrite(text, back));
        EXPECT_EQ(back.Timer, c.value) << c.text;
    }
}

TEST(JsonRecordText, EveryFieldKindRoundTrips) {
    Everything a;
    a.b = true;
    a.i = INT_MIN;
    // A double cannot hold this value exactly, so the round trip fails if integers pass through
    // floating point.
    a.ll = LLONG_MAX;
    a.f = 0.3f;
    // The sum is 0.30000000000000004 and not 0.3, so the double needs its full 17 digits to come
    // back equal.
    a.d = 0.1 + 0.2;
    // Covers text beyond ASCII, quotes and a line break, the last two of which JSON must escape.
    a.s = "naïve \"quoted\"\nline";
    a.e = Mode::Second;
    a.v2 = {1.5f, -2};
    a.v3 = {1, 2, 3};
    a.q = {0, 0.7071068f, 0, 0.7071068f};
    a.c = {0.25f, 0.5f, 0.75f, 0.1f};
    a.asset = "art/cup.svg";
    a.bits = {true, false, true};
    // The empty inner list must keep its place between the others.
    a.grid = {{1, 2}, {}, {3}};
    a.triple = {7, 8, 9};
    a.plain[0] = 0.5f;
    a.plain[1] = -1;
    a.results = {{true, 1.25f}, {false, 0}};
    std::string text = JsonRecord::ToJson(a);

    Everything b;
    // A marker text that a successful read has to replace; the check after the read fails if the
    // string is left alone.
    std::string error = "untouched";
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(text, b, &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(b.b, a.b);
    EXPECT_EQ(b.i, a.i);
    EXPECT_EQ(b.ll, a.ll);
    EXPECT_EQ(b.f, a.f);
    EXPECT_EQ(b.d, a.d);
    EXPECT_EQ(b.s, a.s);
    EXPECT_EQ(b.e, a.e);
    EXPECT_EQ(b.v2, a.v2);
    EXPECT_EQ(b.v3, a.v3);
    EXPECT_EQ(b.q, a.q);
    EXPECT_EQ(b.c, a.c);
    EXPECT_EQ(b.asset, a.asset);
    EXPECT_EQ(b.bits, a.bits);
    EXPECT_EQ(b.grid, a.grid);
    EXPECT_EQ(b.triple, a.triple);
    EXPECT_EQ(b.plain[0], a.plain[0]);
    EXPECT_EQ(b.plain[1], a.plain[1]);
    ASSERT_EQ(b.results.size(), 2u);
    EXPECT_TRUE(b.results[0].isTried);
    EXPECT_EQ(b.results[0].Timer, 1.25f);
    // Writing the copy again must give the same text, which also covers any field that the checks
    // above might pass over.
    EXPECT_EQ(JsonRecord::ToJson(b), text);
    // Vectors are stored as objects with named members, each on its own line.
    EXPECT_NE(text.find("\"v3\": {\n        \"x\": 1.0,\n        \"y\": 2.0,\n        \"z\": 3.0\n    }"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"asset\": \"art/cup.svg\""), std::string::npos);
}

TEST(JsonRecordText, InvalidUtf8IsWrittenNotThrown) {
    struct Named {
        // The byte 0xff can never occur in UTF-8. The literal is split because "b" is a hex digit
        // and would otherwise be taken into the escape.
        std::string name = std::string("bad\xff") + "byte";
        void VisitFields(FieldVisitor& v) { v.Field("name", name); }
    } n;
    std::string text;
    EXPECT_NO_THROW(text = JsonRecord::ToJson(n));
    Named back;
    // The text must still parse. What the bad byte turns into is left open, as the name read back
    // is not compared.
    EXPECT_TRUE(JsonRecord::FromJsonOverwrite(text, back));
}

// ---- overlay ----

struct OverlayCase {
    const char* label;
    const char* text;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*check)(const Progress&);
    const char* errorPart;  // "" when the overlay must be clean
};

class JsonRecordOverlay : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(JsonRecordOverlay, Applies) {
    const OverlayCase& c = GetParam();
    Progress p;
    // Starts with two items and three numbers, so the cases can tell a list that was kept from one
    // that was replaced, grown or emptied.
    p.items.resize(2);
    p.found = {5, 6, 7};
    std::string error = "untouched";
    // Holds for the cases with wrong types too: a skipped member is reported through the error
    // string but does not make the read fail.
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(c.text, p, &error));
    c.check(p);
    // Matches a part of the message, so a case with several skipped members needs to name just one
    // of them.
    if (*c.errorPart) EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    else EXPECT_EQ(error, "");
}

// The lambda at the end makes each label the name of its test, so labels must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, JsonRecordOverlay,
    ::testing::Values(
        OverlayCase{"EmptyObjectKeepsEverything", "{}",
                    [](const Progress& p) {
                        EXPECT_EQ(p.count, 3);
                        EXPECT_EQ(p.name, "cup");
                        EXPECT_EQ(p.items.size(), 2u);
                        EXPECT_EQ(p.found, (std::vector<int>{5, 6, 7}));
                    },
                    ""},
        OverlayCase{"PresentReplacesAbsentKeeps", R"({"count": 9, "mode": 0, "best": {"Timer": 2.5}})",
                    [](const Progress& p) {
                        EXPECT_EQ(p.count, 9);
                        EXPECT_EQ(p.mode, Mode::First);
                        // A nested object is overlaid in the same way: its Timer is replaced,
                        // while isTried, which the text does not mention, stays.
                        EXPECT_EQ(p.best.Timer, 2.5f);
                        EXPECT_FALSE(p.best.isTried);
                        EXPECT_TRUE(p.music);
                        EXPECT_EQ(p.name, "cup");
                    },
                    ""},
        OverlayCase{"UnknownMembersIgnored", R"({"Coins2": 4, "best": {"extra": [1, {"x": 2}]}, "count": 1})",
                    [](const Progress& p) { EXPECT_EQ(p.count, 1); }, ""},
        OverlayCase{"ListTakesStoredLength", R"({"found": [1], "items": [{"id": 4}, {}, {"isCollected": true}]})",
                    [](const Progress& p) {
                        EXPECT_EQ(p.found, std::vector<int>{1});
                        // The list grows from two items to the stored three, and members that an
                        // element does not give have their defaults, as with the id of the second.
                        ASSERT_EQ(p.items.size(), 3u);
                        EXPECT_EQ(p.items[0].id, 4);
                        EXPECT_EQ(p.items[1].id, 0);
                        EXPECT_TRUE(p.items[2].isCollected);
                    },
                    ""},
        OverlayCase{"EmptyListEmpties", R"({"found": [], "items": []})",
                    [](const Progress& p) {
                        EXPECT_TRUE(p.found.empty());
                        EXPECT_TRUE(p.items.empty());
                    },
                    ""},
        OverlayCase{"WrongTypesKeptOthersRead", R"({"count": "7", "music": 0, "ratio": 1.5, "name": 3})",
                    [](const Progress& p) {
                        // Types are not converted: the quoted "7" is no integer and 0 is no bool.
                        // Reading goes on after each of them, so ratio still becomes 1.5.
                        EXPECT_EQ(p.count, 3);
                        EXPECT_TRUE(p.music);
                        EXPECT_EQ(p.ratio, 1.5f);
                        EXPECT_EQ(p.name, "cup");
                    },
                    "member \"count\": expected an integer; kept the current value"},
        OverlayCase{"FractionIsNotAnInteger", R"({"count": 2.5})",
                    [](const Progress& p) { EXPECT_EQ(p.count, 3); }, "member \"count\": expected an integer"},
        OverlayCase{"IntegerOutOfRangeKept", R"({"count": 3000000000, "mode": -9999999999})",
                    [](const Progress& p) {
                        // 3000000000 is above the largest 32-bit int, 2147483647, and is neither
                        // wrapped nor clamped; the enum is held to its range in the same way.
                        EXPECT_EQ(p.count, 3);
                        EXPECT_EQ(p.mode, Mode::Third);
                    },
                    "member \"count\": integer 3000000000 is out of range"},
        OverlayCase{"WrongTypeInsideListElementKeepsDefault", R"({"items": [{"id": 1}, {"id": true}]})",
                    [](const Progress& p) {
                        // The list still takes its stored length when a member inside it is
                        // skipped, and the message gives the full path with the index,
                        // items[1].id.
                        ASSERT_EQ(p.items.size(), 2u);
                        EXPECT_EQ(p.items[0].id, 1);
                        EXPECT_EQ(p.items[1].id, 0);
                    },
                    "member \"items[1].id\": expected an integer"},
        OverlayCase{"ListGivenAsObjectKept", R"({"found": {"0": 1}, "best": [true]})",
                    [](const Progress& p) {
                        // Neither an object with numeric keys nor a list in place of an object is
                        // converted; both fields stay as they were.
                        EXPECT_EQ(p.found, (std::vector<int>{5, 6, 7}));
                        EXPECT_FALSE(p.best.isTried);
                    },
                    "member \"found\": expected a list"},
        OverlayCase{"NullIsAWrongTypeForValues", R"({"name": null, "ratio": null})",
                    [](const Progress& p) {
                        // For plain values null does not mean reset, unlike for references, where
                        // it reads as empty.
                        EXPECT_EQ(p.name, "cup");
                        EXPECT_EQ(p.ratio, 0.1f);
                    },
                    "member \"ratio\": expected a number"}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.label); });

TEST(JsonRecordOverlayArrays, FixedArrayTakesWhatFits) {
    Everything e;
    e.triple = {1, 2, 3};
    // The short list sets the first element and leaves 2 and 3 in place; of the long one the first
    // two values fit and the rest are dropped.
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(R"({"triple": [9], "plain": [1, 2, 3, 4]})", e));
    EXPECT_EQ(e.triple, (std::array<int, 3>{9, 2, 3}));
    EXPECT_EQ(e.plain[0], 1);
    EXPECT_EQ(e.plain[1], 2);
}

TEST(JsonRecordOverlayArrays, SkippedMembersAreLoggedWithoutAnErrorString) {
    Log::SetStderr(false);
    LogCapture capture;
    Progress p;
    // No error string is passed, so the message about the skipped member has to go to the log.
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(R"({"count": false})", p));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "JSON record: member \"count\": expected an integer; kept the current value"));
    Log::SetStderr(true);
}

TEST(JsonRecordMalformed, RefusedAndRecordUntouched) {
    // Broken syntax, valid JSON whose top level is not an object, and a number too large for a
    // double are all refused alike.
    const char* texts[] = {"", "{", "{\"count\": }", "{\"count\": 1,}", "{\"count\": 1} trailing",
                           "[1, 2]", "42", "\"text\"", "null", "{'count': 1}", "{\"count\": 1e400}"};
    for (const char* text : texts) {
        Progress p;
        p.found = {1};
        std::string error;
        EXPECT_FALSE(JsonRecord::FromJsonOverwrite(text, p, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // Some of these texts hold a readable count of 1 before the fault, so the text must be
        // accepted as a whole before any field is written.
        EXPECT_EQ(p.count, 3) << text;
        EXPECT_EQ(p.found, std::vector<int>{1}) << text;
    }
    std::string error;
    Progress p;
    JsonRecord::FromJsonOverwrite("{\n  \"count\": 1,\n  oops\n}", p, &error);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the parser's message is left open.
    EXPECT_EQ(error.rfind("not valid JSON: parse error at line 3", 0), 0u) << error;
    // A number beyond any double is refused like a syntax error, not thrown.
    JsonRecord::FromJsonOverwrite("{\"name\": \"x\", \"count\": -1e400}", p, &error);
    EXPECT_EQ(error, "not valid JSON: number overflow parsing '-1e400'");
}

TEST(JsonRecordMalformed, HostileNestingIsRefusedModestNestingRead) {
    // Puts that many nested lists under a member the record does not know, followed by a known one
    // that shows whether reading got through.
    auto nested = [](int depth) {
        return "{\"unknown\": " + std::string(depth, '[') + std::string(depth, ']') + ", \"count\": 5}";
    };
    Progress p;
    std::string error;
    // The limit counts even though the deep part belongs to a member that would be ignored.
    EXPECT_FALSE(JsonRecord::FromJsonOverwrite(nested(200000), p, &error));
    EXPECT_EQ(error, "nested deeper than 512 levels");
    EXPECT_EQ(p.count, 3);
    // 300 lists and the object around them stay under the limit of 512, so the unknown member is
    // skipped and count is read.
    EXPECT_TRUE(JsonRecord::FromJsonOverwrite(nested(300), p, &error));
    EXPECT_EQ(p.count, 5);
    // Brackets inside texts are not nesting.
    EXPECT_TRUE(JsonRecord::FromJsonOverwrite("{\"name\": \"" + std::string(2000, '[') + "\\\"\"}", p, &error));
    EXPECT_EQ(p.name, std::string(2000, '[') + "\"");
}

TEST(JsonRecordAssets, SharedAssetsAreStoredAsPathsAndLoadedOnlyWhenChanged) {
    struct Looks {
        std::shared_ptr<Picture> icon;
        std::shared_ptr<Picture> backdrop;
        void VisitFields(FieldVisitor& v) {
            v.Field("icon", icon);
            v.Field("backdrop", backdrop);
        }
    } looks;
    looks.icon = std::make_shared<Picture>(Picture{"art/cup.png"});
    EXPECT_EQ(JsonRecord::ToJson(looks), "{\n    \"icon\": \"art/cup.png\",\n    \"backdrop\": \"\"\n}");

    pictureLoads = 0;
    // A second owner of the same picture, so that the check after the read compares identity and
    // not just equal paths.
    std::shared_ptr<Picture> before = looks.icon;
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(R"({"icon": "art/cup.png", "backdrop": "art/sky.png"})", looks));
    EXPECT_EQ(looks.icon, before);  // same path: the held asset stays
    ASSERT_NE(looks.backdrop, nullptr);
    EXPECT_EQ(looks.backdrop->path, "art/sky.png");
    // The one load is the backdrop; the icon's unchanged path must not reach Load at all.
    EXPECT_EQ(pictureLoads, 1);
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(R"({"icon": "", "backdrop": "missing.png"})", looks));
    EXPECT_EQ(looks.icon, nullptr);
    // A path that cannot be loaded leaves the field null and does not keep the earlier picture.
    EXPECT_EQ(looks.backdrop, nullptr);
}

// ---- references ----

TEST(JsonRecordReferences, ResolveLiveObjectsByInstanceId) {
    Engine engine;
    GameObject* cup = engine.CreateGameObject("Cup");
    GameObject* hidden = engine.CreateGameObject("Hidden");
    // References must resolve to objects and components that are hidden as well; being inactive is
    // not being gone.
    hidden->SetActive(false);
    Marker* marker = hidden->AddComponent<Marker>();
    OtherMarker* other = cup->AddComponent<OtherMarker>();
    GameObject* doomed = engine.CreateGameObject("Doomed");
    // The id has to be taken before the object is destroyed, since the pointer may not be used
    // afterwards.
    int doomedId = doomed->GetInstanceID();
    engine.DestroyImmediate(doomed);

    struct Case {
        std::string text;
        GameObject* obj;
        Marker* marker;
    };
    // Ids of destroyed objects, ids never given out and ids of another type all read as empty. The
    // next to last kind of input, null, is likewise accepted for a reference. In the final case
    // obj is given a component's id and marker the id of an OtherMarker.
    const std::vector<Case> cases = {
        {fmt::format(R"({{"obj": {{"instanceID": {}}}, "marker": {{"instanceID": {}}}}})", cup->GetInstanceID(),
                     marker->GetInstanceID()),
         cup, marker},
        {fmt::format(R"({{"obj": {{"instanceID": {}}}}})", hidden->GetInstanceID()), hidden, nullptr},
        {R"({"obj": {"instanceID": 0}, "marker": null})", nullptr, nullptr},
        {fmt::format(R"({{"obj": {{"instanceID": {}}}}})", doomedId), nullptr, nullptr},
        {R"({"obj": {"instanceID": 987654321}})", nullptr, nullptr},
        // An id of the wrong kind of target reads as empty.
        {fmt::format(R"({{"obj": {{"instanceID": {}}}, "marker": {{"instanceID": {}}}}})", marker->GetInstanceID(),
                     other->GetInstanceID()),
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Item item;
        // Points the field at a live object first, so an expected null shows that the reference
        // was overwritten and not just left unset.
        item.obj = engine.CreateGameObject("previous");
        std::string error;
        ASSERT_TRUE(JsonRecord::FromJsonOverwrite(c.text, item, &error)) << c.text;
        // An id that resolves to nothing is not reported as an error, in contrast to a value of
        // the wrong form.
        EXPECT_EQ(error, "");
        EXPECT_EQ(item.obj.get(), c.obj) << c.text;
        EXPECT_EQ(item.marker.get(), c.marker) << c.text;
    }
}

TEST(JsonRecordReferences, MalformedReferenceKeepsTheField) {
    Engine engine;
    GameObject* cup = engine.CreateGameObject("Cup");
    Item item;
    item.obj = cup;
    std::string error;
    // A bare number is not a reference, so obj keeps the cup instead of being emptied, and the id
    // after it is still read.
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(R"({"obj": 5, "id": 2})", item, &error));
    EXPECT_EQ(item.obj.get(), cup);
    EXPECT_EQ(item.id, 2);
    EXPECT_NE(error.find("member \"obj\": expected a reference {\"instanceID\": N}"), std::string::npos) << error;
}

TEST(JsonRecordReferences, WithoutAnEngineReferencesReadEmpty) {
    Item item;
    // With no engine in this test there is nothing to look id 12 up in; the reference reads empty,
    // while the read succeeds and the other member is applied.
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(R"({"obj": {"instanceID": 12}, "isCollected": true})", item));
    EXPECT_EQ(item.obj.get(), nullptr);
    EXPECT_TRUE(item.isCollected);
}

}  // namespace
