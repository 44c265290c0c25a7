// A fault in the designer data: which file, which field and what is wrong with it. A catalogue that meets
// one does not load.
#pragma once

#include <string>

#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune {

class CatalogueError : public DataFormatError {
  public:
    // `file` relative to the resources folder; `field` as a path into the record ("Actions[2].List"),
    // empty for the file as a whole.
    CatalogueError(std::string file, std::string field, const std::string& problem)
        : DataFormatError(file + ": " + (field.empty() ? "" : field + ": ") + problem),
          file_(std::move(file)),
          field_(std::move(field)) {}

    const std::string& File() const { return file_; }
    const std::string& Field() const { return field_; }

  private:
    std::string file_;
    std::string field_;
};

}  // namespace Tremvoll::Kestrune
