/*
 * Gives a new object the next id and a shared alive flag that can still be read after its
 * destruction.
 */
#include "platform/core/Object.h"

namespace eng {
namespace {
int nextInstanceId = 1;
}

Object::Object() : alive_(std::make_shared<bool>(true)), instanceId_(nextInstanceId++) {}

Object::~Object() { *alive_ = false; }

}  // namespace eng
