/*
 * Fills a chapter's prepared game with unparsed JSON text, adding the extension to the path.
 */
#include "campaign/Chapter.h"

#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::Logic::Campaign::Chapters {

Chapter::Chapter(const std::string& asset) : Game(ResourcesFolder::ReadText(asset + ".json")) {}

}  // namespace Tremvoll::Kestrune::Logic::Campaign::Chapters
