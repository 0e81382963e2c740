/*
 * Holds one process-wide factory and makes ad clients through it by network name. Without a
 * factory Create returns null, so callers check the result.
 */
#include "engine/platform/services/AdNetworkClient.h"

namespace engine {
namespace {
// Built on first use, so a factory can be installed during static initialisation too.
AdNetworkClient::Factory& Slot() {
    static AdNetworkClient::Factory factory;
    return factory;
}
}  // namespace

std::unique_ptr<AdNetworkClient> AdNetworkClient::Create(const std::string& network) {
    auto& factory = Slot();
    return factory ? factory(network) : nullptr;
}

void AdNetworkClient::SetFactory(Factory factory) { Slot() = std::move(factory); }
bool AdNetworkClient::hasFactory() { return static_cast<bool>(Slot()); }

const char* AdNetworkClient::KindName(Kind kind) {
    switch (kind) {
        case Kind::Banner: return "banner";
        case Kind::Interstitial: return "interstitial";
        case Kind::Rewarded: return "rewarded";
    }
    return "";
}

}  // namespace engine
