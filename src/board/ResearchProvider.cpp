/*
 * Builds the technology catalogue from the JSON files of one folder and answers lookups by id.
 * Loading takes three steps: register each file's id, then read the fields and turn prerequisite
 * ids into pointers, then search the prerequisites for cycles. The order matters, because a file
 * may name a technology whose file comes later, and cycles can be followed only once the links are
 * set. LoadedCatalogue holds the result, which Get, Load and Reset share.
 */
#include "board/ResearchProvider.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "board/LoadedCatalogue.h"
#include "board/TileTypeProvider.h"
#include "core/ids/StringIdNames.h"
#include "core/services/AssetReader.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::Logic::Research {
namespace {

const std::filesystem::path TechnologiesFolder = "Research/Technologies";

// Owns the technologies. They sit behind unique_ptr, so their addresses stay the same while the
// map grows and when the catalogue is moved; the DependendOn pointers and the keys of files rely
// on that.
struct Catalogue {
    std::map<TechnologyId, std::unique_ptr<Technology>> byId;
    // The file each technology came from, kept so that errors can name it.
    std::map<const Technology*, std::string> files;
};

std::string NameOf(TechnologyId id) {
    return "\"" + std::string(EnumName(id).value_or("?")) + "\"";
}

class Loader {
  public:
    // Usable once per Loader, because the finished catalogue is moved out at the end.
    std::unique_ptr<Catalogue> Run() {
        // Readers stay open between the passes, so the second pass goes on with the same file
        // after its id was taken.
        std::vector<std::pair<Technology*, AssetReader>> pending;
        for (const auto& file : ResourcesFolder::List(TechnologiesFolder, ".json")) {
            AssetReader reader = AssetReader::Open(file);
            const auto id = reader.RequiredEnum<TechnologyId>("Id");
            if (id == TechnologyId::None) reader.Fail("Id", "None is no technology");
            if (const auto seen = catalogue_->byId.find(id); seen != catalogue_->byId.end())
                reader.Fail("Id",
                            NameOf(id) + " is already the id of " + catalogue_->files.at(seen->second.get()));
            auto technology = std::make_unique<Technology>();
            technology->Id = id;
            // The raw pointer is taken here and in the next line, before the last line of the loop
            // moves ownership into byId and leaves technology null.
            catalogue_->files.emplace(technology.get(), reader.File());
            pending.emplace_back(technology.get(), std::move(reader));
            catalogue_->byId.emplace(id, std::move(technology));
        }
        // Starts only when all ids are registered, so Reference can find technologies from files
        // listed later.
        for (auto& [technology, reader] : pending) ReadTechnology(*technology, reader);
        for (const auto& [id, technology] : catalogue_->byId) {
            std::vector<const Technology*> path{technology.get()};
            CheckPrerequisites(path);
        }
        return std::move(catalogue_);
    }

  private:
    void ReadTechnology(Technology& technology, AssetReader& reader) {
        // The current value is passed along as the fallback, so a field left out keeps the default
        // of Technology.
        technology.Title = reader.Enum("Title", technology.Title);
        technology.Info = reader.Enum("Info", technology.Info);
        technology.Icon = reader.Enum("Icon", technology.Icon);
        if (auto cost = reader.Record("Cost")) technology.Cost = ReadCost(*cost);
        technology.Future = reader.Bool("Future", technology.Future);
        for (const TechnologyId id : reader.EnumList<TechnologyId>("DependendOn"))
            technology.DependendOn.push_back(Reference(reader, "DependendOn", id));
        for (AssetReader& perk : reader.Records("Perks")) technology.Perks.push_back(ReadPerk(perk));
        reader.Done();
    }

    // Left-out resources cost nothing.
    static Logic::ResourcesAmount ReadCost(AssetReader& reader) {
        Logic::ResourcesAmount cost{};
        cost.Food = reader.Int("Food", 0);
        cost.Wood = reader.Int("Wood", 0);
        cost.Stone = reader.Int("Stone", 0);
        cost.Gold = reader.Int("Gold", 0);
        reader.Done();
        return cost;
    }

    // A perk's text is looked up in its catalogue when shown, so a perk must name a loaded asset.
    std::unique_ptr<Perk> ReadPerk(AssetReader& reader) {
        std::unique_ptr<Perk> perk;
        const std::string kind = reader.RequiredString("Kind");
        if (kind == "PerkBuilding") {
            const auto building = reader.RequiredEnum<Logic::Tiles::TileTypeId>("Building");
            if (!Logic::Tiles::TileTypeProvider::TryGet(building))
                reader.Fail("Building", "no tile type asset has the id \"" +
                                            std::string(EnumName(building).value_or("?")) + "\"");
            perk = std::make_unique<PerkBuilding>(building);
        } else if (kind == "PerkTechnology") {
            const auto id = reader.RequiredEnum<TechnologyId>("Technology");
            // Called only for its check; the perk keeps the id, not the pointer.
            Reference(reader, "Technology", id);
            perk = std::make_unique<PerkTechnology>(id);
        } else if (kind == "PerkAction") {
            perk = std::make_unique<PerkAction>(reader.RequiredEnum<Logic::Actions::ActionId>("Action"));
        } else if (kind == "PerkAbility") {
            perk =
                std::make_unique<PerkAbility>(reader.RequiredEnum<UI::Strings::StringId>("AbilityStringId"));
        } else {
            reader.Fail("Kind",
                        "\"" + kind + "\" is none of PerkBuilding, PerkTechnology, PerkAction, PerkAbility");
        }
        reader.Done();
        return perk;
    }

    // Turns an id into the catalogue's own pointer. The last line relies on Fail not returning,
    // since found would otherwise be the end iterator.
    const Technology* Reference(const AssetReader& reader, std::string_view key, TechnologyId id) const {
        const auto found = catalogue_->byId.find(id);
        if (found == catalogue_->byId.end()) reader.Fail(key, "no technology asset has the id " + NameOf(id));
        return found->second.get();
    }

    // A technology that needs itself, directly or through others, could never be researched.
    void CheckPrerequisites(std::vector<const Technology*>& path) const {
        // Depth-first walk in which path holds the chain from the starting technology to the
        // current one; meeting a member of that chain again is a cycle. If A needs B, B needs C
        // and C needs B, the walk from A has the path A, B, C when it meets B. The message reads
        // "B" -> "C" -> "B", without A, and names the file of C, where the closing link stands.
        for (const Technology* prerequisite : path.back()->DependendOn) {
            if (const auto first = std::find(path.begin(), path.end(), prerequisite); first != path.end()) {
                std::string cycle;
                for (auto step = first; step != path.end(); ++step) cycle += NameOf((*step)->Id) + " -> ";
                throw CatalogueError(catalogue_->files.at(path.back()), "DependendOn",
                                     "prerequisites form a cycle: " + cycle + NameOf(prerequisite->Id));
            }
            path.push_back(prerequisite);
            CheckPrerequisites(path);
            // Taken off again so that siblings are not seen as ancestors. A may need B and C which
            // both need D, and that is no cycle.
            path.pop_back();
        }
    }

    std::unique_ptr<Catalogue> catalogue_ = std::make_unique<Catalogue>();
};

std::unique_ptr<Catalogue> Read() {
    return Loader().Run();
}

using TheCatalogue = LoadedCatalogue<Catalogue, Read>;

}  // namespace

const Technology* ResearchProvider::Get(TechnologyId id) {
    // None is never a key, as Run refuses it, so asking for it finds nothing.
    return FindRecord(TheCatalogue::Get().byId, id);
}

void ResearchProvider::Load() {
    // The result is dropped; the call is made for the reading it triggers.
    TheCatalogue::Get();
}

void ResearchProvider::Reset() {
    TheCatalogue::Reset();
}

}  // namespace Tremvoll::Kestrune::Logic::Research
