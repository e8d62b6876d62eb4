// The host's view of the element's assets: one audio file per track.
#include "core/QuillsiteExtension.h"

#include "tests/support/ModuleFixture.h"

#include <gtest/gtest.h>

TEST(Assets, OnePerTrackWithTheAudioFileAsName)
{
    // Nothing is added first, so the count of 5 and the name at index 4 depend on the tracks a new
    // element starts with; a change to those defaults has to be matched here.
    auto element = jktest::NewElement();
    EXPECT_EQ(element->GetAssetCount(), 5);
    EXPECT_EQ(element->GetAssetFileName(4), L"https://samples.example.com/support/audio/audio-demo-05.mp3");

    element->m_arrTracks.RemoveAll();
    EXPECT_EQ(element->GetAssetCount(), 0);
    element->m_arrTracks.Add(L"C:\\Music\\a.mp3|Title|C:\\Pics\\a.jpg");
    element->m_arrTracks.Add(L"b.mp3");
    // An empty audio field still counts: the list has three entries, so the count is 3, and this
    // one answers with an empty name.
    element->m_arrTracks.Add(L"|Only a title|c.jpg");
    EXPECT_EQ(element->GetAssetCount(), 3);
    EXPECT_EQ(element->GetAssetFileName(0), L"C:\\Music\\a.mp3");
    EXPECT_EQ(element->GetAssetFileName(1), L"b.mp3");
    EXPECT_EQ(element->GetAssetFileName(2), L"");
}

TEST(Assets, RenamingChangesOnlyTheAudioFileOfThatTrack)
{
    struct Case
    {
        const wchar_t* before;
        const wchar_t* after;
    };
    // Only the text before the first separator is replaced, and everything from there on stays,
    // trailing separators included. An entry without a separator gains one.
    const Case cases[] = {
        {L"a.mp3|Title|a.jpg", L"C:\\New\\b.mp3|Title|a.jpg"},
        {L"a.mp3|Title|a.jpg|", L"C:\\New\\b.mp3|Title|a.jpg|"},
        {L"a.mp3", L"C:\\New\\b.mp3|"},
        {L"|Title|", L"C:\\New\\b.mp3|Title|"},
        {L"a.mp3||", L"C:\\New\\b.mp3||"},
    };
    for (const Case& c : cases)
    {
        auto element = jktest::NewElement();
        element->m_arrTracks.RemoveAll();
        // Entries on both sides make a write to a neighbouring index show up.
        element->m_arrTracks.Add(L"first.mp3|First|first.jpg");
        element->m_arrTracks.Add(c.before);
        element->m_arrTracks.Add(L"last.mp3|Last|");
        element->SetAssetFileName(1, L"C:\\New\\b.mp3");
        EXPECT_EQ(element->m_arrTracks[1], c.after) << ToUtf8(c.before);
        EXPECT_EQ(element->m_arrTracks[0], L"first.mp3|First|first.jpg");
        EXPECT_EQ(element->m_arrTracks[2], L"last.mp3|Last|");
        EXPECT_EQ(element->GetAssetFileName(1), L"C:\\New\\b.mp3");
    }
}

TEST(Assets, AnIndexOutsideTheListChangesNothingAndNamesNothing)
{
    auto element = jktest::NewElement();
    CStringArray before;
    before.Copy(element->m_arrTracks);
    // With five default tracks, 5 is the first index past the end and -1 the last one before the
    // start.
    for (int index : {-1, 5, 1000})
    {
        EXPECT_EQ(element->GetAssetFileName(index), L"");
        element->SetAssetFileName(index, L"x.mp3");
    }
    // A size mismatch has to stop the test here, since the loop reads both lists by the same
    // index.
    ASSERT_EQ(element->m_arrTracks.GetSize(), before.GetSize());
    for (INT_PTR i = 0; i < before.GetSize(); ++i)
        EXPECT_EQ(element->m_arrTracks[i], before[i]);
}
