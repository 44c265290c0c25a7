/*
 * Gives each technology a column by its longest chain of prerequisites, then orders the columns so
 * that linked technologies stand at similar heights. LayOutTree fills the columns, numbers their
 * rows and sweeps to and fro, sorting by the mean height of the linked technologies. The steps
 * share the places map, which is renewed after each sort so that the next column sees the new
 * rows. CountCrossings measures a finished layout.
 */
#include "screens/research/ResearchTreeLayout.h"

#include <algorithm>
#include <functional>

namespace Tremvoll::Kestrune::UI::InGame::Research {

using Logic::Research::TechnologyId;

namespace {

// If B needs A and C needs both A and B, C gets 2, not 1. Known depths are kept, so a shared
// prerequisite is worked out once. Prerequisites must not form a circle, or the recursion would
// not end.
int Depth(const Technology& technology, std::map<TechnologyId, int>& known) {
    if (const auto found = known.find(technology.Id); found != known.end()) return found->second;
    int depth = 0;
    for (const Technology* prerequisite : technology.DependendOn)
        depth = std::max(depth, 1 + Depth(*prerequisite, known));
    known[technology.Id] = depth;
    return depth;
}

// A row's place between 0 and 1, so columns of different heights compare.
double Position(const std::map<TechnologyId, TreePlace>& places, TechnologyId id) {
    const TreePlace& place = places.at(id);
    // Uses the middle of the row: the only row of a column gives 0.5, row 1 of 4 gives 0.375.
    return (place.Row + 0.5) / place.RowsInColumn;
}

}  // namespace

// The list must also hold the prerequisites of its members, because Position throws for one
// without a place.
std::map<TechnologyId, TreePlace> LayOutTree(const std::vector<const Technology*>& technologies) {
    std::map<TechnologyId, int> depths;
    std::vector<std::vector<const Technology*>> columns;
    for (const Technology* technology : technologies) {
        const int depth = Depth(*technology, depths);
        if (static_cast<int>(columns.size()) <= depth) columns.resize(depth + 1);
        columns[depth].push_back(technology);
    }
    std::map<TechnologyId, TreePlace> places;
    auto settle = [&](std::size_t c) {
        for (std::size_t r = 0; r < columns[c].size(); ++r)
            places[columns[c][r]->Id] = {static_cast<int>(c), static_cast<int>(r), static_cast<int>(columns[c].size())};
    };
    for (std::size_t c = 0; c < columns.size(); ++c) settle(c);

    // Dependents of each technology, for the sweeps back towards the roots.
    std::map<TechnologyId, std::vector<TechnologyId>> dependents;
    for (const Technology* technology : technologies)
        for (const Technology* prerequisite : technology->DependendOn)
            dependents[prerequisite->Id].push_back(technology->Id);

    // The keys are worked out before the sort, from the places as they stand: links at 0.25 and
    // 0.75 give 0.5. A technology without links keeps its own height as key, and equal keys keep
    // their order.
    auto sortColumn = [&](std::size_t c, const std::function<std::vector<TechnologyId>(const Technology&)>& links) {
        std::map<TechnologyId, double> key;
        for (const Technology* technology : columns[c]) {
            const std::vector<TechnologyId> linked = links(*technology);
            double sum = 0;
            for (TechnologyId id : linked) sum += Position(places, id);
            key[technology->Id] = linked.empty() ? Position(places, technology->Id) : sum / linked.size();
        }
        std::stable_sort(columns[c].begin(), columns[c].end(),
                         [&](const Technology* a, const Technology* b) { return key[a->Id] < key[b->Id]; });
        settle(c);
    };
    auto prerequisites = [](const Technology& t) {
        std::vector<TechnologyId> ids;
        for (const Technology* p : t.DependendOn) ids.push_back(p->Id);
        return ids;
    };
    auto following = [&](const Technology& t) { return dependents[t.Id]; };
    for (int sweep = 0; sweep < 6; ++sweep) {
        for (std::size_t c = 1; c < columns.size(); ++c) sortColumn(c, prerequisites);
        for (std::size_t c = columns.size() - 1; c-- > 0;) sortColumn(c, following);
    }
    // The last pass runs away from the roots, so the final order follows the prerequisites.
    for (std::size_t c = 1; c < columns.size(); ++c) sortColumn(c, prerequisites);
    return places;
}

int CountCrossings(const std::vector<const Technology*>& technologies,
                   const std::map<TechnologyId, TreePlace>& places) {
    struct Line {
        int fromColumn;
        double from, to;
        int toColumn;
    };
    std::vector<Line> lines;
    for (const Technology* technology : technologies)
        for (const Technology* prerequisite : technology->DependendOn)
            lines.push_back({places.at(prerequisite->Id).Column, Position(places, prerequisite->Id),
                             Position(places, technology->Id), places.at(technology->Id).Column});
    int crossings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Line& a = lines[i];
            const Line& b = lines[j];
            // Only lines between the same two columns are compared; one that skips a column is not
            // set against a shorter one.
            if (a.fromColumn != b.fromColumn || a.toColumn != b.toColumn) continue;
            // A negative product means the order flips: 0.25 to 0.75 against 0.75 to 0.25 gives
            // -0.5 × 0.5. Lines sharing an end give 0 and do not count.
            if ((a.from - b.from) * (a.to - b.to) < 0) ++crossings;
        }
    return crossings;
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Research
