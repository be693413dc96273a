// A scene composed ahead: its objects exist but stay lifeless while the scene on screen runs
// on, its activation brings them to life without composing again, and an activation of any
// other scene drops them unseen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace {

// Notes each lifecycle call of its object by name into the test's journal.
class Probe : public eng::Component {
public:
    static inline std::vector<std::string>* journal = nullptr;
    int setting = 0;          // set by the composition after the component is added
    int settingAtAwake = -1;  // what Awake found

protected:
    void Awake() override {
        settingAtAwake = setting;
        Note("awake");
    }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { ++updates; }
    void OnDestroy() override { Note("destroy"); }

public:
    int updates = 0;

private:
    void Note(const char* what) {
        if (journal) journal->push_back(gameObject()->name + " " + what);
    }
};

class ComposeAheadTest : public ::testing::Test {
protected:
    ComposeAheadTest() {
        eng::Log::SetStderr(false);
        Probe::journal = &journal;
        scenes().AddScene("Screen", [this](eng::Engine& e) { screen = Add(e, "Screen", nullptr); });
        // The next scene: a root with a child, and an inactive root.
        scenes().AddScene("Next", [this](eng::Engine& e) {
            ++nextComposed;
            eng::GameObject* root = e.CreateGameObject("Root");
            Add(e, "Child", root);
            rootProbe = root->AddComponent<Probe>();
            rootProbe->setting = 7;
            Add(e, "Asleep", nullptr)->gameObject()->SetActive(false);
        });
        scenes().AddScene("Other", [this](eng::Engine& e) { Add(e, "Other", nullptr); });
        // Composed in three steps; the last sets what the first one's probe reads at Awake.
        scenes().AddSceneInSteps("Stepped", [this](eng::Engine& e) {
            ++nextComposed;
            return eng::SceneManager::Steps{
                [this, &e] { first = Add(e, "First", nullptr); },
                [this, &e] { Add(e, "Second", first->gameObject()); },
                [this, &e] {
                    Add(e, "Third", nullptr);
                    first->setting = 7;
                },
            };
        });
        scenes().LoadScene(0);
    }
    ~ComposeAheadTest() override {
        Probe::journal = nullptr;
        eng::Log::SetStderr(true);
    }

    Probe* Add(eng::Engine& e, const std::string& name, eng::GameObject* parent) {
        return e.CreateGameObject(name, parent)->AddComponent<Probe>();
    }
    eng::SceneManager& scenes() { return engine.Service<eng::SceneManager>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
    // Composes scene 1 ahead and runs the frames until it is (the screen started).
    void ComposeNextAhead() {
        scenes().ComposeAhead(1);
        Frames(1);
        journal.clear();
        Frames(eng::SceneManager::kAheadDelayFrames + 1);
        ASSERT_TRUE(scenes().composedAhead(1));
    }

    std::vector<std::string> journal;  // outlives the engine, whose end destroys the probes
    eng::Engine engine;
    eng::Ref<Probe> screen;
    eng::Ref<Probe> rootProbe;
    eng::Ref<Probe> first;
    int nextComposed = 0;
};

// What a load of the stepped scene did, from the load on.
std::vector<std::string> SteppedActivation(const char* before) {
    std::vector<std::string> out{before};
    for (const char* name : {"First", "Second", "Third"})
        for (const char* what : {" awake", " enable"}) out.push_back(std::string(name) + what);
    return out;
}

TEST_F(ComposeAheadTest, AStepwiseSceneIsComposedAStepAFrameHeldAndComesAliveAsIfComposedAtOnce) {
    scenes().SetAheadBudgetMs(0);
    scenes().ComposeAhead(3);
    Frames(1);  // the screen starts
    journal.clear();
    Frames(eng::SceneManager::kAheadDelayFrames - 2);
    for (size_t step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(scenes().composedAhead(3));
        Frames(1);
        // Held objects are not found by name; the screen's probe and one a step exist.
        EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 1 + step);
    }
    EXPECT_TRUE(scenes().composedAhead(3));
    EXPECT_EQ(journal, std::vector<std::string>{});
    journal.clear();
    scenes().LoadScene(3);
    EXPECT_EQ(journal, SteppedActivation("Screen destroy"));
    EXPECT_EQ(first->settingAtAwake, 7);
    EXPECT_EQ(nextComposed, 1);
}

TEST_F(ComposeAheadTest, AnActivationBeforeTheLastStepComposesTheRestHeldThenBringsItAllToLife) {
    scenes().SetAheadBudgetMs(0);
    scenes().ComposeAhead(3);
    Frames(eng::SceneManager::kAheadDelayFrames + 1);
    ASSERT_TRUE(first);
    ASSERT_FALSE(scenes().composedAhead(3));
    journal.clear();
    scenes().LoadScene(3);
    EXPECT_EQ(journal, SteppedActivation("Screen destroy"));
    EXPECT_EQ(first->settingAtAwake, 7);  // nothing awoke before the last step
    EXPECT_EQ(nextComposed, 1);
    ASSERT_NE(engine.Find("Second"), nullptr);
    EXPECT_EQ(engine.Find("Second")->transform().parent(), first->gameObject());
}

TEST_F(ComposeAheadTest, AStepwiseSceneComposedAtActivationRunsEveryStepInThatFrame) {
    scenes().LoadScene(3);
    EXPECT_EQ(nextComposed, 1);
    ASSERT_TRUE(first);
    EXPECT_NE(engine.Find("Third"), nullptr);
    EXPECT_EQ(first->settingAtAwake, 0);  // composed live: awoken as it was added
}

TEST_F(ComposeAheadTest, HeldObjectsGetNoLifecycleCallAndAreNotFoundWhileTheScreenRunsOn) {
    ComposeNextAhead();
    EXPECT_EQ(nextComposed, 1);
    EXPECT_EQ(journal, std::vector<std::string>{});
    ASSERT_TRUE(rootProbe);
    EXPECT_FALSE(rootProbe->gameObject()->activeInHierarchy());
    EXPECT_TRUE(rootProbe->gameObject()->activeSelf());
    EXPECT_EQ(engine.Find("Root"), nullptr);
    EXPECT_EQ(engine.Find("Child"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 1u);  // the screen's only
    const int before = screen->updates;
    Frames(3);
    EXPECT_EQ(screen->updates, before + 3);
    EXPECT_EQ(rootProbe->updates, 0);
    EXPECT_EQ(scenes().GetActiveSceneBuildIndex(), 0);
}

TEST_F(ComposeAheadTest, ItsLoadBringsTheHeldObjectsToLifeWithoutComposingAgain) {
    ComposeNextAhead();
    journal.clear();
    auto op = scenes().LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone());
    Frames(1);  // asked between frames: the next is its one loading frame, at whose end it activates
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(nextComposed, 1);
    EXPECT_FALSE(screen);
    // The old scene goes first; then every live component awakes and enables in creation
    // order, seeing what the composition set after adding it; the starts follow next frame.
    const std::vector<std::string> activation{"Screen destroy", "Child awake", "Child enable", "Root awake",
                                              "Root enable"};
    EXPECT_EQ(journal, activation);
    EXPECT_EQ(rootProbe->settingAtAwake, 7);
    EXPECT_NE(engine.Find("Child"), nullptr);
    EXPECT_EQ(engine.Find("Asleep"), nullptr);  // its own flag still holds it
    Frames(1);
    std::vector<std::string> started(journal.begin() + static_cast<long>(activation.size()), journal.end());
    EXPECT_EQ(started, (std::vector<std::string>{"Child start", "Root start"}));
    EXPECT_EQ(rootProbe->updates, 1);
    // Objects made from now on belong to the new scene and are alive at once.
    EXPECT_TRUE(engine.CreateGameObject("Later")->activeInHierarchy());
}

TEST_F(ComposeAheadTest, AnotherScenesActivationDropsTheHeldSceneUnseen) {
    ComposeNextAhead();
    journal.clear();
    scenes().LoadScene(2);
    Frames(1);
    EXPECT_FALSE(rootProbe);
    EXPECT_EQ(journal, (std::vector<std::string>{"Screen destroy", "Other awake", "Other enable", "Other start"}));
    EXPECT_FALSE(scenes().composedAhead(1));
    scenes().LoadScene(1);
    Frames(1);
    EXPECT_EQ(nextComposed, 2);  // composed again, live
    EXPECT_NE(engine.Find("Root"), nullptr);
}

TEST_F(ComposeAheadTest, ALoadBeforeTheCompositionAheadComposesAtActivationAsEver) {
    scenes().ComposeAhead(1);
    scenes().LoadScene(1);
    Frames(eng::SceneManager::kAheadDelayFrames + 2);
    EXPECT_EQ(nextComposed, 1);
    EXPECT_FALSE(scenes().composedAhead(1));
    ASSERT_TRUE(rootProbe);
    EXPECT_TRUE(rootProbe->gameObject()->activeInHierarchy());
    EXPECT_EQ(rootProbe->settingAtAwake, 0);  // awoken as it was added, before the setting
}

}  // namespace
