/*
 * Tests for a word filter, the exit chain and the publisher bridge with the exit, footer and link
 * providers built on it. The filter and exit-chain tests are tables of inputs and expected
 * results. The publisher tests attach a world to the static ParveloxSDK and put a fake library
 * behind it, so each has to detach again before its world is destroyed. Library answers travel
 * from another thread through the kept listener and reach the provider when the world is stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "shell/ExitManager.h"
#include "shell/LifecycleProvider.h"
#include "shell/ParveloxSDK.h"
#include "shell/SanitationManager.h"

namespace Tremvoll::Kestrune::Lifecycle {
namespace {

using Sanitation::ChineseSanitationProvider;

// Each matched character becomes one underscore per UTF-16 unit, ignoring case. In the first row
// "BadWorse" gives 3 + 5 = 8 underscores although nothing separates the two words. In the "aa" row
// matches start at 0 and 2, which leaves the fifth letter unmasked.
TEST(ChineseSanitation, MasksEachWordOfTheListWhereverItOccurs) {
    struct Case {
        std::vector<std::string> Words;
        std::string Text;
        std::string Sanitized;
    };
    const Case cases[] = {
        {{"bad", "worse"}, "BadWorse bad", "________ ___"},
        {{"bad"}, "bad and bad", "___ and ___"},
        {{"bad"}, "", ""},
        {{"坏蛋"}, "你是坏蛋吗", "你是__吗"},                   // one unit each
        {{"\xF0\x9F\x98\x80"}, "a\xF0\x9F\x98\x80z", "a__z"},  // a character outside the BMP takes two units
        {{"s"}, "ſun", "_un"},                                 // long s folds to s: the matched span goes
        {{"ÄRGER"}, "so ärger", "so _____"},
        {{"b\xC2\xAD" "ad"}, "bad b\xC2\xAD" "ad", "bad ____"},  // a soft hyphen is a character like any other
        {{"___"}, "_____", "_____"},                             // resumes after the span, so it ends
        {{"aa"}, "aaaaa", "____a"},
        {{"ab", "b_"}, "abc", "__c"},  // a masked span no longer matches later words
    };
    for (const Case& test : cases) {
        ChineseSanitationProvider provider(test.Words);
        EXPECT_EQ(provider.Sanitize(test.Text), test.Sanitized) << test.Text;
    }
}

TEST(ChineseSanitation, TheWordListDropsBlankAndInvisibleLines) {
    // Lone \r, lone \n and the \r\n pair each end a line, so "worse\r\rugly" has an empty line
    // between the words. Lines of spaces, of a zero-width space or of a soft hyphen are dropped,
    // but a kept line is not trimmed: " two words " keeps both outer spaces.
    const auto words =
        ChineseSanitationProvider::ReadWordList("bad\r\nworse\r\rugly\n\n   \n\xE2\x80\x8B\n\xC2\xAD\n two words \n");
    EXPECT_EQ(words, (std::vector<std::string>{"bad", "worse", "ugly", " two words "}));
    EXPECT_TRUE(ChineseSanitationProvider::ReadWordList("").empty());
    // The edition's list is read from the resources folder.
    EXPECT_FALSE(ChineseSanitationProvider().BadWords().empty());
}

// Writes its id to a list owned by the test, because the chain makes and discards handlers itself
// and the test has no instance to question afterwards.
struct Handler final : Exit::IExitHandler {
    Handler(bool answer, std::vector<int>& asked, int id) : answer(answer), asked(asked), id(id) {}
    bool HandleExit() override {
        asked.push_back(id);
        return answer;
    }
    bool answer;
    std::vector<int>& asked;
    int id;
};

TEST(ExitManager, AsksFreshHandlersInOrderUntilOneTakesCareOfIt) {
    struct Case {
        std::vector<bool> Answers;
        bool Handled;
        std::vector<int> Asked;
    };
    const Case cases[] = {
        {{}, false, {}}, {{false}, false, {0}}, {{true, true}, true, {0}}, {{false, true, false}, true, {0, 1}}};
    for (const Case& test : cases) {
        std::vector<int> asked;
        int made = 0;
        std::vector<LazySequence<Exit::IExitHandler>::Factory> factories;
        // The index and the answer are captured by value since both belong to one loop pass, while
        // the counter and the list are shared by reference and must outlive the factories.
        for (std::size_t i = 0; i < test.Answers.size(); ++i)
            factories.push_back([&, i, answer = test.Answers[i]] {
                ++made;
                return std::make_unique<Handler>(answer, asked, static_cast<int>(i));
            });
        const LazySequence<Exit::IExitHandler> handlers(std::move(factories));
        EXPECT_EQ(Exit::ExitManager::HandleExit(handlers), test.Handled);
        EXPECT_EQ(asked, test.Asked);
        // Handlers are built lazily, one at a time as the walk reaches them. With answers false,
        // true, false the second handler ends the walk, so two are made and the third factory
        // never runs.
        EXPECT_EQ(made, static_cast<int>(test.Asked.size()));
        EXPECT_EQ(Exit::ExitManager::HandleExit(handlers), test.Handled);  // made again on the next walk
        // The sequence keeps no handler between walks, so the same example now counts 4. The list
        // of asked ids was compared before this second walk because the walk appends to it again.
        EXPECT_EQ(made, 2 * static_cast<int>(test.Asked.size()));
    }
}

// A publisher library that answers the customer-service request from another thread.
struct FakeLibrary final : com::parvelox::sdk::PublisherLibrary {
    bool supportsExit = false;
    int exits = 0;
    // Holds the listener so the test can decide when, and on which thread, the answer comes.
    std::shared_ptr<com::parvelox::sdk::ICSPhoneUiListener> relay;
    bool isSupport(const std::string& feature) override { return feature == "exit" && supportsExit; }
    void exit() override { ++exits; }
    void CSContactInformationAPI(std::shared_ptr<com::parvelox::sdk::ICSPhoneUiListener> listener) override {
        relay = std::move(listener);
    }
};

class PublisherTest : public ::testing::Test {
  protected:
    // The members are already constructed when this body runs, so the bridge receives a live
    // world.
    PublisherTest() {
        com::parvelox::sdk::ParveloxSDK::Attach(&world_);
        com::parvelox::sdk::ParveloxSDK::SetLibrary(library_);
    }
    // Runs before the members are destroyed, so the static bridge drops its library and world
    // while both still exist.
    ~PublisherTest() override {
        com::parvelox::sdk::ParveloxSDK::SetLibrary(nullptr);
        com::parvelox::sdk::ParveloxSDK::Attach(nullptr);
    }
    // Declared before the world, which is built on it and is therefore destroyed first.
    Engine::ManualClock clock_;
    Engine::World world_{clock_};
    std::shared_ptr<FakeLibrary> library_ = std::make_shared<FakeLibrary>();
};

TEST_F(PublisherTest, TheBridgeIsOneComponentOnItsOwnKeptObject) {
    auto& first = com::parvelox::sdk::ParveloxSDK::GetInstance();
    auto& second = com::parvelox::sdk::ParveloxSDK::GetInstance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.Object().Name(), "ParveloxSDK");
    EXPECT_EQ(world_.PersistentScene().RootCount(), 1u);
}

TEST_F(PublisherTest, TheExitIsThePublishersOnlyWhenItSupportsOne) {
    Exit::ParveloxExitHandler handler;
    EXPECT_FALSE(handler.HandleExit());
    EXPECT_EQ(library_->exits, 0);
    library_->supportsExit = true;
    EXPECT_TRUE(handler.HandleExit());
    EXPECT_EQ(library_->exits, 1);
}

// Two successes and a failure are reported from a second thread. Joining it proves that the
// answers had arrived, yet text and change count stay untouched until the next step. That step
// delivers both successes in order, giving 2 changes and the later text; the failure neither
// counts as a change nor clears it.
TEST_F(PublisherTest, TheFooterTextArrivesOnTheMainThreadInTheNextFrame) {
    FooterInfo::ChineseFooterInfoProvider provider;
    int changes = 0;
    auto subscription = provider.FooterInfoChanged.Subscribe([&](FooterInfo::IFooterInfoProvider&) { ++changes; });
    world_.Step();
    ASSERT_TRUE(library_->relay);
    EXPECT_EQ(provider.GetFooterInfo(), "");
    std::thread platform([&] {
        library_->relay->onSucceed("客服电话 400-000");
        library_->relay->onSucceed("客服电话 400-001");
        library_->relay->onFailed();
    });
    platform.join();
    EXPECT_EQ(provider.GetFooterInfo(), "");
    EXPECT_EQ(changes, 0);
    world_.Step();
    EXPECT_EQ(provider.GetFooterInfo(), "客服电话 400-001");
    EXPECT_EQ(changes, 2);
}

// No library is set here, so the default exit chain reports false, the link calls must simply
// return and the footer stays empty after a step.
TEST(PublisherOnDesktop, NothingIsSupportedAndNoTextArrives) {
    Engine::ManualClock clock;
    Engine::World world{clock};
    com::parvelox::sdk::ParveloxSDK::Attach(&world);
    EXPECT_FALSE(Exit::ExitManager::HandleExit());
    FooterInfo::ChineseFooterInfoProvider footer;
    ExternalLinks::ChineseExternalLinkProvider links;
    links.NavigateToPrivacyPolicy();
    links.NavigateToSupportPageUrl();
    world.Step();
    EXPECT_EQ(footer.GetFooterInfo(), "");
    com::parvelox::sdk::ParveloxSDK::Attach(nullptr);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Lifecycle
