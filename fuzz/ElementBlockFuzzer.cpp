// Loads arbitrary bytes as an element's block into a new element, forms its markup, then saves and
// reloads what was read.
#include "tests/support/ModuleFixture.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto element = jktest::NewElement();
    if (!element)
        std::abort();
    CMemFile file(data, size);
    CArchive archive(&file, CArchive::load);
    try
    {
        element->Serialize(archive);
    }
    catch (CArchiveException* e)
    {
        if (e->m_cause != CArchiveException::endOfFile)
            std::abort();
        e->Delete();
        return 0;
    }
    // Whatever its track list holds, the element's markup is formed (the address encoding sees
    // every character).
    (void)element->GetHtml(L"");
    // A block that loaded saves into one that loads to the same bytes.
    CMemFile first;
    {
        CArchive out(&first, CArchive::store);
        element->Serialize(out);
        out.Close();
    }
    auto again = jktest::NewElement();
    CMemFile in(first.Data().data(), first.Data().size());
    CArchive reread(&in, CArchive::load);
    again->Serialize(reread);
    CMemFile second;
    {
        CArchive out(&second, CArchive::store);
        again->Serialize(out);
        out.Close();
    }
    if (first.Data() != second.Data())
        std::abort();
    return 0;
}
