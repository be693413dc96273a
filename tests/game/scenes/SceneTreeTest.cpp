// SceneTreeTest: the composed scenes keep their shape. Each scene is composed as the game
// loads it and its object tree (names, sibling order, active flags, layers and the classes
// of the components in the order added, with their switches, and the operations each button
// is bound to) is reduced to a digest that
// is compared with the one recorded here. A reorganisation of the composers must leave
// every digest as it is; a change meant to alter a scene records the new digest (the
// failure prints it, with the tree, so the change can be read before it is taken).
#include <cstdint>
#include <cxxabi.h>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "game/scenes/GameSceneFixture.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace {

std::string ClassName(const eng::Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? plain.get() : raw;
}

void DumpObject(const eng::GameObject& go, int depth, std::ostringstream& out) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << go.name << (go.activeSelf() ? "" : " (off)")
        << " layer " << go.layer << " [";
    bool first = true;
    for (const eng::Component* c : go.Components()) {
        out << (first ? "" : ", ") << ClassName(*c) << (c->enabled() ? "" : " (off)");
        if (const auto* button = dynamic_cast<const eng::Button*>(c))
            for (const std::string& label : button->onClick.Labels()) out << " -> " << label;
        first = false;
    }
    out << "]\n";
    for (const eng::GameObject* child : go.transform().children()) DumpObject(*child, depth + 1, out);
}

// FNV-1a, 64 bits: small, stable across builds and platforms.
std::uint64_t Digest(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(std::uint64_t v) {
    std::ostringstream s;
    s << std::hex << v;
    return s.str();
}

class SceneTree : public GameSceneTest {
protected:
    // The tree of the scene of that build index, right after its composition.
    std::string Compose(int scene) {
        engine->Service<eng::SceneManager>().LoadScene(scene);
        std::ostringstream out;
        for (const eng::GameObject* root : engine->RootObjects()) DumpObject(*root, 0, out);
        return out.str();
    }
};

const char* const kMainDigest = "87430f29564c1720";

TEST_F(SceneTree, EveryComposedSceneKeepsItsRecordedShape) {
    struct Case {
        int scene;
        const char* what;
        const char* digest;
    };
    const Case cases[] = {
        {0, "consent", "9a681d312f3ef526"},
        {1, "main", kMainDigest},
        {2, "easy challenge", "6dc1af332914c4a4"},
        {3, "hard challenge", "dafd50647ce93654"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tree = Compose(c.scene);
        ASSERT_FALSE(tree.empty());
        EXPECT_EQ(Hex(Digest(tree)), c.digest) << tree;
    }
}

// The consent screen has the main scene composed in steps over its countdown's frames; what
// its load brings to life is the scene composed at once.
TEST_F(SceneTree, TheMainSceneComposedAheadInStepsHasTheShapeOfOneComposedAtOnce) {
    auto& scenes = engine->Service<eng::SceneManager>();
    scenes.SetAheadBudgetMs(0);  // a step a frame
    scenes.LoadScene(0);
    int framesComposing = 0;
    for (int i = 0; i < 300 && !scenes.composedAhead(1); ++i) {
        const size_t before = engine->AllObjects(true).size();
        StepFrames(1);
        if (engine->AllObjects(true).size() > before) ++framesComposing;
    }
    ASSERT_TRUE(scenes.composedAhead(1));
    EXPECT_GE(framesComposing, 5);
    const std::string tree = Compose(1);
    EXPECT_EQ(Hex(Digest(tree)), kMainDigest) << tree;
}

}  // namespace
