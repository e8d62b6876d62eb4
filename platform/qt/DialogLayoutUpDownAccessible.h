// What a screen reader finds in an up-down control: a spin button named after its buddy, with
// the buddy's number as its value and the arrows' range as its bounds.
#pragma once

// Installs the accessibility factory for up-down controls; every up-down does it, once is enough.
void InstallUpDownAccessibility();
