#pragma once
// Turns the coloured triangles into puzzle pieces: neighbours of near-equal
// colour are joined, smallest and most alike first, until the wanted number
// of pieces is left. A join is made only when the two pieces share one
// unbroken run of edges and the result visits no vertex twice, so every
// piece stays a simple polygon without holes; piece size, outline length and
// vertex count are held in bounds so pieces stay compact, and loosened step
// by step only when the target cannot be reached otherwise.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "lowpoly/Delaunay.h"

namespace lowpoly {

struct ColourSum {
    double r = 0, g = 0, b = 0;  // sums of 0..255 channel values
    double count = 0;            // pixels counted
};

struct MergedPiece {
    std::vector<int> vertices;  // point indices, counter-clockwise
    ColourSum colour;
};

class PieceMerger {
public:
    PieceMerger(const std::vector<IPoint>& points, const std::vector<Triangle>& triangles,
                const std::vector<ColourSum>& colours);

    // Joins pieces until `target` remain (or no allowed join is left).
    void MergeTo(int target);

    // The live pieces; vertices of a piece that lie on a straight stretch of
    // its outline and belong to no other piece are dropped.
    std::vector<MergedPiece> Pieces() const;

    int count() const { return mAlive; }

private:
    struct Piece {
        std::vector<int> cycle;
        ColourSum colour;
        std::array<float, 3> lab{};
        int64_t area2 = 0;  // twice the area
        int version = 0;
        bool alive = true;
    };
    // Pieces under this share of the mean piece size count as crumbs.
    static constexpr double kCrumb = 0.12;
    struct Limits {
        double maxAreaFactor;
        double minCompactness;
        std::size_t maxVertices;
    };

    static int64_t EdgeKey(int from, int to) {
        return (static_cast<int64_t>(from) << 32) | static_cast<uint32_t>(to);
    }
    void UpdateLab(Piece& piece);
    double Cost(const Piece& a, const Piece& b) const;
    // The outline of a joined with b, or empty when the join would not be a
    // simple polygon.
    std::vector<int> JoinedCycle(int a, int b) const;
    double Compactness(const std::vector<int>& cycle, int64_t area2) const;
    std::vector<int> Neighbours(int piece) const;
    bool RunPass(int target, const Limits& limits);

    const std::vector<IPoint>& mPoints;
    std::vector<Piece> mPieces;
    std::unordered_map<int64_t, int> mEdgeOwner;  // directed edge -> piece on its left
    double mTargetArea2 = 1;
    int mAlive = 0;
};

}  // namespace lowpoly
