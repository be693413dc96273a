// Component: behaviour attached to a GameObject. The Engine calls its lifecycle hooks in
// one documented order: Awake (first activation), OnEnable, Start (once, before its first
// Update, ordered by StartPriority then creation), Update, LateUpdate, OnDisable, OnDestroy.
// Timed routines and delayed calls started here stop when the object is disabled or destroyed.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Engine;
class FieldVisitor;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lower runs first among the components due to start in the same frame.
    virtual int StartPriority() const { return 0; }

    // Stored fields, in declaration order, for templates (see FieldVisitor); none by default.
    virtual void VisitFields(FieldVisitor&) {}
    // The stored name of the class (see ComponentRegistry::Register<T>()); "" by default.
    virtual const char* TypeName() const { return ""; }

    // Starts a timed routine owned by this component; it runs at once up to its first wait.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    // Calls fn after delay seconds of game time (a delayed call); dropped if this component is destroyed.
    void Invoke(std::function<void()> fn, float delay);
    void CancelInvoke();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application was sent to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;  // owner, set on AddComponent
    bool enabled_ = true;               // the component's own switch
    bool awoken_ = false;               // Awake has run
    bool enableDelivered_ = false;      // OnEnable ran and OnDisable has not since
    bool started_ = false;              // Start has run
    bool startQueued_ = false;          // waiting in the engine's start queue
    bool destroyed_ = false;            // Destroy was called
    long long creationSeq_ = 0;         // creation order, for stable ordering
    size_t updateSlot_ = 0;             // index in the engine's update list
};

}  // namespace eng
