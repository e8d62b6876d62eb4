// A project held in memory: the live elements in page order, with what the host itself keeps about each
// (the identifier and rectangle it gave, the breakpoint it made current).
#pragma once

#include "host/ModuleLoader.h"
#include "host/ProjectLock.h"
#include "host/TrackLocations.h"

#include <memory>
#include <string>
#include <vector>

namespace qshost
{
struct Element
{
    ElementPtr object;
    int id = 0;
    RECT rect{0, 0, 0, 0};
    int breakpoint = -1;
};

class Project
{
public:
    explicit Project(Module& module) : m_module(module) {}

    // Takes the project's lock (ProjectLock), then reads and loads every element; BadInput when the file
    // is unreadable, damaged or foreign. Relative track files and images are resolved against the
    // project's folder (TrackLocations) and stored relative again by Save. The lock is held until the project
    // is destroyed, so a change opened here and saved with Save is never interleaved with another run's.
    void Open(const std::string& path);
    // Reads and loads every element without the lock, for commands that change nothing: a save replaces
    // the file in one step, so a reader sees one whole version.
    void OpenToRead(const std::string& path);
    // Takes the lock of the project at path unless held already (Open takes it).
    void Lock(const std::string& path);
    // Under the lock: stores every element and replaces the file in one step. A symlinked path is
    // written through to its real file (the link stays), the file keeps its permissions, and temporary
    // copies that a killed earlier save left beside it are removed. A project never opened whose file
    // is not there yet is saved as SaveNew does.
    void Save(const std::string& path);
    // Stores every element as a new project at path; BadInput when a file of that name exists, also
    // one that another run made meanwhile.
    void SaveNew(const std::string& path);

    int Count() const { return int(m_elements.size()); }
    Element& At(int index) { return m_elements.at(size_t(index)); }
    CQuillsiteExtension* Object(int index) { return At(index).object.get(); }
    Module& GetModule() { return m_module; }

    // Appends a new element with the defaults; returns its index.
    int AddDefault();
    // Appends an element and loads its settings from a block; BadInput naming what when it does not load.
    int Import(const std::vector<unsigned char>& block, const std::string& what);
    // Where the project's relative entries point; set up by Open and OpenToRead.
    TrackLocations& Locations() { return *m_locations; }
    // The element's block as Serialize stores it, with the entries as the project stores them (those
    // read relative, or kept relative by an import, relative to the project's folder).
    std::vector<unsigned char> StoreBlock(int index);

    // The text id of the element at index: valid as an HTML id, a CSS selector and a script name.
    static std::string TextId(int index) { return "jukelet" + std::to_string(index); }

private:
    // Places a new element as the host does: create, identify, move.
    Element& Place(int id, const RECT& rect);
    void LoadBlock(CQuillsiteExtension* element, const std::vector<unsigned char>& block,
                   const std::string& what);

    void Load(const std::string& path);
    std::vector<unsigned char> Bytes();

    Module& m_module;
    std::vector<Element> m_elements;
    std::unique_ptr<ProjectLock> m_lock;
    std::unique_ptr<TrackLocations> m_locations;
};
} // namespace qshost
