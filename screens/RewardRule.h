#pragma once
// The one rule for every reward the game offers for a rewarded video (a locked picture or day, five
// more hints): with a video ready the video is shown and its end grants the reward. Where no ad
// network can run on this platform (the desktop build), or with the developer switch IS_DEBUG, the
// reward is granted at once, with a log line saying why, so nothing stays locked for want of a
// video that can never load. Otherwise (a phone with no video loaded) the player is told that no
// video is available.
#include <functional>
#include <string>

namespace RewardRule {

enum class Way { ShowVideo, GrantNoAdNetwork, GrantDebug, Unavailable };

Way Decide(bool videoReady, bool adNetworksCanRun, bool isDebug);

// Decides with the SDK's state and does it: `grant` runs after the video or at once, `unavailable`
// when neither. `what` names the reward in the log line.
Way Earn(const std::string& what, bool isDebug, std::function<void()> grant, std::function<void()> unavailable);

}  // namespace RewardRule
