/*
 * Loads the designer's tile types and shared action lists into one catalogue and answers lookups
 * by id from it. Loader reads the lists first, because the actions of tile types refer to them by
 * name, then the types, then rejects cyclic lists, and last derives the flag bools and the ordered
 * list of types. Records point at each other directly, which works because each is held by a
 * unique_ptr and keeps its address when the catalogue changes hands. The provider's calls all go
 * through TheCatalogue.
 */
#include "board/TileTypeProvider.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "board/LoadedCatalogue.h"
#include "core/ids/StringIdNames.h"
#include "core/services/AssetReader.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::Logic::Tiles {
namespace {

const std::filesystem::path TileTypesFolder = "TileTypes";
const std::filesystem::path ActionListsFolder = "TileTypes/ActionLists";

// Owns all records through the two maps; the pointers in types, and those between records, only
// borrow from them.
struct Catalogue {
    // Keyed by the file name without its extension, the name an action entry gives in "List".
    std::map<std::string, std::unique_ptr<TileTypeActionList>> lists;
    std::map<TileTypeId, std::unique_ptr<TileType>> byId;  // ordered: ascending id is the load order
    std::vector<const TileType*> types;
};

// Fields that a record leaves out keep the defaults of Condition. The order of the records is
// kept, and it matters: evaluation stops at the first condition that fails.
std::vector<Condition> ReadConditions(AssetReader& owner, std::string_view key) {
    std::vector<Condition> conditions;
    for (AssetReader& reader : owner.Records(key)) {
        Condition condition;
        // Read before Type, because IsTypeVisible depends on it.
        condition.Category = reader.RequiredEnum<ConditionCategory>("Category");
        // Always and Never ask no fact; If and IfNot must say which.
        condition.Type = condition.IsTypeVisible() ? reader.RequiredEnum<ConditionType>("Type")
                                                   : reader.Enum("Type", condition.Type);
        condition.Research = reader.Enum("Research", condition.Research);
        condition.Biome = reader.Enum("Biome", condition.Biome);
        condition.SoldiersDistribution = reader.Enum("SoldiersDistribution", condition.SoldiersDistribution);
        reader.Done();
        conditions.push_back(condition);
    }
    return conditions;
}

class Loader {
  public:
    // Good for one call per Loader, since the catalogue is moved out at the end. Init waits until
    // here because ReadTileTypes has to fill Flags first.
    std::unique_ptr<Catalogue> Run() {
        ReadActionLists();
        ReadTileTypes();
        CheckListNesting();
        for (auto& [id, type] : catalogue_->byId) {
            type->Init();
            catalogue_->types.push_back(type.get());
        }
        return std::move(catalogue_);
    }

  private:
    // Lists refer to lists, and types to types, in any order: every record is created before any is filled.
    void ReadActionLists() {
        // Keeps each opened reader beside its record, so the second pass fills the record without
        // opening the file again.
        std::vector<std::pair<TileTypeActionList*, AssetReader>> pending;
        for (const auto& file : ResourcesFolder::List(ActionListsFolder, ".json")) {
            auto list = std::make_unique<TileTypeActionList>();
            list->Name = file.stem().string();
            // Takes the raw pointer before the next line moves ownership into the map; afterwards
            // list would be null.
            pending.emplace_back(list.get(), AssetReader::Open(file));
            catalogue_->lists.emplace(list->Name, std::move(list));
        }
        for (auto& [list, reader] : pending) {
            list->Actions = ReadActions(reader);
            reader.Done();
            // Kept for CheckNestedLists, which reports faults when the readers are gone.
            listFiles_[list] = reader.File();
        }
    }

    void ReadTileTypes() {
        std::vector<std::pair<TileType*, AssetReader>> pending;
        // Remembers which file claimed an id, so that the message about a duplicate can name both
        // files.
        std::map<TileTypeId, std::string> files;
        for (const auto& file : ResourcesFolder::List(TileTypesFolder, ".json")) {
            AssetReader reader = AssetReader::Open(file);
            const auto id = reader.RequiredEnum<TileTypeId>("Id");
            if (id == TileTypeId::None) reader.Fail("Id", "None is no tile type");
            // Has to come before the emplace into byId: a map keeps its first entry for a key, so
            // the second record would be destroyed while pending still pointed to it.
            if (const auto seen = files.find(id); seen != files.end())
                reader.Fail("Id",
                            "\"" + std::string(*EnumName(id)) + "\" is already the id of " + seen->second);
            // Asks for the file name while reader is still whole; it is moved into pending below.
            files.emplace(id, reader.File());
            auto type = std::make_unique<TileType>();
            type->Id = id;
            pending.emplace_back(type.get(), std::move(reader));
            catalogue_->byId.emplace(id, std::move(type));
        }
        for (auto& [type, reader] : pending) ReadTileType(*type, reader);
    }

    // Passes each field's present value as the fallback, so the defaults live in TileType alone:
    // without "TerritoryDistance" the field stays -1.
    void ReadTileType(TileType& type, AssetReader& reader) {
        type.Model = reader.String("Model");
        type.Icon = reader.Enum("Icon", type.Icon);
        type.Title = reader.Enum("Title", type.Title);
        type.Description = reader.Enum("Description", type.Description);
        type.Flags = reader.Flags<TileTypeFlags>("Flags");
        type.RoadType = reader.Enum("RoadType", type.RoadType);
        type.Extra = reader.String("Extra");
        type.TerritoryDistance = reader.Int("TerritoryDistance", type.TerritoryDistance);
        type.DefenseDistance = reader.Int("DefenseDistance", type.DefenseDistance);
        type.MilitaryCapacity = reader.Int("MilitaryCapacity", type.MilitaryCapacity);
        type.ShipCapacity = reader.Int("ShipCapacity", type.ShipCapacity);
        // May name a type that is not filled yet, or this very type, since only its address is
        // taken. A site can name its finished building while that building names the site as its
        // source.
        type.ConstructionSourceType = TypeReference(reader, "ConstructionSourceType");
        type.ConstructionWork = reader.Int("ConstructionWork", type.ConstructionWork);
        type.ConstructionCompletionTileType = TypeReference(reader, "ConstructionCompletionTileType");
        type.ConstructionCompletionActions =
            reader.Flags<Logic::Tiles::ConstructionCompletionActions>("ConstructionCompletionActions");
        type.ConstructionCompletionAudio =
            reader.Enum("ConstructionCompletionAudio", type.ConstructionCompletionAudio);
        type.AddedPopulation = reader.Int("AddedPopulation", type.AddedPopulation);
        type.RequiredPopulation = reader.Int("RequiredPopulation", type.RequiredPopulation);
        type.Actions = ReadActions(reader);
        for (AssetReader& gain : reader.Records("Gains")) type.Gains.push_back(ReadGain(gain));
        reader.Done();
    }

    // A missing key means no reference and gives null, but a key that is present must name a
    // loaded type. "None" therefore fails too, as it is never in byId.
    const TileType* TypeReference(AssetReader& reader, std::string_view key) {
        if (!reader.Has(key)) return nullptr;
        const auto id = reader.RequiredEnum<TileTypeId>(key);
        const auto found = catalogue_->byId.find(id);
        if (found == catalogue_->byId.end())
            reader.Fail(key, "no tile type asset has the id \"" + std::string(*EnumName(id)) + "\"");
        // Relies on Fail throwing; found would otherwise be the end iterator here.
        return found->second.get();
    }

    std::vector<TileTypeAction> ReadActions(AssetReader& reader) {
        std::vector<TileTypeAction> actions;
        for (AssetReader& entry : reader.Records("Actions")) actions.push_back(ReadAction(entry));
        return actions;
    }

    // Fills either List or Id with its conditions, never both. List stays null for a plain action,
    // and CheckNestedLists tells the two kinds apart by that.
    TileTypeAction ReadAction(AssetReader& reader) {
        TileTypeAction action;
        action.Type = reader.Enum("Type", action.Type);
        if (action.Type == TileTypeActionType::ActionList) {
            // The list's own entries carry the conditions; an Id or conditions here would be ignored.
            const std::string name = reader.RequiredString("List");
            const auto found = catalogue_->lists.find(name);
            if (found == catalogue_->lists.end())
                reader.Fail("List", "no action list named \"" + name + "\"");
            // The list may still be empty while the lists themselves are being read; its entries
            // are not looked at until CheckListNesting.
            action.List = found->second.get();
        } else {
            action.Id = reader.RequiredEnum<Logic::Actions::ActionId>("Id");
            action.Show = ReadConditions(reader, "Show");
            action.Enable = ReadConditions(reader, "Enable");
        }
        reader.Done();
        return action;
    }

    static TileTypeGain ReadGain(AssetReader& reader) {
        TileTypeGain gain;
        gain.Type = reader.Enum("Type", gain.Type);
        gain.Amount = reader.Int("Amount", gain.Amount);
        gain.Id = reader.RequiredEnum<Logic::ResourceId>("Id");
        gain.Active = ReadConditions(reader, "Active");
        reader.Done();
        return gain;
    }

    // A list that holds itself, directly or through others, would make the action walk endless.
    void CheckListNesting() {
        // Starts once from each list, so a cycle is found even when no tile type uses the lists in
        // it.
        for (const auto& [name, list] : catalogue_->lists) {
            std::vector<const TileTypeActionList*> path{list.get()};
            CheckNestedLists(path);
        }
    }

    // Walks depth first, with path holding the lists from the starting one down to the current
    // one. Only a list already on the path is a cycle; one reached twice through separate branches
    // is allowed and simply walked again.
    void CheckNestedLists(std::vector<const TileTypeActionList*>& path) {
        const TileTypeActionList* list = path.back();
        for (std::size_t i = 0; i < list->Actions.size(); ++i) {
            const TileTypeActionList* nested = list->Actions[i].List;
            if (!nested) continue;
            // With path A, B, C and C holding B, first points at B, so the message reads "B -> C
            // -> B" and leaves out A, which merely leads into the cycle.
            if (const auto first = std::find(path.begin(), path.end(), nested); first != path.end()) {
                std::string cycle;
                for (auto step = first; step != path.end(); ++step) cycle += (*step)->Name + " -> ";
                throw CatalogueError(listFiles_.at(list), "Actions[" + std::to_string(i) + "].List",
                                     "action lists nest in a cycle: " + cycle + nested->Name);
            }
            path.push_back(nested);
            CheckNestedLists(path);
            // Restores path for the next entry; a leftover list would make a sibling that also
            // uses it look like a cycle.
            path.pop_back();
        }
    }

    std::unique_ptr<Catalogue> catalogue_ = std::make_unique<Catalogue>();
    std::map<const TileTypeActionList*, std::string> listFiles_;
};

// If loading throws, the half-built catalogue is destroyed along with the temporary Loader, so no
// partial result gets out.
std::unique_ptr<Catalogue> Read() {
    return Loader().Run();
}

using TheCatalogue = LoadedCatalogue<Catalogue, Read>;

}  // namespace

const TileType& TileTypeProvider::Get(TileTypeId id) {
    if (const TileType* type = TryGet(id)) return *type;
    // Gives the id as a number, which also works for a value that has no name.
    throw std::out_of_range("No tile type " + std::to_string(ToUnderlying(id)));
}

const TileType* TileTypeProvider::TryGet(TileTypeId id) {
    return FindRecord(TheCatalogue::Get().byId, id);
}

const std::vector<const TileType*>& TileTypeProvider::Types() {
    return TheCatalogue::Get().types;
}

// Wants only the side effect of Get, so the result is dropped.
void TileTypeProvider::Load() {
    TheCatalogue::Get();
}

// Pointers and references handed out earlier belong to the old catalogue and must not be used
// after this call.
void TileTypeProvider::Reset() {
    TheCatalogue::Reset();
}

}  // namespace Tremvoll::Kestrune::Logic::Tiles
