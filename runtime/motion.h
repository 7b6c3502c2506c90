/*
 * Defines three empty classes under Object, told apart by type alone.
 */
#pragma once

#include "runtime/object.h"

namespace runtime {

class MotionBase : public Object {};
class Motion : public MotionBase {};
class AnimatorFactory : public Object {};

}  // namespace runtime
