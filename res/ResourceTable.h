// The module's resource table: every resource by type and name, all in language 1033.
#pragma once

#include "platform/Resource.h"

extern const JK_RESOURCE_TABLE g_jukeletResources;
