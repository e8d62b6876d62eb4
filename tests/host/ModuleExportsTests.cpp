// The five exports as a program that loads the built module sees them.
#include "core/QuillsiteExtension.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace
{
class ModuleExports : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Kept mapped after dlclose: the window-system libraries the module brings along keep static
        // allocations that a leak checker would report once they were unmapped.
        s_module = dlopen(JUKELET_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(s_module, nullptr) << dlerror();
    }
    static void TearDownTestSuite()
    {
        if (s_module)
            dlclose(s_module);
        s_module = nullptr;
    }
    template <typename Fn> static Fn Export(const char* name)
    {
        return reinterpret_cast<Fn>(dlsym(s_module, name));
    }
    static void* s_module;
};
void* ModuleExports::s_module = nullptr;

struct CopyCase
{
    unsigned capacity;
    const wchar_t* written; // what the buffer holds before its terminating zero
    int result;
};

// Copies with each capacity into a buffer filled with a marker: nothing past the capacity may change.
void CheckCopies(int (*get)(wchar_t*, unsigned int), const std::vector<CopyCase>& cases, const char* name)
{
    constexpr wchar_t kMarker = L'\uFFFF';
    for (const CopyCase& c : cases)
    {
        std::vector<wchar_t> buffer(128, kMarker);
        int result = get(buffer.data(), c.capacity);
        EXPECT_EQ(result, c.result) << name << " capacity " << c.capacity;
        if (c.capacity == 0)
        {
            EXPECT_EQ(buffer[0], kMarker) << name << ": nothing is written with capacity 0";
            continue;
        }
        size_t length = std::wcslen(c.written);
        EXPECT_EQ(std::wstring(buffer.data(), length), c.written) << name << " capacity " << c.capacity;
        EXPECT_EQ(buffer[length], L'\0') << name << " capacity " << c.capacity;
        for (size_t i = c.capacity; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], kMarker) << name << " capacity " << c.capacity << ": written at " << i;
    }
}
} // namespace

TEST_F(ModuleExports, AllFiveAreFoundByName)
{
    for (const char* name : {"GetToolbarBitmap", "GetToolbarText", "CreateExtensionObject",
                             "DeleteExtensionObject", "GetDescription"})
        EXPECT_NE(dlsym(s_module, name), nullptr) << name;
}

TEST_F(ModuleExports, ToolbarTextAcrossCapacities)
{
    auto get = Export<GetToolbarTextFn>("GetToolbarText");
    ASSERT_NE(get, nullptr);
    // At most capacity - 1 characters and a zero; the result is the smaller of length (7) and capacity.
    CheckCopies(get,
                {
                    {100, L"Jukelet", 7},
                    {8, L"Jukelet", 7},
                    {7, L"Jukele", 7},
                    {4, L"Juk", 4},
                    {2, L"J", 2},
                    {1, L"", 1},
                    {0, L"", 0},
                },
                "GetToolbarText");
}

TEST_F(ModuleExports, DescriptionAcrossCapacities)
{
    auto get = Export<GetDescriptionFn>("GetDescription");
    ASSERT_NE(get, nullptr);
    CheckCopies(get,
                {
                    {100, L"Jukelet is an audio player with playlist.", 41},
                    {42, L"Jukelet is an audio player with playlist.", 41},
                    {41, L"Jukelet is an audio player with playlist", 41},
                    {40, L"Jukelet is an audio player with playlis", 40},
                    {8, L"Jukelet", 8},
                    {1, L"", 1},
                    {0, L"", 0},
                },
                "GetDescription");
}

TEST_F(ModuleExports, ElementsComeAndGoThroughTheFactoryPair)
{
    auto create = Export<CreateExtensionObjectFn>("CreateExtensionObject");
    auto destroy = Export<DeleteExtensionObjectFn>("DeleteExtensionObject");
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
    CQuillsiteExtension* first = create();
    CQuillsiteExtension* second = create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Driven through the operation table alone, as the host does.
    EXPECT_EQ(first->GetVersion(), 11);
    EXPECT_EQ(first->GetAssetCount(), 5);
    destroy(first);
    destroy(second);
    destroy(nullptr);
}
