// The published page: one HTML5 document holding every element's texts where the host puts them.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <functional>
#include <string>
#include <string_view>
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

// The elements' texts, asked for in page order and each once, so that the page is written as its texts
// come and never held whole.
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual int Count() = 0;
    virtual RECT Rect(int index) = 0;
    virtual CString Head(int index) = 0;
    virtual CString Css(int index) = 0;
    // Per breakpoint: the media condition and the element's override sheet for it.
    virtual std::vector<std::pair<std::string, CString>> Overrides(int index) = 0;
    virtual CString Html(int index) = 0;
    virtual CString Ready(int index) = 0;
};

// The line in the head of every page qshost writes, by which it knows its own pages from an author's.
inline constexpr char kPageMark[] = "<meta name=\"generator\" content=\"qshost\">";

// Receives the page in pieces, in order.
using PageSink = std::function<void(std::string_view)>;

// The document in UTF-8 (lone surrogates as U+FFFD), marked with kPageMark in its head. Head texts come once
// per element, all sheets go into one style element (each override sheet inside @media for its condition),
// and each element's markup into a box placed and sized by its rectangle.
//
// Each text stays in its context: in a sheet every "<" is written as the CSS escape "\3C " (the same
// character inside a string or a name, and no sheet the element writes has one elsewhere), so no sheet
// can close the style element or open markup; in a ready script "</" is written "<\/" and "<!--"
// "<\!--" (the same text inside a script's strings), so no script can close its script element. The
// head texts and the markup are HTML by contract, the author's track titles included, and stay as
// they are.
void WritePage(PageSource& source, const PageSink& out);
// The same page, whole, from texts gathered beforehand.
std::string WritePage(const std::vector<PageElement>& elements);
} // namespace qshost
