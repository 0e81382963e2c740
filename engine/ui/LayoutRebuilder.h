#pragma once
// Runs the layout of an interface branch: children first (so their fitted sizes are known), then
// each object's size fitter, then its layout group placing its children. Root canvases do this
// every frame before drawing; scroll views before measuring their content. Call it directly when
// code needs the positions in the same frame.
namespace engine {

class Transform;

class LayoutRebuilder {
public:
    static void Rebuild(Transform* root);
};

}  // namespace engine
