/*
 * Looks up a device identifier by exact match; an empty list gives false.
 */
#include "screens/ScreenContext.h"

#include <algorithm>

bool DeveloperSettings::IsWhiteList(const std::string& id) const {
    return std::find(whiteList.begin(), whiteList.end(), id) != whiteList.end();
}
