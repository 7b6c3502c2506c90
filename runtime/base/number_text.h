#pragma once

// Conversions between numbers and text by ECMAScript's rules.

#include <string>
#include <string_view>

namespace runtime {

// Number::toString in radix 10: the shortest digits that read back as the same double, laid out
// in decimal form for magnitudes in [1e-6, 1e21) and in exponent form ("1.5e-7", "1e+21")
// otherwise. Both zeros give "0".
std::string number_to_text(double x);

// StringToNumber: surrounding white space and line terminators are ignored; empty text is 0;
// "0x"/"0o"/"0b" literals (unsigned), "Infinity" and decimal literals with an optional sign and
// exponent are read with correct rounding; anything else is NaN.
double string_to_number(std::string_view text);

}  // namespace runtime
