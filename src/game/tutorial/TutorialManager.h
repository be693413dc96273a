// TutorialManager: the intro of every play scene and the first-game tutorial. The intro shows
// the start-up clouds, ignores touches, zooms the camera in once the clouds are done and
// shows the tap-to-play screen after two seconds. The tap-to-play control either sends the
// camera to the normal play view or, on the player's first game outside challenges, to the
// tutorial spot with the first dialog; the first collected object then shows the second
// dialog and stores that the tutorial is done.
//
// Scene set-up: pinchCamera, camera, zoomFOV, tutorialPos, tutorialFOV, DefaultPos,
// defaultFOV, toturailDaillog1, toturailDaillog2, startupClouds, tapToPlayScreen.
// Bound in the scene: ReadyForTutorial and HideScreen (the tap-to-play control), ReadForGame,
// ShowScreen. Called from code: startCameraAnimate (HideGameObject), EndTutorial (tap input).
//
// Decisions:
// - "The zoom value" of the camera's pinch-zoom controller is its target zoom, approached
//   smoothly; the controller on the camera's object is used, else pinchCamera.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/Camera.h"

class TutorialManager : public eng::Component {
public:
    static constexpr float TapToPlayDelay = 2;  // game seconds before the tap-to-play screen
    static constexpr float IntroZoomTime = 3;   // seconds of the intro zoom
    static constexpr float CameraMoveTime = 1;  // seconds of a camera move

    eng::Ref<eng::PinchZoomCamera> pinchCamera;  // pinch and drag control of the play camera
    eng::Ref<eng::Camera> camera;                // the play camera
    float zoomFOV = 0;                           // camera size at the end of the intro zoom
    eng::Vector3 tutorialPos;                    // camera position for the tutorial
    float tutorialFOV = 6.38f;                   // zoom during the tutorial
    eng::Vector3 DefaultPos;                     // camera position for normal play
    float defaultFOV = 10;                       // size at the intro zoom's start, zoom for normal play
    eng::Ref<eng::GameObject> toturailDaillog1;  // first tutorial dialog
    eng::Ref<eng::GameObject> toturailDaillog2;  // second tutorial dialog
    eng::Ref<eng::GameObject> startupClouds;     // the start-up clouds
    eng::Ref<eng::GameObject> tapToPlayScreen;   // the tap-to-play screen

    // Zooms the camera from defaultFOV to zoomFOV with the pinch control off.
    void startCameraAnimate();
    // End of the intro zoom.
    void EnablePinchScrip();
    // The tap-to-play control: normal play view, or the tutorial's first step.
    void ReadyForTutorial();
    // Lets taps count again.
    void ReadForGame();
    void ShowScreen();  // shows the tap-to-play screen
    void HideScreen();  // hides it
    // The first find of the tutorial: second dialog, tutorial stored as done, ad timer on.
    void EndTutorial();

protected:
    void Start() override;

private:
    eng::Routine Intro();
    eng::PinchZoomCamera* CameraPinch() const;  // the controller whose zoom the player changes
};
