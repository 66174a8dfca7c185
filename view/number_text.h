// A number as text: fifteen significant digits in the shorter of the fixed
// and the exponent forms, trailing zeros dropped, exactly as printf's
// "%.15g" writes it; written out here so that the program carries no printf.
#pragma once

#include <string>

std::string number_text(double value);
