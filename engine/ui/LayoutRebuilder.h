#pragma once
// Runs the layout of an interface branch: children first (so their fitted sizes are known), then
// each object's size fitter, then its layout group placing its children. Root canvases do this
// every frame before drawing; scroll views before measuring their content. Call it directly when
// code needs the positions in the same frame.
//
// Only what changed is laid out again: rectangles, children, activity and texts mark their branch
// (Transform::MarkLayoutDirty), and the settings of groups, fitters and layout elements (plain
// fields, set at any time) are compared with what the last pass saw. A branch with no mark on it
// is left as the last pass placed it.
#include <cstdint>

namespace engine {

class Transform;

class LayoutRebuilder {
public:
    static void Rebuild(Transform* root);
};

// A component whose settings steer the layout. It reports a key of those settings; when the key
// differs from the one seen by the last pass, its object's branch is laid out again.
class LayoutSettings {
public:
    LayoutSettings();
    virtual ~LayoutSettings();
    LayoutSettings(const LayoutSettings&) = delete;
    LayoutSettings& operator=(const LayoutSettings&) = delete;

protected:
    // Mixes the settings into a key (see Mix).
    virtual uint64_t SettingsKey() const = 0;
    virtual Transform* SettingsTransform() const = 0;
    static uint64_t Mix(uint64_t key, const void* data, int bytes);
    template <class T>
    static uint64_t Mix(uint64_t key, const T& value) {
        return Mix(key, &value, static_cast<int>(sizeof(T)));
    }

private:
    friend class LayoutRebuilder;
    uint64_t seen_ = 0;
    bool seenOnce_ = false;
};

}  // namespace engine
