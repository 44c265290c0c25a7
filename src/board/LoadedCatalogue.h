// The one loaded copy of a designer-data catalogue: read on first use, forgotten by Reset. A failed read
// leaves nothing loaded, so the next use tries again.
#pragma once

#include <map>
#include <memory>

namespace Tremvoll::Kestrune::Logic {

template <class Catalogue, std::unique_ptr<Catalogue> (*Read)()>
class LoadedCatalogue {
  public:
    static const Catalogue& Get() {
        if (!loaded_) loaded_ = Read();
        return *loaded_;
    }
    static void Reset() { loaded_.reset(); }

  private:
    static inline std::unique_ptr<Catalogue> loaded_;
};

// The record under a key of a catalogue's map of owned records, or none.
template <class Key, class Record>
const Record* FindRecord(const std::map<Key, std::unique_ptr<Record>>& records, Key key) {
    const auto found = records.find(key);
    return found == records.end() ? nullptr : found->second.get();
}

}  // namespace Tremvoll::Kestrune::Logic
