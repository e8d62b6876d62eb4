// The commands of qshost, one function each. Every command checks its whole input before it writes
// anything, so bad input leaves every file as it was.
#pragma once

#include "host/Cli.h"
#include "host/ModuleLoader.h"

#include <memory>
#include <span>
#include <string>

namespace qshost
{
// What every command may need: the module, loaded on first use.
class Context
{
public:
    explicit Context(std::string modulePath) : m_modulePath(std::move(modulePath)) {}
    Module& GetModule()
    {
        if (!m_module)
            m_module = std::make_unique<Module>(m_modulePath);
        return *m_module;
    }
    int argc = 0;
    char** argv = nullptr;

private:
    std::string m_modulePath;
    std::unique_ptr<Module> m_module;
};

// One command: the word that names it, its function and its entry in the help text (its usage lines,
// then its description indented further), with an optional text made when the help is asked for.
struct CommandInfo
{
    const char* name;
    void (*run)(const std::vector<std::string>& words, Context& context);
    const char* help;
    std::string (*helpAppendix)() = nullptr;
};

// Project commands (ProjectCommands.cpp).
void RunNew(const std::vector<std::string>& words, Context& context);
void RunList(const std::vector<std::string>& words, Context& context);
void RunAdd(const std::vector<std::string>& words, Context& context);
void RunImport(const std::vector<std::string>& words, Context& context);
void RunExport(const std::vector<std::string>& words, Context& context);
void RunSet(const std::vector<std::string>& words, Context& context);
void RunTracks(const std::vector<std::string>& words, Context& context);
void RunBreakpoint(const std::vector<std::string>& words, Context& context);
void RunMove(const std::vector<std::string>& words, Context& context);
// Output commands (OutputCommands.cpp).
void RunInfo(const std::vector<std::string>& words, Context& context);
void RunEmit(const std::vector<std::string>& words, Context& context);
void RunPublish(const std::vector<std::string>& words, Context& context);
void RunDemo(const std::vector<std::string>& words, Context& context);
// Commands with a window system (WindowCommands.cpp).
void RunPreview(const std::vector<std::string>& words, Context& context);
void RunEdit(const std::vector<std::string>& words, Context& context);

// Every command, in the order of the help text (Help.cpp).
std::span<const CommandInfo> CommandTable();
// The help text: the introduction, each command's entry, the exit statuses.
std::string HelpText();
} // namespace qshost
