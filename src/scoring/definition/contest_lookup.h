// The definition --contest names: a path, or the name of one the program ships.
#pragma once

#include <string>

namespace logwer {

// The file --contest names: the path as given when something is there; otherwise, for a bare
// name (no folder in it), the shipped definition of that name in shippedFolder, with or without
// its ".toml" (sp-dx-contest, sp-dx-contest.toml). A path that leads nowhere is returned as it
// is, for reading it to say so; a bare name that is neither raises std::runtime_error naming the
// shipped definitions there are.
std::string FindContestDefinition(const std::string& argument, const std::string& shippedFolder);

}  // namespace logwer
