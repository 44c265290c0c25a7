/*
 * Turns the JSON topic files into a map by id and answers lookups from it. Get fills the shared
 * map through Load when it is empty, and Reset empties it again.
 */
#include "campaign/TopicProvider.h"

#include <map>
#include <optional>

#include "core/ids/StringIdNames.h"
#include "core/services/AssetReader.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::Logic::Tutorial {
namespace {

using Topics = std::map<TopicId, Topic>;

// An empty optional means not yet loaded, unlike a loaded map without topics.
std::optional<Topics>& Loaded() {
    static std::optional<Topics> topics;
    return topics;
}

TopicItem ReadItem(AssetReader& reader) {
    TopicItem item;
    item.Icon = reader.Enum("Icon", UI::Icons::IconId::None);
    item.Text = reader.RequiredEnum<UI::Strings::StringId>("Text");
    item.Graphic = reader.Enum("Graphic", UI::Icons::IconId::None);
    reader.Done();
    return item;
}

// Works on a local map, so a throw leaves nothing half loaded and the next Get starts over.
Topics Load() {
    Topics topics;
    for (const auto& file : ResourcesFolder::List("Topics", ".json")) {
        AssetReader reader = AssetReader::Open(file);
        Topic topic;
        topic.Id = reader.RequiredEnum<TopicId>("Id");
        if (topic.Id == TopicId::None) reader.Fail("Id", "a topic needs an id other than None");
        for (AssetReader& item : reader.Records("Items")) topic.Items.push_back(ReadItem(item));
        reader.Done();
        // Checked by hand because emplace would silently keep the first topic.
        if (topics.contains(topic.Id)) reader.Fail("Id", "another topic has this id");
        topics.emplace(topic.Id, std::move(topic));
    }
    return topics;
}

}  // namespace

const Topic* TopicProvider::Get(TopicId id) {
    auto& topics = Loaded();
    if (!topics) topics = Load();
    const auto found = topics->find(id);
    // The pointer leads into the shared map and is valid until Reset.
    return found == topics->end() ? nullptr : &found->second;
}

void TopicProvider::Reset() {
    Loaded().reset();
}

}  // namespace Tremvoll::Kestrune::Logic::Tutorial
