// The command line of one qshost run: the command's positional words and its options.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qshost
{
// Options are words beginning with "--" (so a negative number is a positional word); "--" ends them.
class Arguments
{
public:
    // flags: options without a value; single: options with one value; repeated: options that may recur.
    Arguments(const std::string& command, const std::vector<std::string>& words,
              const std::vector<std::string>& flags, const std::vector<std::string>& single,
              const std::vector<std::string>& repeated);

    // Exactly these positional words, named for the message when one is missing or extra.
    void Expect(const std::vector<std::string>& names, size_t optional = 0) const;
    size_t Count() const { return m_positional.size(); }
    const std::string& At(size_t index) const { return m_positional.at(index); }

    bool Flag(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
    std::vector<std::string> Values(const std::string& name) const;

private:
    std::string m_command;
    std::vector<std::string> m_positional;
    std::vector<std::string> m_flags;
    std::map<std::string, std::vector<std::string>> m_values;
};

// Strict conversions: the whole word must parse, or BadInput names the word and what it should be.
int ParseInt(const std::string& word, const std::string& what);
// An index below count.
int ParseIndex(const std::string& word, int count);
// #RRGGBB as a colour value (red in the low byte).
COLORREF ParseColour(const std::string& word, const std::string& what);
// WxH with both at least 1.
void ParseSize(const std::string& word, int& width, int& height);
// UTF-8 text as the element's wide text; refuses malformed UTF-8.
CString ParseText(const std::string& word, const std::string& what);
} // namespace qshost
