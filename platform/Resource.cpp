/*
 * Looks up resources in tables that modules carry in memory, and keeps a linked chain of extension
 * modules to search. A resource handle is the address of its table entry, so loading and sizing
 * just read that entry. A chain entry copies its handles from the module's record, so the record
 * has to be initialised before the entry is built.
 */
#include "Resource.h"

#include <cstring>

namespace
{
CDynLinkLibrary* g_chain = nullptr;
HINSTANCE g_appResources = nullptr;

// A number equals only the same number: if either side is one, the pointers are compared and
// neither is read as text.
bool SameId(LPCWSTR a, LPCWSTR b)
{
    if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b))
        return a == b;
    return CString(a).CompareNoCase(b) == 0;
}
} // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    if (!module || !module->resources)
        return nullptr;
    // The scan is linear and takes the first match in table order; the language field plays no
    // part.
    const JK_RESOURCE_TABLE& table = *module->resources;
    for (size_t i = 0; i < table.count; ++i)
        if (SameId(table.items[i].type, type) && SameId(table.items[i].name, name))
            return reinterpret_cast<HRSRC>(const_cast<JK_RESOURCE*>(&table.items[i]));
    return nullptr;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    if (!resource)
        return nullptr;
    return const_cast<void*>(reinterpret_cast<const JK_RESOURCE*>(resource)->data);
}

LPVOID LockResource(HGLOBAL data)
{
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    return resource ? reinterpret_cast<const JK_RESOURCE*>(resource)->size : 0;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size)
{
    if (!module || !module->path || size == 0)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    CString path = FromUtf8(module->path);
    // One place is kept for the zero: with size 5 and a path of 9 characters, 4 are copied and 4
    // is returned.
    DWORD n = std::min<DWORD>(DWORD(path.GetLength()), size - 1);
    std::wmemcpy(buffer, path.GetString(), n);
    buffer[n] = L'\0';
    return n;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
    if (!module)
        return FALSE;
    // A repeated call keeps the handles of the first one and still reports success.
    if (!state.bInitialized)
    {
        state.hModule = module;
        state.hResource = module;
        state.bInitialized = TRUE;
    }
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    CDynLinkLibrary** link = &g_chain;
    while (*link)
    {
        CDynLinkLibrary* entry = *link;
        // After a removal link stays put, because it already leads to the next entry. The entry is
        // off the chain before the delete, so its destructor finds nothing to unlink.
        if (entry->m_hModule == state.hModule)
        {
            *link = entry->m_pNextDLL;
            entry->m_pNextDLL = nullptr;
            delete entry;
        }
        else
            link = &entry->m_pNextDLL;
    }
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_pNextDLL(g_chain)
{
    // New entries go to the head, so the module added last is searched first.
    g_chain = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    // Entries leave the chain through AfxTermExtensionModule; one destroyed directly unlinks itself.
    for (CDynLinkLibrary** link = &g_chain; *link; link = &(*link)->m_pNextDLL)
        if (*link == this)
        {
            *link = m_pNextDLL;
            break;
        }
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type)
{
    for (CDynLinkLibrary* entry = g_chain; entry; entry = entry->m_pNextDLL)
        if (FindResourceW(entry->m_hResource, name, type))
            return entry->m_hResource;
    return g_appResources;
}

HINSTANCE AfxGetResourceHandle()
{
    return g_appResources;
}
