// Tags through TagLib. The format comes from the extension, else from the content (TagLib's FileRef);
// pictures are read per tag type, since TagLib's common interface does not carry them.
#include "tags/TagReader.h"

#include "platform/FileSystem.h"

#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/itfile.h>
#include <taglib/modfile.h>
#include <taglib/mp4file.h>
#include <taglib/mp4properties.h>
#include <taglib/mp4tag.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/s3mfile.h>
#include <taglib/speexfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/trueaudiofile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>
#include <taglib/xmfile.h>

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <fstream>
#include <initializer_list>
#include <sys/stat.h>

namespace tags
{
namespace
{
constexpr int kFrontCover = 3; // picture type "front cover" in ID3v2 and FLAC alike

CString Trimmed(const TagLib::String& text)
{
    std::wstring wide = text.toWString();
    size_t first = 0;
    while (first < wide.size() && (std::iswspace(wide[first]) || wide[first] == L'\0'))
        ++first;
    size_t last = wide.size();
    while (last > first && (std::iswspace(wide[last - 1]) || wide[last - 1] == L'\0'))
        --last;
    return CString(wide.substr(first, last - first).c_str());
}

// The leading number of "3" or "3/12"; 0 when there is none. Saturates instead of overflowing.
unsigned LeadingNumber(const TagLib::String& text)
{
    unsigned value = 0;
    bool any = false;
    for (wchar_t c : text.toWString())
    {
        if (c == L' ' && !any)
            continue;
        if (c < L'0' || c > L'9')
            break;
        any = true;
        unsigned digit = unsigned(c - L'0');
        value = value > (0xFFFFFFFFu - digit) / 10 ? 0xFFFFFFFFu : value * 10 + digit;
    }
    return value;
}

unsigned PropertyNumber(const TagLib::PropertyMap& properties, const char* key)
{
    auto found = properties.find(key);
    if (found == properties.end() || found->second.isEmpty())
        return 0;
    return LeadingNumber(found->second.front());
}

// The values of a property joined with ", " (trimmed, empty ones left out): TagLib's common interface
// runs several artists together with spaces, and some formats (RIFF INFO) fill only the property map.
CString PropertyText(const TagLib::PropertyMap& properties, const char* key)
{
    auto found = properties.find(key);
    CString joined;
    if (found == properties.end())
        return joined;
    for (const TagLib::String& value : found->second)
    {
        CString text = Trimmed(value);
        if (text.IsEmpty())
            continue;
        if (!joined.IsEmpty())
            joined += L", ";
        joined += text;
    }
    return joined;
}

// Why browsers do not play the file, from its format and, where a container holds several, its codec;
// empty when they do.
std::string UnplayableReason(TagLib::File* file)
{
    auto reason = [](const char* format) { return std::string(format) + ": browsers do not play it"; };
    if (dynamic_cast<TagLib::RIFF::AIFF::File*>(file))
        return reason("AIFF");
    if (dynamic_cast<TagLib::ASF::File*>(file))
        return reason("WMA");
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file))
        if (mp4->audioProperties() && mp4->audioProperties()->codec() == TagLib::MP4::Properties::ALAC)
            return reason("ALAC");
    if (dynamic_cast<TagLib::APE::File*>(file))
        return reason("Monkey's Audio");
    if (dynamic_cast<TagLib::WavPack::File*>(file))
        return reason("WavPack");
    if (dynamic_cast<TagLib::MPC::File*>(file))
        return reason("Musepack");
    if (dynamic_cast<TagLib::TrueAudio::File*>(file))
        return reason("TrueAudio");
    if (dynamic_cast<TagLib::Ogg::Speex::File*>(file))
        return reason("Speex");
    if (dynamic_cast<TagLib::Mod::File*>(file) || dynamic_cast<TagLib::S3M::File*>(file) ||
        dynamic_cast<TagLib::IT::File*>(file) || dynamic_cast<TagLib::XM::File*>(file))
        return reason("tracker module");
    return {};
}

// Keeps the first picture offered, and replaces it once by the first front cover.
class CoverChoice
{
public:
    void Offer(int type, const TagLib::String& mimeType, const TagLib::ByteVector& data)
    {
        if (data.isEmpty() || m_front)
            return;
        if (m_have && type != kFrontCover)
            return;
        m_picture.mimeType = mimeType.to8Bit(true);
        m_picture.data.assign(data.begin(), data.end());
        m_have = true;
        m_front = type == kFrontCover;
    }
    bool Have() const { return m_have; }
    Picture& Get() { return m_picture; }

private:
    bool m_have = false;
    bool m_front = false;
    Picture m_picture;
};

void OfferId3v2(CoverChoice& choice, TagLib::ID3v2::Tag* tag)
{
    if (!tag)
        return;
    for (TagLib::ID3v2::Frame* frame : tag->frameList("APIC"))
        if (auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame))
            choice.Offer(int(picture->type()), picture->mimeType(), picture->picture());
}

void OfferFlacPictures(CoverChoice& choice, const TagLib::List<TagLib::FLAC::Picture*>& pictures)
{
    for (TagLib::FLAC::Picture* picture : pictures)
        choice.Offer(int(picture->type()), picture->mimeType(), picture->data());
}

void OfferMp4(CoverChoice& choice, TagLib::MP4::Tag* tag)
{
    if (!tag || !tag->contains("covr"))
        return;
    // MP4 cover art has no picture type: the first one is the cover.
    for (const TagLib::MP4::CoverArt& art : tag->item("covr").toCoverArtList())
    {
        const char* mime = "";
        switch (art.format())
        {
        case TagLib::MP4::CoverArt::JPEG:
            mime = "image/jpeg";
            break;
        case TagLib::MP4::CoverArt::PNG:
            mime = "image/png";
            break;
        case TagLib::MP4::CoverArt::GIF:
            mime = "image/gif";
            break;
        case TagLib::MP4::CoverArt::BMP:
            mime = "image/bmp";
            break;
        default:
            break;
        }
        choice.Offer(kFrontCover, mime, art.data());
    }
}

void ReadCover(TagLib::File* file, CoverChoice& choice)
{
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        OfferId3v2(choice, mpeg->ID3v2Tag(false));
    else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file))
    {
        OfferFlacPictures(choice, flac->pictureList());
        if (!choice.Have())
            OfferId3v2(choice, flac->ID3v2Tag(false));
    }
    else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file))
        OfferMp4(choice, mp4->tag());
    else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        OfferId3v2(choice, wav->ID3v2Tag());
    else if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file))
        OfferId3v2(choice, aiff->tag());
    else if (auto* xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag()))
        OfferFlacPictures(choice, xiph->pictureList());
}

TrackTags ReadFrom(TagLib::IOStream* stream)
{
    TrackTags result;
    result.status = TrackTags::Status::NotAudio;
    TagLib::FileRef ref(stream, true, TagLib::AudioProperties::Fast);
    TagLib::File* file = ref.file();
    // A file of a known type in which no audio was found is no audio file.
    if (ref.isNull() || !file->audioProperties() || file->audioProperties()->sampleRate() <= 0)
        return result;
    result.status = TrackTags::Status::Audio;
    if (TagLib::Tag* tag = file->tag())
    {
        result.title = Trimmed(tag->title());
        result.artist = Trimmed(tag->artist());
        result.track = tag->track();
    }
    TagLib::PropertyMap properties = file->properties();
    if (result.title.IsEmpty())
        result.title = PropertyText(properties, "TITLE");
    if (CString artists = PropertyText(properties, "ARTIST"); !artists.IsEmpty())
        result.artist = artists;
    result.unplayable = UnplayableReason(file);
    if (result.track == 0)
        result.track = PropertyNumber(properties, "TRACKNUMBER");
    result.disc = PropertyNumber(properties, "DISCNUMBER");
    CoverChoice choice;
    ReadCover(file, choice);
    if (choice.Have())
    {
        result.hasCover = true;
        result.cover = std::move(choice.Get());
    }
    return result;
}
} // namespace

namespace
{
// How far into a file, past its ID3v2 tags, the first sign of audio must come. TagLib would look
// through the whole file for it, which for a large file that is no audio (a pre-allocated, zero-filled
// one) takes minutes.
constexpr size_t kAudioWindow = 1 << 20;

bool HasExtension(const std::string& path, std::initializer_list<const char*> extensions)
{
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* e : extensions)
        if (extension == e)
            return true;
    return false;
}

// An MPEG audio frame header at data: the sync bits, a version, a layer, a bit rate and a sample rate
// that exist.
bool IsMpegFrameHeader(const unsigned char* data)
{
    return data[0] == 0xFF && (data[1] & 0xE0) == 0xE0 && ((data[1] >> 3) & 3) != 1 &&
           ((data[1] >> 1) & 3) != 0 && (data[2] >> 4) != 0xF && (data[2] >> 4) != 0 &&
           ((data[2] >> 2) & 3) != 3;
}

// Whether the file may be audio, from a bounded read of its start: past any ID3v2 tags (their size is in
// their headers, so a large cover costs no reading) the next bytes are not all zero, and a file whose
// extension makes TagLib search for the start of its format (MPEG, FLAC, Ogg) has it among them.
bool MayBeAudio(std::ifstream& in, const std::string& path)
{
    std::streamoff start = 0;
    for (int tags = 0; tags < 16; ++tags)
    {
        unsigned char header[10];
        in.seekg(start);
        if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'I' ||
            header[1] != 'D' || header[2] != '3' || ((header[6] | header[7] | header[8] | header[9]) & 0x80))
            break;
        std::streamoff size = (std::streamoff(header[6]) << 21) | (std::streamoff(header[7]) << 14) |
                              (std::streamoff(header[8]) << 7) | std::streamoff(header[9]);
        start += 10 + size + ((header[5] & 0x10) ? 10 : 0);
    }
    in.clear();
    in.seekg(start);
    std::vector<unsigned char> window(kAudioWindow);
    in.read(reinterpret_cast<char*>(window.data()), std::streamsize(window.size()));
    window.resize(size_t(in.gcount()));
    if (std::all_of(window.begin(), window.end(), [](unsigned char c) { return c == 0; }))
        return false;
    // The formats TagLib searches for their start: their mark must be in the window.
    auto holds = [&window](const char* mark)
    { return std::search(window.begin(), window.end(), mark, mark + 4) != window.end(); };
    if (HasExtension(path, {"flac"}))
        return holds("fLaC");
    if (HasExtension(path, {"ogg", "oga", "opus", "spx"}))
        return holds("OggS");
    if (!HasExtension(path, {"mp3", "mp2", "mpga", "mpeg"}))
        return true;
    for (size_t i = 0; i + 4 <= window.size(); ++i)
        if (IsMpegFrameHeader(&window[i]))
            return true;
    return false;
}
} // namespace

TrackTags ReadTrackTags(const wchar_t* path)
{
    std::string native = NativePath(path);
    struct stat status
    {
    };
    if (stat(native.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return TrackTags{};
    {
        // TagLib opens files it may not read as read-only streams that fail later; ask first.
        std::ifstream probe(native, std::ios::binary);
        if (!probe)
            return TrackTags{};
        if (!MayBeAudio(probe, native))
        {
            TrackTags notAudio;
            notAudio.status = TrackTags::Status::NotAudio;
            return notAudio;
        }
    }
    TagLib::FileStream stream(native.c_str(), true);
    if (!stream.isOpen())
        return TrackTags{};
    return ReadFrom(&stream);
}

TrackTags ReadTrackTagsFromMemory(const unsigned char* data, size_t size)
{
    TagLib::ByteVector bytes(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));
    TagLib::ByteVectorStream stream(bytes);
    return ReadFrom(&stream);
}
} // namespace tags
