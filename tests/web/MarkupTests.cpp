#include "tests/support/ModuleFixture.h"

#include "web/Icons.h"

#include "WebTestSupport.h"

namespace
{
// The default element's markup: the fixture with the five icon paths in their places.
CString ExpectedDefaultMarkup()
{
    CString text = webtest::ReadFixture("default-markup.txt");
    for (const wchar_t* path :
         {kToggleIconPath, kPreviousIconPath, kPlayIconPath, kPauseIconPath, kNextIconPath})
    {
        int at = text.Find(L"d=\"PATH\"");
        EXPECT_GE(at, 0);
        text = text.Left(at + 3) + path + text.Mid(at + 7);
    }
    return text;
}

// The playlist lines: those after the "<ol>" line and before the "</ol>" line.
std::vector<std::wstring> PlaylistLines(const CString& markup)
{
    std::vector<std::wstring> lines = webtest::SplitLines(markup);
    std::vector<std::wstring> playlist;
    bool inList = false;
    for (const std::wstring& line : lines)
    {
        if (line == L"         </ol>")
            break;
        if (inList)
            playlist.push_back(line);
        if (line == L"         <ol>")
            inList = true;
    }
    return playlist;
}

std::wstring ItemLine(const wchar_t* href, const wchar_t* image, const wchar_t* title)
{
    return std::wstring(L"            <li><a href=\"") + href + L"\" data-image=\"" + image + L"\">" + title +
           L"</a></li>";
}

// The playlist of a new element holding only `entry`, published with the shared prefix and folder
// list given: its lines.
std::vector<std::wstring> PlaylistOf(const wchar_t* entry, const wchar_t* shared,
                                     const std::vector<const wchar_t*>& folders)
{
    auto element = jktest::NewElement();
    element->m_arrTracks.RemoveAll();
    element->m_arrTracks.Add(entry);
    element->SetSharedFolder(shared);
    CStringArray list;
    for (const wchar_t* f : folders)
        list.Add(f);
    element->SetPublishFolders(list);
    return PlaylistLines(element->GetHtml(L""));
}
} // namespace

TEST(Markup, DefaultElementLineByLine)
{
    auto element = jktest::NewElement();
    CString html = element->GetHtml(L"");
    // 42 fixed lines and one per default track, each ended by CR LF, addresses as the tracks hold them.
    EXPECT_EQ(webtest::SplitLines(html).size(), 47u);
    webtest::ExpectSameText(html, ExpectedDefaultMarkup());
}

TEST(Markup, TheHostsArgumentIsNotRead)
{
    auto element = jktest::NewElement();
    EXPECT_TRUE(element->GetHtml(L"<anything>") == element->GetHtml(nullptr));
}

TEST(Markup, PlaylistLineAddresses)
{
    struct Case
    {
        const wchar_t* entry;
        const wchar_t* shared;
        std::vector<const wchar_t*> folders;
        const wchar_t *href, *image, *title;
    } cases[] = {
        // Local files go through the shared prefix and, when their type has one, a sub-folder.
        {L"C:\\Music\\song.mp3|Song|C:\\Pics\\cover.jpg",
         L"media/",
         {L"mp3|audio"},
         L"media/audio/song.mp3",
         L"media/cover.jpg",
         L"Song"},
        // A local path with "/" ends its components there too.
        {L"/home/ann/Music/song.mp3|Song|/home/ann/Pics/cover.jpg|",
         L"media/",
         {L"mp3|audio"},
         L"media/audio/song.mp3",
         L"media/cover.jpg",
         L"Song"},
        {L"C:\\Music/live\\song.mp3|Song|pics/cover.jpg",
         L"",
         {L"mp3|audio", L"jpg|images"},
         L"audio/song.mp3",
         L"images/cover.jpg",
         L"Song"},
        {L"C:\\Music\\song.mp3|Song|C:\\Pics\\cover.jpg", L"", {}, L"song.mp3", L"cover.jpg", L"Song"},
        // An empty image is neither remote nor has an extension: the shared prefix alone.
        {L"C:\\Music\\song.mp3|Song|",
         L"media/",
         {L"mp3|audio"},
         L"media/audio/song.mp3",
         L"media/",
         L"Song"},
        {L"C:\\Music\\song.mp3|Song", L"", {L"mp3|audio"}, L"audio/song.mp3", L"", L"Song"},
        // Web addresses stay exactly as written, capitals included, whatever folders there are.
        {L"HTTPS://Example.COM/Song.MP3|Loud|Http://Example.COM/a.JPG|",
         L"media/",
         {L"mp3|audio", L"jpg|images"},
         L"HTTPS://Example.COM/Song.MP3",
         L"Http://Example.COM/a.JPG",
         L"Loud"},
        // Titles are the author's own text: nothing is escaped (a local name's "&" is, see below).
        {L"a&b.mp3|<b>Rock & Roll</b> \"live\"|", L"", {}, L"a%26b.mp3", L"", L"<b>Rock & Roll</b> \"live\""},
        // No separator: a file reference without title or image; fields past the image are ignored.
        {L"song.mp3", L"", {}, L"song.mp3", L"", L""},
        {L"a.mp3|T|b.jpg|x|y", L"", {}, L"a.mp3", L"b.jpg", L"T"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::wstring> lines = PlaylistOf(c.entry, c.shared, c.folders);
        ASSERT_EQ(lines.size(), 1u) << ToUtf8(c.entry);
        EXPECT_EQ(lines[0], ItemLine(c.href, c.image, c.title)) << ToUtf8(c.entry);
    }
}

// The folder and file names of a local file are percent-encoded where the page could not reach
// the published file otherwise; the shared prefix, web addresses and titles stay as written.
TEST(Markup, LocalAddressesAreEncoded)
{
    struct Case
    {
        const wchar_t* entry;
        const wchar_t* shared;
        const wchar_t* folder;
        const wchar_t *href, *image, *title;
    } cases[] = {
        // A fragment, an escape, a query, a quote that would end the attribute, blanks.
        {L"C:\\Music\\a#b.mp3|T|C:\\Pics\\O'Brien #2.jpg", L"media/", L"mp3|audio", L"media/audio/a%23b.mp3",
         L"media/O'Brien%20%232.jpg", L"T"},
        {L"/home/ann/50%.mp3|100%|", L"", L"", L"50%25.mp3", L"", L"100%"},
        {L"C:\\Music\\what?.mp3|T|", L"", L"", L"what%3F.mp3", L"", L"T"},
        {L"C:\\Music\\say \"hi\".mp3|T|", L"", L"", L"say%20%22hi%22.mp3", L"", L"T"},
        {L"C:\\Music\\tab\there.mp3|T|", L"", L"", L"tab%09here.mp3", L"", L"T"},
        // Every "&": with or without ";" after it the browser may read a character reference.
        {L"C:\\Music\\a&amp;b.mp3|T|", L"", L"", L"a%26amp;b.mp3", L"", L"T"},
        {L"C:\\Music\\a&#38;b.mp3|T|", L"", L"", L"a%26%2338;b.mp3", L"", L"T"},
        {L"C:\\Music\\Rock&Roll;.mp3|T|", L"", L"", L"Rock%26Roll;.mp3", L"", L"T"},
        {L"C:\\Music\\&amp.mp3|T|", L"", L"", L"%26amp.mp3", L"", L"T"},
        {L"C:\\Music\\&lt&gt\\&copy2.mp3|T|", L"", L"mp3|a&b", L"a%26b/%26copy2.mp3", L"", L"T"},
        {L"C:\\Music\\Rock & Roll&.mp3|T|", L"", L"", L"Rock%20%26%20Roll%26.mp3", L"", L"T"},
        // A sub-folder is a folder name too; the shared prefix is an address of the host's.
        {L"C:\\Music\\song.mp3|T|", L"my site/", L"mp3|my #1", L"my site/my%20%231/song.mp3", L"my site/",
         L"T"},
        // Letters outside ASCII are left to the browser, which encodes them itself.
        {L"C:\\M\u00fasica\\canci\u00f3n.mp3|T|", L"", L"", L"canci\u00f3n.mp3", L"", L"T"},
        // Web addresses keep every character.
        {L"https://x.example/a b#c.mp3?x=1&amp;y=2|T|http://x.example/O\"B.jpg", L"media/", L"mp3|audio",
         L"https://x.example/a b#c.mp3?x=1&amp;y=2", L"http://x.example/O\"B.jpg", L"T"},
    };
    for (const Case& c : cases)
    {
        std::vector<const wchar_t*> folders;
        if (*c.folder)
            folders.push_back(c.folder);
        std::vector<std::wstring> lines = PlaylistOf(c.entry, c.shared, folders);
        ASSERT_EQ(lines.size(), 1u) << ToUtf8(c.entry);
        EXPECT_EQ(lines[0], ItemLine(c.href, c.image, c.title)) << ToUtf8(c.entry);
    }
}

TEST(Markup, TracksKeepTheirOrder)
{
    auto element = jktest::NewElement();
    element->m_arrTracks.RemoveAll();
    element->m_arrTracks.Add(L"b.mp3|B|");
    element->m_arrTracks.Add(L"https://x.example/a.mp3|A|");
    element->m_arrTracks.Add(L"b.mp3|B|");
    std::vector<std::wstring> lines = PlaylistLines(element->GetHtml(L""));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], ItemLine(L"b.mp3", L"", L"B"));
    EXPECT_EQ(lines[1], ItemLine(L"https://x.example/a.mp3", L"", L"A"));
    EXPECT_EQ(lines[2], ItemLine(L"b.mp3", L"", L"B"));
}

TEST(Markup, EmptyPlaylist)
{
    auto element = jktest::NewElement();
    element->m_arrTracks.RemoveAll();
    CString expected = ExpectedDefaultMarkup();
    // The "<ol>" line directly followed by the "</ol>" line.
    int first = expected.Find(L"            <li>");
    int last = expected.Find(L"         </ol>");
    ASSERT_GT(first, 0);
    ASSERT_GT(last, first);
    expected = expected.Left(first) + expected.Mid(last);
    CString html = element->GetHtml(L"");
    EXPECT_EQ(webtest::SplitLines(html).size(), 42u);
    webtest::ExpectSameText(html, expected);
}

TEST(Markup, IndependentOfAppearanceAndBreakpoints)
{
    auto element = jktest::NewElement();
    const CString expected = ExpectedDefaultMarkup();
    CQuillsiteExtension& e = *element;
    e.m_strFontName = L"Courier New";
    e.m_nFontSize = 36;
    for (COLORREF* c : {&e.m_clrBackground, &e.m_clrText, &e.m_clrPlaylistBackground,
                        &e.m_clrPlaylistBackgroundHover, &e.m_clrPlaylistText, &e.m_clrPlaylistTextHover,
                        &e.m_clrSeekTrack, &e.m_clrSeekThumb, &e.m_clrSeekThumbHover, &e.m_clrBorder})
        *c = RGB(1, 2, 3);
    for (int* n : {&e.m_nBackgroundAlpha, &e.m_nSeekSpacing, &e.m_nSpare, &e.m_nBorderWidth,
                   &e.m_nBorderRadius, &e.m_nPaddingLeft, &e.m_nPaddingTop, &e.m_nPaddingRight,
                   &e.m_nPaddingBottom, &e.m_nPlaylistPaddingLeft, &e.m_nPlaylistPaddingTop,
                   &e.m_nPlaylistPaddingRight, &e.m_nPlaylistPaddingBottom})
        *n = 0;
    e.m_bCoverBackground = 0;
    e.m_nDisplayMode = 2;
    webtest::ExpectSameText(e.GetHtml(L""), expected);

    e.m_mapBreakpoints.SetAt(L"768", L"20|1|2|3|4|5|6|7|8");
    e.LoadBreakpointData(768, 0);
    webtest::ExpectSameText(e.GetHtml(L""), expected);
}
