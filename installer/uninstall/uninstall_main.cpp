/*
 * Runs the uninstaller's start: finds the script beside the program, reads every value it needs,
 * and asks for confirmation. On Yes it removes the auto-update program, ends and deletes its "X_"
 * copy, and runs the uninstall window's loop until the window closes. After the loop it deletes
 * both files again and starts self-deletion only when the done flag has been set. The script is
 * read only before the question, and the done flag only after the loop.
 */
#include "installer/uninstall/uninstall_main.h"

#include "installer/common/messages.h"
#include "installer/common/process_ops.h"
#include "installer/common/system_queries.h"
#include "installer/uninstall/confirm_uninstall.h"
#include "installer/uninstall/kill_process.h"
#include "installer/uninstall/main_form.h"
#include "installer/uninstall/script_values.h"
#include "installer/uninstall/self_delete.h"
#include "installer/uninstall/uninstall_state.h"
#include "platform/fs/files.h"
#include "platform/system/resources.h"
#include "platform/ui/application.h"

namespace kv::installer::uninstall {
namespace {

// The auto-update program and its "X_" copy, both in the uninstaller's folder.
struct AutoUpdateFiles {
    std::string program;
    std::string copy;
};

// An empty name gives two empty paths, which deleteIfNamed and the check before the kill both
// skip. Otherwise the name is joined straight to GetExeDir(true): with the uninstaller in C:\App
// and "Update.exe", the paths are C:\App\Update.exe and C:\App\X_Update.exe.
AutoUpdateFiles autoUpdateFiles(const std::string& name) {
    if (name.empty()) return {};
    const std::string folder = GetExeDir(true);
    return {folder + name, folder + "X_" + name};
}

void deleteIfNamed(const std::string& path) {
    if (!path.empty()) fs::deleteFile(path);
}

} // namespace

void addManifestResource() {
    machine::addResource(machine::kResourceManifest, "1",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" "
                         "manifestVersion=\"1.0\"/>\r\n");
}

int UninstallMain() {
    const std::string script = uninstallScriptPath();
    // A folder at the script's path counts as a missing script.
    if (!fs::exists(script) || fs::isDirectory(script)) {
        // The path is shown as it stands, so that a folder such as "\new" does not read
        // as an escape.
        ShowErrorBox(nullptr, BoxText().literal(script).message(
                                  "\\nScript file not found.\\n\\nUnInstall aborted!"));
        return 1;
    }
    // Every script value is read before the question, so nothing is read once the window is
    // running.
    const int charset = readScriptCharset(script);
    const std::string caption = ReadScriptValue(script, "CONFIRM_CAPTION");
    const AutoUpdateFiles autoUpdate =
        autoUpdateFiles(ReadScriptValue(script, "GET_AUTO_UPDATE_EXE_FILE_NAME"));
    const std::string question = ReadScriptValue(script, "CONFIRM_TEXT") + " \"" +
                                 ReadScriptValue(script, "PROG_NAME") + "\" ?";
    // A No answer returns 0 before anything is deleted or shown.
    if (!ConfirmUninstall(caption, question, charset)) return 0;

    deleteIfNamed(autoUpdate.program);
    // The copy is deleted only after its process has been ended and waited for.
    if (!autoUpdate.copy.empty() && fs::exists(autoUpdate.copy)) {
        KillProcess(autoUpdate.copy);
        WaitProcessEnd(autoUpdate.copy);
        WaitPumping(100);
        fs::deleteFile(autoUpdate.copy);
    }

    TMainForm& form = ui::app().form<TMainForm>();
    form.showAsMain();
    // Returns when the main form closes.
    ui::app().run();

    // Both files are deleted again after the loop, because they may have been written while the
    // window was open.
    deleteIfNamed(autoUpdate.copy);
    deleteIfNamed(autoUpdate.program);
    // Self-deletion starts only when the removal was marked done.
    if (IsUninstallDone()) StartSelfDelete(true);
    return 0;
}

} // namespace kv::installer::uninstall
