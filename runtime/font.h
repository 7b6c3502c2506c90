#pragma once

#include "runtime/object.h"

namespace runtime {

// Base of the classes that a document binds its embedded fonts to.
class Font : public Object {};

}  // namespace runtime
