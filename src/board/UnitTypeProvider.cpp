/*
 * Reads each JSON file in the units folder into one catalogue and answers lookups from it.
 * TheCatalogue holds the result that all four provider methods share.
 */
#include "board/UnitTypeProvider.h"

#include <map>
#include <memory>
#include <string>

#include "board/LoadedCatalogue.h"
#include "core/ids/StringIdNames.h"
#include "core/services/AssetReader.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::Assets::Scripts::Logic::Units {
namespace {

const std::filesystem::path UnitsFolder = "Units";

// The list points at the objects byId owns, so both must live and go together.
struct Catalogue {
    std::map<UnitTypeId, std::unique_ptr<UnitType>> byId;  // ordered: ascending id is the load order
    std::vector<const UnitType*> types;
};

std::unique_ptr<Catalogue> Read() {
    auto catalogue = std::make_unique<Catalogue>();
    std::map<UnitTypeId, std::string> files;
    for (const auto& file : ResourcesFolder::List(UnitsFolder, ".json")) {
        AssetReader reader = AssetReader::Open(file);
        auto type = std::make_unique<UnitType>();
        type->Id = reader.RequiredEnum<UnitTypeId>("Id");
        // Checked before the insert, because emplace would silently keep the first entry and drop
        // the second. The files map exists to name the earlier file in the message.
        if (const auto seen = files.find(type->Id); seen != files.end())
            reader.Fail("Id",
                        "\"" + std::string(*EnumName(type->Id)) + "\" is already the id of " + seen->second);
        type->Name = reader.Enum("Name", type->Name);
        type->Icon = reader.Enum("Icon", type->Icon);
        reader.Done();
        files.emplace(type->Id, reader.File());
        catalogue->byId.emplace(type->Id, std::move(type));
    }
    // Filled after the last file, so the order follows the ids and not the file listing: files
    // with ids 3, 1, 2 give 1, 2, 3.
    for (const auto& [id, type] : catalogue->byId) catalogue->types.push_back(type.get());
    return catalogue;
}

using TheCatalogue = Kestrune::Logic::LoadedCatalogue<Catalogue, Read>;

}  // namespace

const UnitType* UnitTypeProvider::Get(UnitTypeId id) {
    return Kestrune::Logic::FindRecord(TheCatalogue::Get().byId, id);
}

const std::vector<const UnitType*>& UnitTypeProvider::Types() {
    return TheCatalogue::Get().types;
}

void UnitTypeProvider::Load() {
    // The result is dropped; the call is made for its reading and its errors.
    TheCatalogue::Get();
}

void UnitTypeProvider::Reset() {
    TheCatalogue::Reset();
}

}  // namespace Tremvoll::Kestrune::Assets::Scripts::Logic::Units
