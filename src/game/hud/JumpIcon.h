// JumpIcon: the copy of a kind's picture that flies from the tap point to the kind's strip
// entry after a find; the entry pulses when it lands and the collect sound plays. It sits on a
// child of the entry, its picture on an object below it, and rests at endPos.
//
// Template data: parentGameObject, icon, endPos. Set by the level build: scrollViewID.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

class JumpIcon : public eng::Component {
public:
    eng::Ref<eng::GameObject> parentGameObject;  // the strip entry; pulses on first show and on landing
    eng::Ref<eng::Image> icon;                   // the flying picture; hidden while resting
    int scrollViewID = 0;                        // kind index of the entry
    eng::Vector3 endPos;                         // resting position, parent space
    inline static eng::StaticEvent<int, eng::Vector3> OnIconJump;  // (id, postion) after a collecting tap (OnJump)

    static constexpr float JumpDelay = 0.3f;      // seconds of game time before the flight
    static constexpr float JumpPower = 500;       // height of the flight's arc
    static constexpr float JumpDuration = 0.7f;   // seconds of the flight

    void DoJump(int id, eng::Vector3 startPos);       // starts JumpwithDelay and returns
    eng::Routine JumpwithDelay(int id, eng::Vector3 pos);
    void ShowIcon();
    void HideIcon();  // hides the picture, pulses the entry, plays the collect sound

    void VisitFields(eng::FieldVisitor& v) override;
    const char* TypeName() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Pulse();

    eng::Tween flight_;       // the running flight, if any
    double flightEnds_ = 0;   // game time at which it lands
};
