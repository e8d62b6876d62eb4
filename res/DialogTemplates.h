// The module's three dialog templates, defined in res/dialogs/ and listed in the resource table.
#pragma once

#include "platform/DialogTemplate.h"

extern const JK_DIALOG_TEMPLATE g_tracksTemplate;
extern const JK_DIALOG_TEMPLATE g_settingsTemplate;
extern const JK_DIALOG_TEMPLATE g_trackTemplate;
