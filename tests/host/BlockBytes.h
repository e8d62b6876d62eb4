// Element blocks written by hand, item by item, in the project archive's layout.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace jktest
{
class BlockBytes
{
public:
    BlockBytes& Int(int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes += char(uint32_t(value) >> (8 * i));
        return *this;
    }
    BlockBytes& Count(uint16_t count)
    {
        m_bytes += char(count & 0xFF);
        m_bytes += char(count >> 8);
        return *this;
    }
    // The Unicode form: the marker FF FE FF, a one-byte length (texts below 255 units), UTF-16 units.
    BlockBytes& Text(const std::u16string& text)
    {
        m_bytes += "\xFF\xFE\xFF";
        m_bytes += char(text.size());
        for (char16_t unit : text)
        {
            m_bytes += char(unit & 0xFF);
            m_bytes += char(unit >> 8);
        }
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

// The 25 fixed items, from the font size to the spare value, with a new element's values.
struct FixedItems
{
    int32_t fontSize = 10;
    uint32_t background = Rgb(0x33, 0x33, 0x33);
    uint32_t text = Rgb(0xFE, 0xFE, 0xFE);
    uint32_t playlistBackground = Rgb(0x29, 0x29, 0x29);
    uint32_t playlistBackgroundHover = Rgb(0x33, 0x33, 0x33);
    uint32_t playlistText = Rgb(0xC9, 0xC9, 0xC9);
    uint32_t playlistTextHover = Rgb(0xFE, 0xFE, 0xFE);
    uint32_t border = Rgb(0x29, 0x29, 0x29);
    int32_t borderWidth = 1;
    int32_t borderRadius = 10;
    int32_t backgroundAlpha = 222;
    int32_t coverBackground = 1;
    int32_t padding[4] = {10, 10, 10, 10};     // left, top, right, bottom
    int32_t playlistPadding[4] = {4, 4, 4, 4}; // left, top, right, bottom
    uint32_t seekTrack = Rgb(0xFE, 0xFE, 0xFE);
    uint32_t seekThumb = Rgb(0xFE, 0xFE, 0xFE);
    uint32_t seekThumbHover = Rgb(0x46, 0xAA, 0xFF);
    int32_t seekSpacing = 10;
    int32_t spare = 20;

    void AppendTo(BlockBytes& block) const
    {
        block.Int(fontSize);
        for (uint32_t colour : {background, text, playlistBackground, playlistBackgroundHover, playlistText,
                                playlistTextHover, border})
            block.Int(int32_t(colour));
        block.Int(borderWidth).Int(borderRadius).Int(backgroundAlpha).Int(coverBackground);
        for (int32_t value : padding)
            block.Int(value);
        for (int32_t value : playlistPadding)
            block.Int(value);
        block.Int(int32_t(seekTrack)).Int(int32_t(seekThumb)).Int(int32_t(seekThumbHover));
        block.Int(seekSpacing).Int(spare);
    }
};
} // namespace jktest
