// Feeds arbitrary bytes to qshost's XSPF reader, both as text decoded from the bytes and through the
// playlist reader under an .xspf name: refusal as bad input is expected, anything else is a fault.
#include "host/Errors.h"
#include "host/Playlist.h"
#include "host/XspfReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    try
    {
        for (const qshost::PlaylistEntry& entry : qshost::ParsePlaylist(bytes, "list.xspf"))
            (void)(entry.location.GetLength() + entry.title.GetLength() + entry.creator.GetLength() +
                   entry.image.GetLength());
    }
    catch (const qshost::HostError& error)
    {
        if (error.Status() != qshost::kExitBadInput)
            __builtin_trap();
    }
    // Every byte as one character, control characters and all, straight to the scanner.
    std::wstring text(bytes.begin(), bytes.end());
    for (const qshost::PlaylistEntry& entry : qshost::ParseXspf(text))
        (void)entry.location.GetLength();
    return 0;
}
