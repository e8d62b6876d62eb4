/*
 * Compares the HTML that a new element gives for the page head with a stored fixture, and shows
 * that a publish folder for the js type is the one setting tried here that alters it. Each test
 * builds its own element and takes the text after the settings are made. The document-ready script
 * is expected to be empty with and without such a folder.
 */
#include "tests/support/ModuleFixture.h"

#include "WebTestSupport.h"

namespace
{
void SetFolders(CQuillsiteExtension& element, std::initializer_list<const wchar_t*> entries)
{
    CStringArray folders;
    for (const wchar_t* entry : entries)
        folders.Add(entry);
    element.SetPublishFolders(folders);
}

CString HeadWithSource(const wchar_t* source)
{
    CString expected = webtest::ReadFixture("default-head.txt");
    // The fixture names the script without a folder. If that text were missing, Replace would
    // change nothing and the comparison with a folder would fail.
    expected.Replace(L"src=\"jukelet.min.js\"", source);
    return expected;
}
} // namespace

TEST(HeadScripts, WithoutAScriptFolder)
{
    auto element = jktest::NewElement();
    webtest::ExpectSameText(element->GetHeaderHtml(), webtest::ReadFixture("default-head.txt"));
    // Folders for other types change nothing.
    SetFolders(*element, {L"mp3|audio", L"jpg|images", L"json|data"});
    webtest::ExpectSameText(element->GetHeaderHtml(), webtest::ReadFixture("default-head.txt"));
}

TEST(HeadScripts, WithAScriptFolder)
{
    auto element = jktest::NewElement();
    SetFolders(*element, {L"mp3|audio", L"js|scripts"});
    // The sub-folder only: no shared prefix, even when one is set.
    element->SetSharedFolder(L"assets/");
    webtest::ExpectSameText(element->GetHeaderHtml(), HeadWithSource(L"src=\"scripts/jukelet.min.js\""));
}

TEST(HeadScripts, SettingsTracksAndBreakpointsChangeNothing)
{
    auto element = jktest::NewElement();
    element->m_arrTracks.RemoveAll();
    // A track whose file ends in .js must not be taken for the script.
    element->m_arrTracks.Add(L"C:\\a.js|x|");
    element->m_nFontSize = 30;
    element->m_bCoverBackground = 0;
    element->m_mapBreakpoints.SetAt(L"480", L"8|1|1|1|1|1|1|1|1");
    element->LoadBreakpointData(480, 0);
    webtest::ExpectSameText(element->GetHeaderHtml(), webtest::ReadFixture("default-head.txt"));
}

TEST(HeadScripts, DocumentReadyScriptIsEmpty)
{
    auto element = jktest::NewElement();
    EXPECT_EQ(element->GetDocumentReadyScript().GetLength(), 0);
    SetFolders(*element, {L"js|scripts"});
    EXPECT_EQ(element->GetDocumentReadyScript().GetLength(), 0);
}
