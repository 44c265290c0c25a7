/*
 * Checks that the queue hands out the lowest priority first and settles ties by order of entry.
 * Scripted cases come first; then a long random run drives the queue and a plain list side by side
 * and compares them at each step. An entry keeps its place among ties through priority changes and
 * gives it up when dequeued. An item can be queued once at a time, so callers choose between
 * Enqueue and UpdatePriority by membership.
 */
#include "board/StablePriorityQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/SerializableRandom.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

// Empties the queue on the way, so a second call without new entries gives an empty text.
std::string Drain(StablePriorityQueue<char>& queue) {
    std::string order;
    while (queue.Count() > 0) order += queue.Dequeue();
    return order;
}

TEST(StablePriorityQueue, LowestFirstThenOrderOfFirstEntry) {
    struct Step {
        char item;
        float priority;
        bool update;  // change the priority of a queued item instead of enqueueing
    };
    struct Case {
        std::vector<Step> steps;
        std::string order;
        const char* why;
    };
    const Case cases[] = {
        {{{'a', 3, false}, {'b', 1, false}, {'c', 2, false}}, "bca", "lowest priority first"},
        {{{'a', 1, false}, {'b', 1, false}, {'c', 1, false}, {'d', 1, false}, {'e', 1, false}},
         "abcde",
         "equal priorities leave in the order of entry"},
        {{{'a', 1, false}, {'b', 2, false}, {'c', 2, false}, {'a', 2, true}},
         "abc",
         "raised to a tie, an entry keeps its earlier place"},
        {{{'a', 2, false}, {'b', 2, false}, {'c', 5, false}, {'c', 2, true}},
         "abc",
         "lowered to a tie, a later entry stays behind earlier ones"},
        {{{'a', 2, false}, {'b', 2, false}, {'c', 5, false}, {'c', 1, true}},
         "cab",
         "lowered below all, it leads"},
        {{{'a', 1, false}, {'b', 1, false}, {'a', 1, true}}, "ab", "an unchanged priority changes nothing"},
        {{{'a', -1.5f, false}, {'b', 0, false}, {'c', -3, false}}, "cab", "negative priorities"},
    };
    for (const auto& c : cases) {
        StablePriorityQueue<char> queue;
        for (const auto& step : c.steps) {
            // The flag must match what is queued, since Enqueue throws for an item already present
            // and UpdatePriority for one that is not.
            if (step.update)
                queue.UpdatePriority(step.item, step.priority);
            else
                queue.Enqueue(step.item, step.priority);
        }
        EXPECT_EQ(Drain(queue), c.order) << c.why;
    }
}

TEST(StablePriorityQueue, AnItemEnqueuedAgainIsANewEntry) {
    StablePriorityQueue<char> queue;
    queue.Enqueue('a', 1);
    queue.Enqueue('b', 1);
    EXPECT_EQ(queue.Dequeue(), 'a');
    EXPECT_FALSE(queue.Contains('a'));
    // The new entry goes behind 'b', which has been waiting since before; keeping the old place
    // would give "ab".
    queue.Enqueue('a', 1);
    EXPECT_EQ(Drain(queue), "ba");
}

TEST(StablePriorityQueue, MembershipCountAndClear) {
    StablePriorityQueue<char> queue;
    EXPECT_EQ(queue.Count(), 0u);
    queue.Enqueue('a', 4);
    queue.Enqueue('b', 2);
    EXPECT_EQ(queue.Count(), 2u);
    EXPECT_TRUE(queue.Contains('a'));
    EXPECT_FALSE(queue.Contains('z'));
    EXPECT_EQ(queue.First(), 'b');
    EXPECT_EQ(queue.GetPriority('a'), 4.0f);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_FALSE(queue.Contains('a'));
    // If Clear left 'a' registered, this call would throw as a duplicate.
    queue.Enqueue('a', 1);  // usable after clearing
    EXPECT_EQ(queue.Dequeue(), 'a');
}

TEST(StablePriorityQueue, MisuseIsRefused) {
    StablePriorityQueue<char> queue;
    EXPECT_THROW(queue.Dequeue(), std::logic_error);
    EXPECT_THROW(queue.First(), std::logic_error);
    EXPECT_THROW(queue.UpdatePriority('a', 1), std::logic_error);
    queue.Enqueue('a', 1);
    EXPECT_THROW(queue.Enqueue('a', 2), std::logic_error);
    // The refused duplicate must not have added anything before it threw.
    EXPECT_EQ(queue.Count(), 1u);
}

// Many mixed operations against a plain list that is scanned for the lowest (priority, first entry), for both
// ways of keeping the items' places.
template <class Queue>
void AgreesWithAPlainList() {
    struct Entry {
        int item;
        float priority;
        int order;
    };
    // The fixed seed repeats the same operations on each run and for both queue types, so a
    // failing step can be reproduced.
    SerializableRandom random(2024);
    Queue queue;
    std::vector<Entry> model;
    int nextOrder = 0;
    // Order numbers are unique, so no two entries compare as equal and exactly one is lowest. The
    // list must not be empty, as min_element would return end().
    const auto lowest = [&] {
        return std::min_element(model.begin(), model.end(), [](const Entry& a, const Entry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    };
    for (int step = 0; step < 5000; ++step) {
        const int item = random.Next(40);
        // Few distinct priorities, so that ties are common; below zero too, and zero of either sign.
        float priority = static_cast<float>(random.Next(7) - 3) * 0.5f;
        // The two zeros compare equal, so they have to tie and fall back to order of entry. A
        // queue that ordered by sign bit would part from the model here.
        if (priority == 0.0f && random.Next(2) == 0) priority = -0.0f;
        const auto found =
            std::find_if(model.begin(), model.end(), [&](const Entry& e) { return e.item == item; });
        ASSERT_EQ(queue.Contains(item), found != model.end());
        switch (random.Next(3)) {
            case 0:
                if (found == model.end()) {
                    queue.Enqueue(item, priority);
                    model.push_back({item, priority, nextOrder++});
                } else {
                    queue.UpdatePriority(item, priority);
                    // Only the priority changes; the order number stays from the first entry,
                    // which is the stability rule under test.
                    found->priority = priority;
                }
                ASSERT_EQ(queue.GetPriority(item), priority);
                break;
            default:
                // Dequeue throws on an empty queue, so the step does nothing then.
                if (model.empty()) break;
                const auto expected = lowest();
                ASSERT_EQ(queue.Dequeue(), expected->item) << "step " << step;
                model.erase(expected);
                break;
        }
        ASSERT_EQ(queue.Count(), model.size());
    }
}

TEST(StablePriorityQueue, AgreesWithAPlainListUnderMixedOperations) {
    AgreesWithAPlainList<StablePriorityQueue<int>>();
    AgreesWithAPlainList<StablePriorityQueue<int, DenseQueuedKeys<int>>>();
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
