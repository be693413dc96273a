// Engine components in templates: sprite renderers, box colliders and UI pieces keep their
// stored fields through save and load, sprites are stored as content paths and come back
// shared, and template fields are stored as the content path they were loaded from.
#include <gtest/gtest.h>

#include <string>

#include "TemplateComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace eng;

namespace {

// Holds a template by content path, as level components hold their building blocks.
class TemplateHolder : public Component {
public:
    std::shared_ptr<Template> piece;
    // Storing and filling both run through this visit, so the name given here is the member name
    // in the JSON.
    void VisitFields(FieldVisitor& v) override { v.Field("piece", piece); }
    // Lets the class be registered without passing a name.
    const char* TypeName() const override { return "TemplateHolder"; }
};

class StoredComponents : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come before a template is parsed, since a component type the
        // registry does not know makes the parse fail.
        ComponentRegistry::Register<TemplateHolder>();
        templatetest::RegisterTestComponents();  // the templates it holds are made of them
        // Content paths such as "levels/fixture/cup.png" are looked up from this folder.
        engine.Service<Assets>().SetContentDir(HO_TEST_FIXTURES);
    }
    Engine engine;
};

TEST_F(StoredComponents, KeepTheirFieldsAndShareSprites) {
    auto cup = engine.Service<Assets>().LoadSprite("levels/fixture/cup.png");
    ASSERT_NE(cup, nullptr);
    GameObject* root = engine.CreateGameObject("Root");
    // Two renderers get the same sprite, so the copy can show whether they still share one.
    for (const char* name : {"A", "B"}) {
        GameObject* go = engine.CreateGameObject(name, root);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = cup;
        r->color = Color(1, 0, 0, 0.5f);
        r->sortingOrder = 3;
        r->flipX = true;
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {0.16f, 0.32f};
        box->offset = {1, 2};
    }
    GameObject* ui = engine.CreateGameObject("Ui", root);
    auto* rect = ui->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->sizeDelta = {20, 30};
    auto* image = ui->AddComponent<Image>();
    image->sprite = cup;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillAmount = 0.25f;
    auto* text = ui->AddComponent<Text>();
    text->text = "Cup";
    text->fontSize = 18;
    text->alignment = TextAnchor::UpperLeft;

    std::string error;
    // Going through the JSON text means the copy can hold nothing but what was really written; a
    // pointer kept in the capture would not get through.
    auto saved = Template::Parse(Template::Capture(root)->ToJson(), "saved", &error);
    ASSERT_NE(saved, nullptr) << error;
    EXPECT_NE(saved->ToJson().find("\"sprite\": \"levels/fixture/cup.png\""), std::string::npos);

    GameObject* copy = saved->Instantiate(engine);
    // Children keep the order they were created in: 0 is A, 1 is B and 2 is Ui.
    auto* a = copy->transform().GetChild(0)->GetComponent<SpriteRenderer>();
    auto* b = copy->transform().GetChild(1)->GetComponent<SpriteRenderer>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->sprite, b->sprite);  // one sprite for every field naming the file
    // Loading by path gives back the very sprite that cup still holds, not a second one with the
    // same picture.
    EXPECT_EQ(a->sprite, cup);
    EXPECT_FLOAT_EQ(a->color.a, 0.5f);
    EXPECT_EQ(a->sortingOrder, 3);
    EXPECT_TRUE(a->flipX);
    auto* box = a->gameObject()->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size.y, 0.32f);
    EXPECT_FLOAT_EQ(box->offset.x, 1);
    GameObject* uiCopy = copy->transform().GetChild(2);
    // The stored anchors and size come back as they were set: a right anchor of 1 and a height of
    // 30.
    EXPECT_FLOAT_EQ(uiCopy->GetComponent<RectTransform>()->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(uiCopy->GetComponent<RectTransform>()->sizeDelta.y, 30);
    EXPECT_EQ(uiCopy->GetComponent<Image>()->fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(uiCopy->GetComponent<Image>()->sprite, cup);
    EXPECT_EQ(uiCopy->GetComponent<Text>()->text, "Cup");
    EXPECT_EQ(uiCopy->GetComponent<Text>()->alignment, TextAnchor::UpperLeft);
}

TEST_F(StoredComponents, TemplateFieldsAreContentPaths) {
    // The field holds just a path; filling it in loads the template that the path names.
    std::string text = R"({"name": "Holder", "components": [{"type": "TemplateHolder",
        "fields": {"piece": "templates/level.json"}}]})";
    std::string error;
    auto holder = Template::Parse(text, "holder", &error);
    ASSERT_NE(holder, nullptr) << error;
    GameObject* go = holder->Instantiate(engine);
    auto* h = go->GetComponent<TemplateHolder>();
    ASSERT_NE(h->piece, nullptr);
    // The loaded template remembers the path it was asked for, and this is what a capture writes
    // back.
    EXPECT_EQ(h->piece->source(), "templates/level.json");
    // The capture must name the file again and not write the contents of the piece into the
    // holder.
    EXPECT_NE(Template::Capture(go)->ToJson().find("\"piece\": \"templates/level.json\""), std::string::npos);
}

}  // namespace
