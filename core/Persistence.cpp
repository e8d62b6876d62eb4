#include "core/QuillsiteExtension.h"

#include <tuple>

namespace
{
constexpr int kLayoutVersion = 100;

// The fixed items of the block, in their stored order (the alpha follows the border values).
template <typename Element> auto FixedItems(Element& e)
{
    return std::tie(e.m_nFontSize, e.m_clrBackground, e.m_clrText, e.m_clrPlaylistBackground,
                    e.m_clrPlaylistBackgroundHover, e.m_clrPlaylistText, e.m_clrPlaylistTextHover,
                    e.m_clrBorder, e.m_nBorderWidth, e.m_nBorderRadius, e.m_nBackgroundAlpha,
                    e.m_bCoverBackground, e.m_nPaddingLeft, e.m_nPaddingTop, e.m_nPaddingRight,
                    e.m_nPaddingBottom, e.m_nPlaylistPaddingLeft, e.m_nPlaylistPaddingTop,
                    e.m_nPlaylistPaddingRight, e.m_nPlaylistPaddingBottom, e.m_clrSeekTrack, e.m_clrSeekThumb,
                    e.m_clrSeekThumbHover, e.m_nSeekSpacing, e.m_nSpare);
}
} // namespace

void CQuillsiteExtension::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
    {
        archive << kLayoutVersion << m_nID << m_strFontName;
        std::apply([&](auto&... item) { ((archive << item), ...); }, FixedItems(*this));
        m_arrTracks.Serialize(archive);
        archive << m_nDisplayMode;
        m_mapBreakpoints.Serialize(archive);
        return;
    }
    // The layout does not depend on the version item; no value of it is refused.
    int version = 0;
    archive >> version >> m_nID >> m_strFontName;
    // Each item is read straight into its member, so those read before a failure keep their new values.
    std::apply([&](auto&... item) { ((archive >> item), ...); }, FixedItems(*this));
    m_arrTracks.Serialize(archive);
    archive >> m_nDisplayMode;
    // Merged: entries whose keys the archive does not hold stay.
    m_mapBreakpoints.Serialize(archive);
}
