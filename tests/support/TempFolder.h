// A real temporary folder, removed with everything in it when the test ends, and paths into it
// written with either separator, as the host's Windows-style texts and POSIX paths both reach the
// module.
#pragma once

#include "platform/CString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace jktest
{
namespace fs = std::filesystem;

class TempFolder
{
public:
    TempFolder()
    {
        char pattern[] = "/tmp/jk-test-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
    }
    ~TempFolder() { fs::remove_all(m_root); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Root() const { return m_root; }
    fs::path operator/(const char* relative) const { return m_root / relative; }

    // The path of relative inside the folder, every "/" written as separator (a leading one too).
    CString Path(const char* relative, wchar_t separator) const
    {
        std::string native = (m_root / relative).lexically_normal().string();
        while (native.size() > 1 && native.back() == '/')
            native.pop_back();
        CString text = FromUtf8(native);
        if (separator != L'/')
            text.Replace(L'/', separator);
        return text;
    }
    // The same, ending with the separator, as the host gives folders.
    CString Folder(const char* relative, wchar_t separator) const
    {
        return Path(relative, separator) + separator;
    }

    void Write(const char* relative, const std::string& content) const
    {
        fs::path p = m_root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every file and folder below the root, relative, "/"-separated: shows what was created and nothing else.
    std::set<std::string> Tree() const
    {
        std::set<std::string> names;
        for (const auto& item : fs::recursive_directory_iterator(m_root))
            names.insert(item.path().lexically_relative(m_root).string() + (item.is_directory() ? "/" : ""));
        return names;
    }

private:
    fs::path m_root;
};

inline std::string SeparatorName(const testing::TestParamInfo<wchar_t>& info)
{
    return info.param == L'/' ? "Slash" : "Backslash";
}
} // namespace jktest
