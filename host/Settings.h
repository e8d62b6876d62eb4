// The persisted settings members that `set` reaches by name, as the host's own code could through the
// exported class: the field first, then StoreBreakpointData, the way the editor files values on OK.
#pragma once

#include "host/ModuleLoader.h"

#include <string>
#include <vector>

namespace qshost
{
// Sets member to the parsed value; BadInput for an unknown member or a value that does not parse.
// Nothing is changed when it fails.
void SetMember(Module& module, CQuillsiteExtension* element, const std::string& member,
               const std::string& value);
// The names `set` accepts, for the help text.
std::vector<std::string> SettableMembers();
} // namespace qshost
