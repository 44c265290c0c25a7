// Which tutorial topics the player has seen and whether tutorials are switched off, both kept in the
// settings store for the life of the installation, and the showing of a topic.
#pragma once

#include <functional>
#include <string>

#include "core/ids/ActionId.h"
#include "core/ids/TopicId.h"

namespace Tremvoll::Kestrune::Logic::Tutorial {

class TutorialManager {
  public:
    // Non-zero means tutorials are off.
    static constexpr const char* TutorialsDisabledOption = "TutorialsDisabled";
    // The seen topics' id texts joined by ",".
    static constexpr const char* TutorialsSeenOption = "TutorialsSeen";

    // Read from the store once, then from the cache.
    static bool TutorialsDisabled();

    // With tutorials off every topic counts as seen; a topic of None always does.
    static bool HasSeenTutorial(Actions::ActionId action);
    static bool HasSeenTutorial(TopicId topic);
    static bool HasSeenTutorial(const std::string& id);
    // "Topic_2100" for ActionBuildWoodcutter.
    static std::string GetIdForTopic(TopicId topic);

    // Nothing while tutorials are off; an id already seen is stored once.
    static void MarkTutorialSeen(TopicId topic);
    static void MarkTutorialSeen(const std::string& id);

    // Shows the action's topic, or the topic, when tutorials are on or the call is forced; marks it seen
    // first. A topic of None shows nothing.
    static void ShowTutorial(Actions::ActionId action, bool force, std::function<void()> executeAction);
    static void ShowTutorial(TopicId topic, bool force, std::function<void()> executeAction);

    static void DisableTutorial();
    // Switches tutorials on again and forgets every seen topic, the guide topics included.
    static void ResetTutorial();

    // Drops the cached store values, so that the next question reads the store again (tests).
    static void ForgetCache();
};

}  // namespace Tremvoll::Kestrune::Logic::Tutorial
