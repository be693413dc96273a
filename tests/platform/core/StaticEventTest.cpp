// Static events: handlers in the order added, a snapshot per raise (removing or adding
// during a raise changes only later raises), duplicates, empty raises, and listeners whose
// component is destroyed during a raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/StaticEvent.h"

using namespace eng;

namespace {

struct Keys {
    int a, b, c, d;  // distinct addresses to use as handler keys
};

TEST(StaticEventTest, HandlersRunInTheOrderAddedWithTheRaisedArguments) {
    StaticEvent<int, int> collected;
    Keys k{};
    std::vector<std::string> calls;
    collected.Add(&k.a, [&](int type, int id) { calls.push_back("a" + std::to_string(type) + ":" + std::to_string(id)); });
    collected.Add(&k.b, [&](int type, int id) { calls.push_back("b" + std::to_string(type) + ":" + std::to_string(id)); });
    collected.Raise(2, 14);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2:14", "b2:14"}));
}

TEST(StaticEventTest, RaisingAnEmptyEventDoesNothing) {
    StaticEvent<> empty;
    empty.Raise();
    EXPECT_FALSE(empty.HasHandlers());
    Keys k{};
    empty.Remove(&k.a);  // removing what was never added is harmless
    EXPECT_EQ(empty.Count(), 0);
}

TEST(StaticEventTest, AddingTwiceCallsTwiceAndRemoveTakesTheLatestOne) {
    StaticEvent<> ev;
    Keys k{};
    std::vector<std::string> calls;
    ev.Add(&k.a, [&] { calls.push_back("a1"); });
    ev.Add(&k.b, [&] { calls.push_back("b"); });
    ev.Add(&k.a, [&] { calls.push_back("a2"); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b", "a2"}));
    calls.clear();
    ev.Remove(&k.a);
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b"}));
}

TEST(StaticEventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    // Handlers a, b and c; the first call of `changer` makes `change` once.
    struct Case {
        const char* name;
        char changer;
        void (*change)(StaticEvent<>&, Keys&, std::vector<std::string>&);
        std::vector<std::string> second;  // calls of the raise after the change (the first is always a, b, c)
    };
    const Case cases[] = {
        {"a removes itself", 'a', [](StaticEvent<>& ev, Keys& k, std::vector<std::string>&) { ev.Remove(&k.a); },
         {"b", "c"}},
        {"a removes c", 'a', [](StaticEvent<>& ev, Keys& k, std::vector<std::string>&) { ev.Remove(&k.c); },
         {"a", "b"}},
        {"b removes a", 'b', [](StaticEvent<>& ev, Keys& k, std::vector<std::string>&) { ev.Remove(&k.a); },
         {"b", "c"}},
        {"a adds d", 'a',
         [](StaticEvent<>& ev, Keys& k, std::vector<std::string>& calls) {
             ev.Add(&k.d, [&calls] { calls.push_back("d"); });
         },
         {"a", "b", "c", "d"}},
        {"c clears", 'c', [](StaticEvent<>& ev, Keys&, std::vector<std::string>&) { ev.Clear(); }, {}},
    };
    for (const Case& c : cases) {
        StaticEvent<> ev;
        Keys k{};
        std::vector<std::string> calls;
        bool changed = false;
        auto handler = [&](char tag) {
            return [&, tag] {
                calls.push_back(std::string(1, tag));
                if (tag == c.changer && !changed) {
                    changed = true;
                    c.change(ev, k, calls);
                }
            };
        };
        ev.Add(&k.a, handler('a'));
        ev.Add(&k.b, handler('b'));
        ev.Add(&k.c, handler('c'));
        ev.Raise();
        EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"})) << c.name;
        calls.clear();
        ev.Raise();
        EXPECT_EQ(calls, c.second) << c.name;
    }
}

TEST(StaticEventTest, ARaiseFromInsideAHandlerSeesTheListAsItIsThen) {
    StaticEvent<int> ev;
    Keys k{};
    std::vector<std::string> calls;
    ev.Add(&k.a, [&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth == 0) {
            ev.Remove(&k.b);
            ev.Raise(1);
        }
    });
    ev.Add(&k.b, [&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    ev.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b0"}));
}

StaticEvent<> hideAll;            // stands for an event a game class declares
std::vector<std::string> heard;   // what the listeners did

// Listens while enabled, like the game's components do.
class Listener : public Component {
public:
    std::string tag;
    GameObject* victim = nullptr;  // destroyed at once by this listener's handler

protected:
    void OnEnable() override {
        hideAll.Add(this, [this] {
            heard.push_back(tag);
            if (victim) engine().DestroyImmediate(victim);
        });
    }
    void OnDisable() override { hideAll.Remove(this); }
};

TEST(StaticEventTest, AListenerDestroyedDuringARaiseIsNotCalledAfterwards) {
    heard.clear();
    {
        Engine engine;
        GameObject* first = engine.CreateGameObject("first");
        GameObject* second = engine.CreateGameObject("second");
        GameObject* third = engine.CreateGameObject("third");
        auto* a = first->AddComponent<Listener>();
        a->tag = "first";
        second->AddComponent<Listener>()->tag = "second";
        third->AddComponent<Listener>()->tag = "third";
        a->victim = second;
        // "second" was in the snapshot but is gone before its turn; "third" is unaffected.
        hideAll.Raise();
        EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
        EXPECT_EQ(hideAll.Count(), 2);

        // A listener only disabled during the raise still gets this raise.
        heard.clear();
        a->victim = nullptr;
        hideAll.Add(&heard, [&] { third->SetActive(false); });
        hideAll.Raise();
        EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
        hideAll.Remove(&heard);
    }
    EXPECT_EQ(hideAll.Count(), 0);  // the engine's teardown disabled every listener
}

}  // namespace
