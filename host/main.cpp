// qshost: loads the element module as the host does and drives its elements from the command line.
#include "host/Commands.h"
#include "host/Errors.h"
#include "host/OutputText.h"
#include "host/ProjectLock.h"

#include "platform/CException.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

using namespace qshost;

namespace
{
// Seconds, whole or with a fraction, from 0 to a day.
void SetLockWait(const std::string& value)
{
    char* end = nullptr;
    double seconds = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(seconds >= 0 && seconds <= 86400))
        throw BadInput("--lock-wait: '" + value + "' is not a number of seconds from 0 to 86400");
    ProjectLock::SetWaitSeconds(seconds);
}

int Fail(int status, const std::string& message)
{
    std::cerr << MessageLine(message) << '\n';
    return status;
}

int Run(int argc, char** argv)
{
    // --module may stand anywhere before "--"; every other word belongs to the command.
    std::string modulePath;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i)
    {
        std::string word = argv[i];
        if (!optionsEnded && word == "--module")
        {
            if (i + 1 >= argc)
                throw BadInput("--module needs a path");
            modulePath = argv[++i];
            // An empty path would quietly mean the default module.
            if (modulePath.empty())
                throw BadInput("--module: the path is empty");
            continue;
        }
        if (!optionsEnded && word.rfind("--module=", 0) == 0)
        {
            modulePath = word.substr(9);
            if (modulePath.empty())
                throw BadInput("--module: the path is empty");
            continue;
        }
        if (!optionsEnded && (word == "--lock-wait" || word.rfind("--lock-wait=", 0) == 0))
        {
            std::string value = word.size() > 11 ? word.substr(12) : std::string();
            if (word == "--lock-wait")
            {
                if (i + 1 >= argc)
                    throw BadInput("--lock-wait needs a number of seconds");
                value = argv[++i];
            }
            SetLockWait(value);
            continue;
        }
        if (word == "--")
            optionsEnded = true;
        words.push_back(word);
    }
    if (words.empty())
        throw BadInput("no command given (qshost --help lists the commands)");
    std::string command = words.front();
    words.erase(words.begin());
    // A help word anywhere among the options asks for the help; after "--" it is an argument.
    for (const std::string& word : words)
    {
        if (word == "--")
            break;
        if (word == "--help" || word == "-h")
            command = "help";
    }
    if (command == "help" || command == "--help" || command == "-h")
    {
        std::cout << HelpText();
        return 0;
    }
    for (const CommandInfo& info : CommandTable())
    {
        if (command != info.name)
            continue;
        Context context(modulePath);
        context.argc = argc;
        context.argv = argv;
        info.run(words, context);
        return 0;
    }
    // Only --module and --lock-wait may come before the command.
    if (command.rfind("--", 0) == 0 && command != "--")
        throw BadInput("unknown option " + command + " (qshost --help lists the options)");
    throw BadInput("unknown command '" + command + "' (qshost --help lists the commands)");
}
} // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit a write then fails with EFBIG and is reported, instead of the signal
    // ending the run silently with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    try
    {
        return Run(argc, argv);
    }
    catch (const HostError& e)
    {
        return Fail(e.Status(), e.what());
    }
    catch (CException* e)
    {
        // The element lets platform failures pass to the host.
        std::string message = ToOutputUtf8(e->GetErrorMessage());
        e->Delete();
        return Fail(kExitFailure, "the element failed: " + message);
    }
    catch (const std::bad_alloc&)
    {
        return Fail(kExitFailure, "out of memory");
    }
    catch (const std::exception& e)
    {
        return Fail(kExitFailure, e.what());
    }
}
