// Module records, their resource tables and the chain of loaded extension modules.
#pragma once

#include "platform/Export.h"

#include "CString.h"

// One resource of a module. Type and name are texts or numbers (MAKEINTRESOURCE).
struct JK_RESOURCE
{
    LPCWSTR type;
    LPCWSTR name;
    WORD language;
    const void* data;
    DWORD size;
};

struct JK_RESOURCE_TABLE
{
    const JK_RESOURCE* items;
    size_t count;
};

// What a module handle points at: the module's file and its resources. A module owns one as
// constant-initialised data and fills in its path when it is loaded.
struct HINSTANCE__
{
    const char* path;
    const JK_RESOURCE_TABLE* resources;
};

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

// Resource look-up in one module. Text names and types compare without regard to case.
JK_PLATFORM_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
JK_PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
JK_PLATFORM_API LPVOID LockResource(HGLOBAL data);
JK_PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);
// The module's file path; copies at most size - 1 characters and a zero, returns the count copied.
JK_PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

// The record an extension module keeps for itself.
struct AFX_EXTENSION_MODULE
{
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
};

JK_PLATFORM_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Takes the module's entries out of the chain and ends them.
JK_PLATFORM_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// One entry of the chain of loaded extension modules, searched for resources. Created on the heap;
// the chain owns it and AfxTermExtensionModule ends it.
class JK_PLATFORM_API CDynLinkLibrary
{
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    virtual ~CDynLinkLibrary();

    HMODULE m_hModule;
    HMODULE m_hResource;
    CDynLinkLibrary* m_pNextDLL;
};

// The first module in the chain that holds the resource, else the application's resource handle.
JK_PLATFORM_API HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
JK_PLATFORM_API HINSTANCE AfxGetResourceHandle();
