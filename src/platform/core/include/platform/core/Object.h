// Base of everything the engine owns (scene objects and components): a name, a
// process-unique instance id and a liveness token that handles (Ref) watch, so a
// reference to a destroyed object reads as empty instead of dangling.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    std::shared_ptr<const bool> LifeToken() const { return alive_; }
    bool IsAlive() const { return *alive_; }

protected:
    void MarkDead() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;  // false once destroyed; shared with every Ref
    int instanceId_;               // unique in the process, never reused
};

}  // namespace eng
