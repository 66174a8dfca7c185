// The seam's texts are UTF-8; the Windows API takes UTF-16.
#pragma once

#include <string>

std::wstring utf8_to_wide(const std::string& text);
