#pragma once

// ECMAScript's conversions and comparisons on Value. An object converts to a primitive as a plain
// object does: its text is "[object Object]".

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/services/value.h"

namespace runtime {

// ToNumber: undefined is NaN, null 0, booleans 0 and 1, strings as string_to_number reads them,
// objects NaN.
double to_number(const Value& v);

// ToInt32 and ToUint32: NaN and the infinities are 0, other numbers wrap modulo 2^32.
std::int32_t to_int32(double v);
std::uint32_t to_uint32(double v);

// ToString: "undefined", "null", "true"/"false", numbers as number_to_text writes them.
std::string to_text(const Value& v);

// The abstract relational comparison x < y: two strings compare by UTF-16 code units, anything
// else by number. nullopt is ECMAScript's undefined, the result when either side is NaN.
std::optional<bool> less_than(const Value& x, const Value& y);

// x == y: null and undefined equal each other and nothing else, numbers compare by value (NaN
// equals nothing, -0 equals 0), objects by identity, and mixed kinds by number unless both sides
// are text.
bool loose_equals(const Value& x, const Value& y);

}  // namespace runtime
