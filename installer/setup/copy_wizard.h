#pragma once
// What the copy step needs of the wizard: its component selection, the copy page's bar and
// labels, the flags and the register list it keeps for the whole run, and the abort.

#include <string>
#include <string_view>

namespace kv::installer {

class CopyWizard {
public:
    virtual ~CopyWizard() = default;

    // One "1" or "0" per component row, in group order.
    virtual std::string selectionString() = 0;
    // A path with the wizard's folders and every folder variable expanded.
    virtual std::string expandFormVars(std::string_view text) = 0;
    // Advances the copy page's bar by one file.
    virtual void stepCopyBar() = 0;
    // Shows the file being copied: its name, and its folder shortened to fit.
    virtual void showCopyFile(const std::string& fileName, const std::string& folder) = 0;
    // Marks that a file is replaced only at the next restart.
    virtual void setRestartNeeded() = 0;
    // Set while the copy entries run (the copy bar's Cancel reads it).
    virtual void setCopyEntriesRunning(bool running) = 0;
    // Adds a file to register as a COM server after the install.
    virtual void addToRegisterList(const std::string& path) = 0;
    // Asks setup to stop.
    virtual void abortSetup() = 0;
    // Whether the exit question is open now.
    virtual bool ExitQuestionOpen() = 0;
    // Whether "exit" was answered (or setup chose to exit).
    virtual bool ExitChosen() = 0;
};

} // namespace kv::installer
