/*
 * Sorts a command's words into positional words, flags and option values, and turns single words
 * into checked numbers, colours, sizes and text. The Arguments constructor does the sorting from
 * the option names the command passes in; Expect and the lookups work on what it stored. The Parse
 * functions are independent of it and take one word each. Input that breaks a rule throws
 * BadInput, so a returned value has passed its checks.
 */
#include "host/Cli.h"

#include "host/Errors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace qshost
{
namespace
{
bool Contains(const std::vector<std::string>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

bool IsValidUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size())
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Length 0 means a stray continuation byte or an impossible lead byte; the second test
        // keeps the loop below inside the text when the last sequence is cut short.
        if (length == 0 || i + length > text.size())
            return false;
        uint32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < length; ++k)
        {
            unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d >> 6) != 0x2)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Indexed by length: the smallest code point that needs it. The bytes C0 80 give cp 0 with
        // length 2, below 0x80, so this overlong zero is refused.
        static const uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}
} // namespace

Arguments::Arguments(const std::string& command, const std::vector<std::string>& words,
                     const std::vector<std::string>& flags, const std::vector<std::string>& single,
                     const std::vector<std::string>& repeated)
    : m_command(command)
{
    bool optionsEnded = false;
    for (size_t i = 0; i < words.size(); ++i)
    {
        const std::string& word = words[i];
        if (optionsEnded || word.rfind("--", 0) != 0)
        {
            m_positional.push_back(word);
            continue;
        }
        if (word == "--")
        {
            optionsEnded = true;
            continue;
        }
        std::string name = word;
        std::optional<std::string> inlineValue;
        if (size_t eq = word.find('='); eq != std::string::npos)
        {
            name = word.substr(0, eq);
            inlineValue = word.substr(eq + 1);
        }
        // A flag written with a value, as in --name=x, does not match here and is refused as
        // unknown unless another list has the name too.
        if (Contains(flags, name) && !inlineValue)
        {
            m_flags.push_back(name);
            continue;
        }
        bool isSingle = Contains(single, name);
        if (!isSingle && !Contains(repeated, name))
            throw BadInput(command + ": unknown option " + name);
        std::string value;
        // An inline value may be empty (--name=). Otherwise the next word is taken even when it
        // begins with "--", and ++i keeps the loop from sorting it again.
        if (inlineValue)
            value = *inlineValue;
        else if (i + 1 < words.size())
            value = words[++i];
        else
            throw BadInput(command + ": option " + name + " needs a value");
        if (isSingle && m_values.count(name))
            throw BadInput(command + ": option " + name + " given twice");
        m_values[name].push_back(value);
    }
}

// With three names and one optional, two words are required; given one, the message uses names[1],
// the first one missing. The subtraction is unsigned, so optional must not exceed the number of
// names.
void Arguments::Expect(const std::vector<std::string>& names, size_t optional) const
{
    size_t required = names.size() - optional;
    if (m_positional.size() < required)
        throw BadInput(m_command + ": missing " + names[m_positional.size()] + " (see qshost --help)");
    if (m_positional.size() > names.size())
        throw BadInput(m_command + ": unexpected argument '" + m_positional[names.size()] + "'");
}

bool Arguments::Flag(const std::string& name) const
{
    return Contains(m_flags, name);
}

std::optional<std::string> Arguments::Value(const std::string& name) const
{
    auto it = m_values.find(name);
    if (it == m_values.end())
        return std::nullopt;
    // An entry exists only once a value was pushed, so front() is valid; for a repeated option it
    // is the first value given.
    return it->second.front();
}

std::vector<std::string> Arguments::Values(const std::string& name) const
{
    auto it = m_values.find(name);
    return it == m_values.end() ? std::vector<std::string>() : it->second;
}

int ParseInt(const std::string& word, const std::string& what)
{
    // Decimal only, one optional sign, nothing around it.
    size_t start = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
    bool digits = word.size() > start && std::all_of(word.begin() + long(start), word.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        throw BadInput(what + ": '" + word + "' is not a whole number");
    // strtoll reports overflow through errno but does not reset it on success, so an older ERANGE
    // must be wiped first.
    errno = 0;
    long long value = std::strtoll(word.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw BadInput(what + ": " + word + " is out of range");
    return int(value);
}

int ParseIndex(const std::string& word, int count)
{
    int index = ParseInt(word, "INDEX");
    if (index < 0 || index >= count)
        throw BadInput("INDEX " + word + " is out of range: the project has " + std::to_string(count) +
                       (count == 1 ? " element" : " elements"));
    return index;
}

COLORREF ParseColour(const std::string& word, const std::string& what)
{
    auto hex = [](char c)
    { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    if (word.size() != 7 || word[0] != '#' || !std::all_of(word.begin() + 1, word.end(), hex))
        throw BadInput(what + ": '" + word + "' is not a colour of the form #RRGGBB");
    // For #FF8000 the shifts and BYTE casts pick 0xFF, 0x80 and 0x00, which RGB packs as
    // 0x000080FF.
    unsigned long rgb = std::strtoul(word.c_str() + 1, nullptr, 16);
    return RGB(BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb));
}

void ParseSize(const std::string& word, int& width, int& height)
{
    size_t x = word.find('x');
    if (x == std::string::npos)
        throw BadInput("--size: '" + word + "' is not of the form WIDTHxHEIGHT");
    // The split is at the first x, so 640x480x2 leaves 480x2 as the height, which ParseInt
    // refuses. Both outputs are already assigned when the range check throws.
    width = ParseInt(word.substr(0, x), "--size width");
    height = ParseInt(word.substr(x + 1), "--size height");
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        throw BadInput("--size: " + word + " must be between 1x1 and 16384x16384");
}

CString ParseText(const std::string& word, const std::string& what)
{
    if (!IsValidUtf8(word))
        throw BadInput(what + ": the text is not valid UTF-8");
    return FromUtf8(word);
}
} // namespace qshost
