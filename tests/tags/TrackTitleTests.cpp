// The title of an entry from tags: "TITLE - ARTIST", else TITLE, else "FILE NAME - ARTIST", else the file
// name.
#include "tags/TrackTitle.h"

#include <gtest/gtest.h>

TEST(EntryTitle, FollowsTheRuleOfTitleArtistAndFileName)
{
    struct Case
    {
        const wchar_t* title;
        const wchar_t* artist;
        const wchar_t* path;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"Song", L"Band", L"/m/x.mp3", L"Song - Band"},
        {L"Song", L"", L"/m/x.mp3", L"Song"},
        {L"", L"Band", L"/m/x.mp3", L"x - Band"},
        {L"", L"Band", L"/m/03 Intro.flac", L"03 Intro - Band"},
        {L"", L"", L"/m/Some Track.mp3", L"Some Track"},
        // A backslash is part of a file name on this system.
        {L"", L"", L"/m/AC\\DC - Back in Black.mp3", L"AC\\DC - Back in Black"},
        {L"", L"", L"/m/two.dots.ogg", L"two.dots"},
        {L"", L"", L"/m/no extension", L"no extension"},
        {L"", L"", L"/m/.hidden", L".hidden"},
        // Tags and file names are text: the title shows them as written, none of it is markup.
        {L"<img src=x onerror=alert(1)>", L"", L"/m/x.mp3", L"&lt;img src=x onerror=alert(1)&gt;"},
        {L"R&B &amp; Soul", L"O'Neil \"Jr\"", L"/m/x.mp3",
         L"R&amp;B &amp;amp; Soul - O&#39;Neil &quot;Jr&quot;"},
        {L"", L"x</li><li>y", L"/m/x.mp3", L"x - x&lt;/li&gt;&lt;li&gt;y"},
        {L"", L"", L"/m/<Untitled>.mp3", L"&lt;Untitled&gt;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tags::EntryTitle(c.title, c.artist, c.path), CString(c.expected)) << c.path;
}
