#pragma once
// Writes the last drawn frame (the screen buffer) as a PNG file.
#include <string>

namespace engine {

// False, with a line in the log, when there is no context, nothing has been drawn yet, or the
// file cannot be written.
bool SaveScreenshot(const std::string& path);

}  // namespace engine
