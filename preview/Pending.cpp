// Placeholder until the preview lands.
#include "core/QuillsiteExtension.h"
void CQuillsiteExtension::Draw(HDC, const RECT*) {}
