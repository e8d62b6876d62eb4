// The module's dynamic symbol table holds the five exports and the element class, nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace
{
// Lists the dynamic symbols the built module defines, sorts each into plain export, class data or
// class member, and compares the members found with a fixed set. DefinedDynamicSymbols supplies
// the mangled names and MemberOf cuts those of the class down to plain names, so overloads and
// constructor variants fall together. The names follow the Itanium C++ mangling, where 19 is the
// length of the class name behind it, so the number and the name must change together.
const std::string kClass = "19CQuillsiteExtension";

// Defined dynamic symbols, from the binary tools' own listing.
std::set<std::string> DefinedDynamicSymbols()
{
    // The single quotes keep a path with spaces as one shell word.
    std::string command = std::string("'") + JK_NM + "' -D --defined-only '" + JUKELET_MODULE_PATH + "'";
    std::set<std::string> names;
    FILE* pipe = popen(command.c_str(), "r");
    // The empty set returned here is turned into a failure by the test's first assertion.
    if (!pipe)
        return names;
    char line[4096];
    while (fgets(line, sizeof line, pipe))
    {
        std::istringstream fields(line);
        std::string address, type, name;
        // A line such as "0000000000001130 T GetToolbarText" adds GetToolbarText; one with fewer
        // than three fields is passed over. The type letter is read but not used, so functions,
        // data and weak symbols all count.
        if (fields >> address >> type >> name)
            names.insert(name);
    }
    // pclose gives the command's exit status. A failing tool marks the test failed, but the names
    // read so far are still returned.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return names;
}

// The member of the class a symbol names ("ctor", "dtor" or the member's name), or empty.
std::string MemberOf(const std::string& symbol)
{
    // A const member function is mangled with _ZNK, so it does not match this prefix and comes
    // back empty.
    const std::string prefix = "_ZN" + kClass;
    if (symbol.rfind(prefix, 0) != 0)
        return std::string();
    std::string rest = symbol.substr(prefix.size());
    // C1 and C2 are the complete-object and base-object constructors, and the v means no
    // parameters. A constructor with parameters ends differently, has no leading digits and comes
    // back empty.
    if (rest == "C1Ev" || rest == "C2Ev")
        return "ctor";
    // D0 is the deleting destructor, D1 the complete-object one and D2 the base-object one.
    if (rest == "D0Ev" || rest == "D1Ev" || rest == "D2Ev")
        return "dtor";
    // An ordinary member is its name's length, the name, then the parameter types:
    // "10GetVersionEv" has two digits, giving length 10 and the result "GetVersion".
    size_t digits = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
        ++digits;
    if (digits == 0)
        return std::string();
    size_t length = std::stoul(rest.substr(0, digits));
    return rest.substr(digits, length);
}
} // namespace

TEST(ModuleSymbols, OnlyTheExportsAndTheElementClass)
{
    std::set<std::string> symbols = DefinedDynamicSymbols();
    ASSERT_FALSE(symbols.empty());
    const std::set<std::string> functions = {"GetToolbarBitmap", "GetToolbarText", "CreateExtensionObject",
                                             "DeleteExtensionObject", "GetDescription"};
    // The operation table, the type information and its name string. All three are allowed, but
    // only the table is required below.
    const std::set<std::string> classData = {"_ZTV" + kClass, "_ZTI" + kClass, "_ZTS" + kClass};
    std::set<std::string> members;
    for (const std::string& symbol : symbols)
    {
        if (functions.count(symbol) || classData.count(symbol))
            continue;
        std::string member = MemberOf(symbol);
        EXPECT_FALSE(member.empty()) << "exported but not part of the interface: " << symbol;
        // An empty name goes in too, so a stray symbol also fails the final comparison.
        members.insert(member);
    }
    for (const std::string& name : functions)
        EXPECT_TRUE(symbols.count(name)) << name;
    EXPECT_TRUE(symbols.count("_ZTV" + kClass)) << "the operation table";

    // Every operation and member of the class, so that a host can reach each one by name.
    const std::set<std::string> expected = {"ctor",
                                            "dtor",
                                            "GetVersion",
                                            "Draw",
                                            "Properties",
                                            "GetHtml",
                                            "GetHeaderHtml",
                                            "CopyFiles",
                                            "Move",
                                            "Serialize",
                                            "UseDIV",
                                            "GetMinimumSize",
                                            "GetBkColor",
                                            "GetBkImage",
                                            "GetUniqueName",
                                            "SetUniqueName",
                                            "SetSiteStructure",
                                            "SetID",
                                            "IncludePngFix",
                                            "GetURLCount",
                                            "GetURL",
                                            "SetURL",
                                            "GetStartofPageHTML",
                                            "GetAssetCount",
                                            "GetAssetFileName",
                                            "SetAssetFileName",
                                            "GetDocumentReadyScript",
                                            "IncludeFonts",
                                            "GetTheme",
                                            "SetPublishFolders",
                                            "SetStyleSheet",
                                            "SetRootFolder",
                                            "SetSharedFolder",
                                            "GetBeginOfBodyHTML",
                                            "GetEndOfBodyHTML",
                                            "GetCSS",
                                            "IncludeResource",
                                            "GetDisplayMode",
                                            "LoadBreakpointData",
                                            "GetBreakPointCSS",
                                            "SetFontLibraryFolder",
                                            "GetFontLibrary",
                                            "SetDefaults",
                                            "LoadLogo",
                                            "GetSharedFolder",
                                            "GetPublishSubFolder",
                                            "GetPublishRoot",
                                            "PrepareImagesFolder",
                                            "StoreBreakpointData",
                                            "SetFont"};
    // Set equality works both ways: a member that is no longer exported fails, and so does a new
    // one until it is added to the list.
    EXPECT_EQ(members, expected);
}
