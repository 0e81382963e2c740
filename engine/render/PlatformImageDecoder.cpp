/*
 * Holds one replaceable decoder callable in a function-local slot; Decode forwards to it, or
 * throws std::logic_error when the slot is empty.
 */
#include "engine/render/PlatformImageDecoder.h"

#include <stdexcept>

#include "engine/core/StaticResets.h"

namespace engine {
namespace {

PlatformImageDecoder::Decoder& Slot() {
    static PlatformImageDecoder::Decoder decoder;
    return decoder;
}

// The comma expression yields true after registering, so the reset hook is added during static
// initialisation.
const bool kRegistered = (StaticResets::Add([] { Slot() = nullptr; }), true);

}  // namespace

bool PlatformImageDecoder::Installed() { return static_cast<bool>(Slot()); }

DecodedImage PlatformImageDecoder::Decode(const uint8_t* bytes, size_t size) {
    if (!Slot()) throw std::logic_error("no platform image decoder");
    return Slot()(bytes, size);
}

void PlatformImageDecoder::Set(Decoder decoder) { Slot() = std::move(decoder); }

}  // namespace engine
