// Feeds arbitrary bytes to qshost's playlist reader as M3U, M3U8 and PLS: refusal as bad input is
// expected, anything else (a crash, another exception) is a fault.
#include "host/Errors.h"
#include "host/Playlist.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    for (const char* name : {"list.m3u", "list.m3u8", "list.pls", "list.txt"})
    {
        try
        {
            for (const qshost::PlaylistEntry& entry : qshost::ParsePlaylist(bytes, name))
                (void)(entry.location.GetLength() + entry.title.GetLength());
        }
        catch (const qshost::HostError& error)
        {
            if (error.Status() != qshost::kExitBadInput)
                __builtin_trap();
        }
    }
    return 0;
}
