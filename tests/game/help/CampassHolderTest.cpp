// CampassHolder: turning toward the target's screen point every frame, also after the camera
// pans, and hiding on every collected object and on a direct stop.
#include <gtest/gtest.h>

#include "game/help/HelpFixture.h"

namespace {

class CampassHolderTest : public HelpScene {
protected:
    void SetUp() override {
        HelpScene::SetUp();
        StepFrames(1);  // the help manager's start hides the pointer
        // The pointer sits at the middle of the screen (world units of the UI are pixels).
        campass->transform().SetPosition({camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f, 0});
    }
    void Show(eng::Vector3 target) {
        campass->gameObject()->SetActive(true);
        campass->SetTargetPostion(target);
    }
    eng::Vector3 Facing() const { return campass->transform().forward(); }
};

TEST_F(CampassHolderTest, TurnsTowardTheTargetsScreenPointAndFollowsAPan) {
    Show({4, 3, 0});
    StepFrames(1);
    eng::Vector3 f = Facing();
    EXPECT_GT(f.x, 0);  // right of and above the middle of the screen
    EXPECT_GT(f.y, 0);
    EXPECT_NEAR(f.x / f.y, 4.0f / 3.0f, 1e-3);

    camera->transform().SetPosition({10, 0, -10});  // panned past the object
    StepFrames(1);
    f = Facing();
    EXPECT_LT(f.x, 0);
    EXPECT_GT(f.y, 0);
    EXPECT_EQ(campass->target, eng::Vector3(4, 3, 0));  // the stored position stays
}

TEST_F(CampassHolderTest, AnyCollectedObjectHidesItAndItListensOnlyWhileShown) {
    Stock(1, 1, 1);
    ClickAbleObject* pointed = Hidden("Pointed", {1, 0, 0});
    ClickAbleObject* other = Hidden("Other", {9, 9, 0});
    StepFrames(1);
    help->CompassHelp();
    ASSERT_EQ(help->nearestObject.get(), pointed->gameObject());
    ASSERT_TRUE(campass->gameObject()->activeSelf());
    EXPECT_EQ(AreaUnloackManager::OnOjbectCollected.Count(), 1);

    other->CollectThis();  // not the one pointed at
    EXPECT_FALSE(campass->gameObject()->activeSelf());
    EXPECT_FALSE(campass->isReadyToLookAt);
    EXPECT_EQ(AreaUnloackManager::OnOjbectCollected.Count(), 0);

    Show({1, 0, 0});
    StepFrames(1);
    const eng::Quaternion turned = campass->transform().rotation();
    campass->StopCampass();  // a balloon pop
    EXPECT_FALSE(campass->gameObject()->activeSelf());
    campass->gameObject()->SetActive(true);  // shown again without a target: it does not turn
    campass->transform().SetRotation(eng::Quaternion::identity());
    StepFrames(1);
    EXPECT_EQ(campass->transform().rotation(), eng::Quaternion::identity());
    EXPECT_NE(turned, eng::Quaternion::identity());
}

}  // namespace
