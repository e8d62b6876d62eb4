#include "host/Project.h"

#include "host/Errors.h"
#include "host/Files.h"
#include "host/OutputText.h"
#include "host/ProjectFile.h"

#include "platform/CArchive.h"
#include "platform/CException.h"

#include <filesystem>
#include <new>

namespace qshost
{
namespace
{
// New elements sit side by side so that none overlaps another.
RECT DefaultRect(int index)
{
    LONG left = LONG(index) * 320;
    return RECT{left, 0, left + 300, 300};
}
} // namespace

Element& Project::Place(int id, const RECT& rect)
{
    Element element{CreateElement(m_module), id, rect, -1};
    element.object->SetID(id);
    element.object->Move(&element.rect);
    m_elements.push_back(std::move(element));
    return m_elements.back();
}

void Project::LoadBlock(CQuillsiteExtension* element, const std::vector<unsigned char>& block,
                        const std::string& what)
{
    std::string problem;
    try
    {
        CMemFile file(block.data(), block.size());
        CArchive archive(&file, CArchive::load);
        element->Serialize(archive);
        if (ULONGLONG left = archive.GetRemaining())
            problem = std::to_string(left) + " bytes of the block were not read";
    }
    catch (CException* e)
    {
        problem = ToOutputUtf8(e->GetErrorMessage());
        e->Delete();
    }
    catch (const std::bad_alloc&)
    {
        problem = "out of memory";
    }
    if (!problem.empty())
        throw BadInput(what + " is not a valid element block: " + problem);
}

void Project::Lock(const std::string& path)
{
    if (!m_lock)
        m_lock = std::make_unique<ProjectLock>(path);
}

void Project::Open(const std::string& path)
{
    Lock(path);
    Load(path);
}

void Project::OpenToRead(const std::string& path)
{
    Load(path);
}

void Project::Load(const std::string& path)
{
    m_locations = std::make_unique<TrackLocations>(
        std::filesystem::absolute(path).lexically_normal().parent_path().string());
    std::vector<ElementRecord> records = ParseProject(ReadWholeFile(path, "PROJECT"), path);
    for (size_t i = 0; i < records.size(); ++i)
    {
        const ElementRecord& record = records[i];
        // Placed first, then loaded: the element keeps what its block holds, its stored identifier included.
        Element& element = Place(record.id, record.rect);
        LoadBlock(element.object.get(), record.block, path + ": element " + std::to_string(i));
        CStringArray& tracks = element.object->m_arrTracks;
        for (INT_PTR t = 0; t < tracks.GetSize(); ++t)
            tracks[t] = m_locations->Resolved(tracks[t]);
        // The element does not store which breakpoint is current; the host makes it current again so that
        // later edits are filed under the breakpoint its sizes belong to.
        element.breakpoint = record.breakpoint;
        if (record.breakpoint != -1)
            element.object->LoadBreakpointData(record.breakpoint, 0);
    }
}

std::vector<unsigned char> Project::Bytes()
{
    std::vector<ElementRecord> records;
    for (int i = 0; i < Count(); ++i)
    {
        const Element& element = m_elements[size_t(i)];
        records.push_back(ElementRecord{element.id, element.rect, element.breakpoint, StoreBlock(i)});
    }
    return FormatProject(records);
}

void Project::SaveNew(const std::string& path)
{
    std::vector<unsigned char> bytes = Bytes();
    WriteFileNew(path, bytes.data(), bytes.size());
}

void Project::Save(const std::string& path)
{
    std::vector<unsigned char> bytes = Bytes();
    // A project that was never opened and is not there yet has no file to lock: it is made new.
    std::error_code error;
    if (!m_lock && !std::filesystem::exists(path, error))
    {
        WriteFileNew(path, bytes.data(), bytes.size());
        return;
    }
    Lock(path);
    std::string real = RealProjectPath(path);
    RemoveTemporaryCopies(real);
    WriteFileKeeping(real, bytes.data(), bytes.size());
}

int Project::AddDefault()
{
    int index = Count();
    Place(index, DefaultRect(index));
    return index;
}

int Project::Import(const std::vector<unsigned char>& block, const std::string& what)
{
    int index = Count();
    Element& element = Place(index, DefaultRect(index));
    LoadBlock(element.object.get(), block, what);
    return index;
}

std::vector<unsigned char> Project::StoreBlock(int index)
{
    // Stored with the entries as read (relative ones relative again), then given back resolved.
    CStringArray& tracks = Object(index)->m_arrTracks;
    CStringArray resolved;
    if (m_locations)
    {
        resolved.Copy(tracks);
        for (INT_PTR t = 0; t < tracks.GetSize(); ++t)
            tracks[t] = m_locations->Stored(tracks[t]);
    }
    CMemFile file;
    try
    {
        CArchive archive(&file, CArchive::store);
        Object(index)->Serialize(archive);
        archive.Close();
    }
    catch (...)
    {
        if (m_locations)
            tracks.Copy(resolved);
        throw;
    }
    if (m_locations)
        tracks.Copy(resolved);
    return file.Data();
}
} // namespace qshost
