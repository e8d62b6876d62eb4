// What the Settings page says about each of its controls: the name a screen reader speaks (the
// label, with its group where the label repeats on the page) and the tooltip telling what the
// field changes on the published page.
#pragma once

struct SETTINGS_FIELD_TEXT
{
    int id;
    const wchar_t* name;
    const wchar_t* tip;
};

constexpr int kSettingsFieldTextCount = 24;
extern const SETTINGS_FIELD_TEXT g_settingsFieldTexts[kSettingsFieldTextCount];

// The entry for the control id, or null.
const SETTINGS_FIELD_TEXT* FindSettingsFieldText(int id);
