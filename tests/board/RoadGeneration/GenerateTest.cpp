#include "board/RoadGeneration/Generate.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

#include "board/Grid.h"

namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration {
namespace {

struct TestTile : GridTile<TestTile> {};

using Corner = GridCorner<TestTile>;
using Edge = GridEdge<TestTile>;
using S = GridCornerState;
using E = GridEdgeState;

// A hand-made corner graph: corners by number, edges joining two of them (the first is the west end).
class CornerGraph {
  public:
    int Add(S state = S::Empty) {
        corners_.emplace_back().State = state;
        list_.push_back(&corners_.back());
        return static_cast<int>(list_.size()) - 1;
    }
    int Join(int west, int east, float variation = 1.0f) {
        Edge& edge = edges_.emplace_back();
        edge.SetWestCorner(list_[west]);
        edge.SetEastCorner(list_[east]);
        edge.RoadGenCostVariation = variation;
        Connect(*list_[west], edge);
        Connect(*list_[east], edge);
        edgeList_.push_back(&edge);
        return static_cast<int>(edgeList_.size()) - 1;
    }
    // Corners 0 .. count-1 joined in a line.
    static CornerGraph Chain(std::initializer_list<S> states) {
        CornerGraph graph;
        for (S state : states) graph.Add(state);
        for (int i = 1; i < static_cast<int>(states.size()); ++i) graph.Join(i - 1, i);
        return graph;
    }

    void Run(bool improved = false, Generate::PassableFunc<TestTile> passable = {}) {
        if (!passable) passable = [](const Edge&) { return true; };
        Generate::GeneratePaths3<TestTile>(edgeList_, list_, passable, improved);
    }

    Corner& C(int i) { return *list_[i]; }
    Edge& Ed(int i) { return *edgeList_[i]; }
    std::vector<E> EdgeStates() const {
        std::vector<E> states;
        for (const Edge* edge : edgeList_) states.push_back(edge->State);
        return states;
    }
    std::vector<double> Costs() const {
        std::vector<double> costs;
        for (const Corner* corner : list_) costs.push_back(corner->Cost);
        return costs;
    }
    std::vector<Edge*>& EdgeList() { return edgeList_; }

  private:
    static void Connect(Corner& corner, Edge& edge) {
        corner.AddConnectedEdge(static_cast<GridCornerDirection>(corner.ConnectedEdges().size()), &edge);
    }

    std::deque<Corner> corners_;
    std::deque<Edge> edges_;
    std::vector<Corner*> list_;
    std::vector<Edge*> edgeList_;
};

// Two primary corners 0 and 5, joined by a northern way 0-1-2-5 and a slightly dearer southern way 0-3-4-5.
CornerGraph TwoWays() {
    CornerGraph graph;
    for (S state : {S::Primary, S::Empty, S::Empty, S::Empty, S::Empty, S::Primary}) graph.Add(state);
    graph.Join(0, 1);
    graph.Join(1, 2);
    graph.Join(2, 5);
    graph.Join(0, 3, 1.01f);
    graph.Join(3, 4, 1.01f);
    graph.Join(4, 5, 1.01f);
    return graph;
}

TEST(Generate, AreaWithoutBuildingsLaysNothingAndCostsNothing) {
    CornerGraph graph = CornerGraph::Chain({S::Empty, S::Empty, S::Empty, S::Empty});
    graph.Ed(1).State = E::Primary;  // left over from an earlier generation
    graph.C(2).Cost = 7.0;
    graph.Run();
    EXPECT_EQ(graph.EdgeStates(), std::vector<E>(3, E::Empty));
    EXPECT_EQ(graph.Costs(), std::vector<double>(4, 0.0));
}

TEST(Generate, OnePrimaryCornerLaysNoRoadAndCostsGrowBySteps) {
    CornerGraph graph = CornerGraph::Chain({S::Empty, S::Primary, S::Empty, S::Empty, S::Empty});
    graph.Run();
    EXPECT_EQ(graph.EdgeStates(), std::vector<E>(4, E::Empty));
    EXPECT_EQ(graph.Costs(), (std::vector<double>{0.75, 0.0, 0.75, 1.5, 2.25}));
}

TEST(Generate, TwoPrimaryCornersAreJoinedByTheCheaperWayOnly) {
    for (const bool improved : {false, true}) {
        CornerGraph graph = TwoWays();
        graph.Run(improved);
        const double g = improved ? 0.5 : 0.75;
        EXPECT_EQ(graph.EdgeStates(),
                  (std::vector<E>{E::Primary, E::Primary, E::Primary, E::Empty, E::Empty, E::Empty}))
            << "improved " << improved;
        EXPECT_EQ(graph.C(0).Cost, 0.0);
        EXPECT_EQ(graph.C(5).Cost, 0.0);
        EXPECT_EQ(graph.C(1).Cost, g) << "a road corner next to a primary costs one road step";
        EXPECT_EQ(graph.C(2).Cost, g);
        EXPECT_EQ(graph.C(3).Cost, 0.75) << "off the road every step costs 0.75";
        EXPECT_EQ(graph.C(4).Cost, 0.75);
    }
}

TEST(Generate, EqualWaysAreDecidedByTheOrderOfFirstEntry) {
    // Both ways cost the same: the way grown from the corner queued first wins, on every run.
    CornerGraph graph;
    for (S state : {S::Primary, S::Empty, S::Empty, S::Primary}) graph.Add(state);
    graph.Join(0, 1);
    graph.Join(0, 2);
    graph.Join(1, 3);
    graph.Join(2, 3);
    graph.Run();
    EXPECT_EQ(graph.EdgeStates(), (std::vector<E>{E::Primary, E::Empty, E::Primary, E::Empty}));
}

TEST(Generate, ImprovedRoadsChangeCostsOnly) {
    CornerGraph plain;
    CornerGraph improved;
    for (CornerGraph* graph : {&plain, &improved}) {
        for (S state : {S::Primary, S::Empty, S::Empty, S::Secondary, S::Empty, S::Tertiary, S::Empty})
            graph->Add(state);
        graph->Join(0, 1);
        graph->Join(1, 2, 0.97f);
        graph->Join(2, 3);
        graph->Join(3, 4, 1.02f);
        graph->Join(4, 5);
        graph->Join(1, 6);
        graph->Join(6, 5, 1.04f);
    }
    plain.Run(false);
    improved.Run(true);
    EXPECT_EQ(plain.EdgeStates(), improved.EdgeStates());
    EXPECT_NE(plain.Costs(), improved.Costs());
    EXPECT_EQ(improved.C(1).Cost, 0.5);
    EXPECT_EQ(improved.C(2).Cost, 0.5) << "nearest of the two network corners, one road step";
}

TEST(Generate, TertiaryChainGetsOneSecondaryEdgeEach) {
    CornerGraph graph = CornerGraph::Chain({S::Primary, S::Tertiary, S::Tertiary});
    graph.Run();
    EXPECT_EQ(graph.EdgeStates(), (std::vector<E>{E::Secondary, E::Secondary}));
    EXPECT_EQ(graph.Costs(), (std::vector<double>{0.0, 0.75, 1.5}));
}

TEST(Generate, TertiaryJoinsTheNetworkWithoutTouchingItsPrimaryRoads) {
    // 0 and 2 are primaries joined through 1; the tertiary 3 hangs off 1.
    CornerGraph graph = CornerGraph::Chain({S::Primary, S::Empty, S::Primary});
    const int tertiary = graph.Add(S::Tertiary);
    graph.Join(1, tertiary);
    graph.Run();
    EXPECT_EQ(graph.EdgeStates(), (std::vector<E>{E::Primary, E::Primary, E::Secondary}));
    EXPECT_EQ(graph.C(1).Cost, 0.75);
    EXPECT_EQ(graph.C(tertiary).Cost, 1.5);
}

TEST(Generate, LaterTertiaryReusesTheWayOfAnEarlierOne) {
    // The tertiary 2 is reached first, over 0-1-2. The tertiary 3 lies beyond it, and its own way 0-4-5-3 is
    // cheaper in open land; but the way to 2 has become cheaper to follow, so 3 joins that way.
    CornerGraph graph;
    for (S state : {S::Primary, S::Empty, S::Tertiary, S::Tertiary, S::Empty, S::Empty}) graph.Add(state);
    graph.Join(0, 1);
    graph.Join(1, 2);
    graph.Join(2, 3);
    graph.Join(0, 4, 0.9f);
    graph.Join(4, 5, 0.9f);
    graph.Join(5, 3, 0.9f);
    graph.Run();
    EXPECT_EQ(graph.EdgeStates(),
              (std::vector<E>{E::Secondary, E::Secondary, E::Secondary, E::Empty, E::Empty, E::Empty}));
    EXPECT_EQ(graph.Costs(), (std::vector<double>{0.0, 0.75, 1.5, 2.25, 0.75, 1.5}));
}

TEST(Generate, RefusedEdgeNeverCarriesARoad) {
    CornerGraph graph = TwoWays();
    graph.Run(false, [&](const Edge& edge) { return &edge != &graph.Ed(1); });
    EXPECT_EQ(graph.EdgeStates(),
              (std::vector<E>{E::Empty, E::Empty, E::Empty, E::Primary, E::Primary, E::Primary}));
    EXPECT_EQ(graph.C(1).Cost, 0.75);
    EXPECT_EQ(graph.C(2).Cost, 0.75);
}

TEST(Generate, CostsFollowPrimaryRoadsWithoutAskingPassability) {
    // The edge 0-1 lies outside the edges handed over and still carries a primary road; the cost pass along
    // the network follows it although the passability test refuses it.
    CornerGraph graph = CornerGraph::Chain({S::Primary, S::Empty});
    Edge& outside = graph.Ed(0);
    outside.State = E::Primary;
    graph.EdgeList().clear();
    graph.Run(false, [&](const Edge& edge) { return &edge != &outside; });
    EXPECT_EQ(outside.State, E::Primary);
    EXPECT_EQ(graph.C(1).Cost, 0.75);
}

TEST(Generate, BrokenGraphIsLoggedAndKeepsWhatWasLaid) {
    CornerGraph graph = CornerGraph::Chain({S::Primary, S::Empty});
    // An edge that names the corner at one end only: walking it fails.
    Edge broken;
    broken.SetWestCorner(&graph.C(1));
    graph.C(1).AddConnectedEdge(GridCornerDirection::West, &broken);
    EXPECT_NO_THROW(graph.Run());
    EXPECT_EQ(graph.C(1).Cost, 0.0) << "the cost pass did not run";
}

TEST(Generate, MissingCornerOrEdgeChangesNothing) {
    CornerGraph graph = TwoWays();
    graph.Run();
    const std::vector<E> laid = graph.EdgeStates();
    std::vector<Corner*> corners{&graph.C(0), nullptr};
    EXPECT_NO_THROW(Generate::GeneratePaths3<TestTile>(
        graph.EdgeList(), corners, [](const Edge&) { return true; }, false));
    std::vector<Edge*> edges = graph.EdgeList();
    edges.push_back(nullptr);
    EXPECT_NO_THROW(Generate::GeneratePaths3<TestTile>(
        edges, {&graph.C(0)}, [](const Edge&) { return true; }, false));
    EXPECT_EQ(graph.EdgeStates(), laid);
}

// On a real hex grid every corner of a small board is one area. Running again, on the same board or on a
// new one, gives the same roads and costs: nothing of the scratch of an earlier run leaks into the next.
TEST(Generate, SameBoardGivesSameRoads) {
    struct Board {
        std::unique_ptr<Grid<TestTile>> grid = Grid<TestTile>::Create(6, 6, 1.0f);
        Board() {
            const auto& corners = grid->Corners();
            corners[3]->State = S::Primary;
            corners[60]->State = S::Secondary;
            corners[40]->State = S::Tertiary;
            corners[75]->State = S::Tertiary;
        }
        std::pair<std::vector<E>, std::vector<double>> Run() {
            Generate::GeneratePaths3<TestTile>(
                grid->Edges(), grid->Corners(), [](const Edge&) { return true; }, false);
            std::vector<E> states;
            for (const Edge* edge : grid->Edges()) states.push_back(edge->State);
            std::vector<double> costs;
            for (const Corner* corner : grid->Corners()) costs.push_back(corner->Cost);
            return {states, costs};
        }
    };
    Board board;
    const auto first = board.Run();
    EXPECT_EQ(first, board.Run());
    EXPECT_EQ(first, Board().Run());
    std::set<E> used(first.first.begin(), first.first.end());
    EXPECT_EQ(used, (std::set<E>{E::Empty, E::Secondary, E::Primary}));
    for (const double cost : first.second) EXPECT_GE(cost, 0.0);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration
