// The grid's corners and edges as flat tables by index, for the searches that run over the whole board on
// every ownership and reach pass: the edges leaving corner i and the corners across them, in ConnectedEdges
// order, stand at Offsets[i] to Offsets[i + 1] - 1.
#pragma once

#include <cstdint>
#include <vector>

#include "board/AreaManager.h"

namespace Tremvoll::Kestrune::Logic {

struct CornerGraph {
    std::vector<std::int32_t> Offsets;
    std::vector<std::int32_t> Across;
    std::vector<std::int32_t> Edges;

    // Rebuilds the tables unless they were built for this grid's size; the layout depends on nothing else.
    void BuildFor(const MapGrid& grid) {
        if (columns_ == grid.Columns() && rows_ == grid.Rows() && Offsets.size() == grid.Corners().size() + 1)
            return;
        Offsets.assign(1, 0);
        Across.clear();
        Edges.clear();
        for (const MapCorner* corner : grid.Corners()) {
            for (const auto& [direction, edge] : corner->ConnectedEdges()) {
                Across.push_back(edge->GetOppositeCorner(*corner).Index);
                Edges.push_back(edge->Index);
            }
            Offsets.push_back(static_cast<std::int32_t>(Across.size()));
        }
        columns_ = grid.Columns();
        rows_ = grid.Rows();
    }

  private:
    std::int32_t columns_ = -1;
    std::int32_t rows_ = -1;
};

}  // namespace Tremvoll::Kestrune::Logic
