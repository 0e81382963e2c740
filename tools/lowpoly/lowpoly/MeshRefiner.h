#pragma once
// Improves a triangulation whose points came from a spacing that changes
// quickly (a hard edge next to a flat area, or the frame next to an edge):
// each too-thin triangle gets its circumcentre added as a new point, or a
// point on the frame when the circumcentre falls outside or close to it,
// and the points are triangulated again. A few rounds of this (Chew's
// refinement) leave almost no thin triangles.
#include <memory>
#include <vector>

#include "lowpoly/Delaunay.h"

namespace lowpoly {

class MeshRefiner {
public:
    // Smallest angle of the triangle, in degrees.
    static double MinAngle(const IPoint& a, const IPoint& b, const IPoint& c);

    // Triangulates `points` and refines up to `rounds` times, stopping when no
    // triangle has an angle below `minAngleDegrees`.
    static std::unique_ptr<Delaunay> Triangulate(int width, int height, std::vector<IPoint> points,
                                                 double minAngleDegrees = 20.0, int rounds = 4);
};

}  // namespace lowpoly
