// The published page: one HTML5 document holding every element's texts where the host puts them.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace qshost
{
// One element's texts with $ID$ already replaced by its text id.
struct PageElement
{
    RECT rect{0, 0, 0, 0};
    CString head;
    CString ready;
    CString css;
    CString html;
    // Per breakpoint: the media condition and the element's override sheet for it.
    std::vector<std::pair<std::string, CString>> overrides;
};

// The document in UTF-8. Head texts come once per element, all sheets go into one style element
// (each override sheet inside @media for its condition), and each element's markup into a box placed
// and sized by its rectangle.
std::string WritePage(const std::vector<PageElement>& elements);
} // namespace qshost
