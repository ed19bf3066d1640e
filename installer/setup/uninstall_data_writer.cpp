/*
 * Writes the head of the uninstall script and copies the uninstaller's helper files next to the
 * program. writeUninstallData runs five private steps in a fixed order. Each step adds lines
 * through add or blank to the UninstallScript, which applies its own blank-line and duplicate
 * rules. Files go from the folder setup runs from to the application folder through the
 * FileCopier. A registry key becomes a REMOVE_REG_KEY line only when its helper returned a
 * non-empty key. infoFile_ keeps the outcome of the first attempt to install the info file, so
 * that copy is tried once per writer.
 */
#include "installer/setup/uninstall_data_writer.h"

#include "installer/common/delimited_lists.h"
#include "installer/common/file_names.h"
#include "installer/common/folders.h"
#include "installer/common/install_registry.h"
#include "installer/common/operation_records.h"
#include "installer/common/paths.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/system_queries.h"
#include "installer/setup/copy_wizard.h"
#include "installer/setup/file_copy.h"
#include "installer/setup/language.h"
#include "installer/setup/script.h"
#include "installer/setup/uninstall_script.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/text/ansi.h"

#include <charconv>
#include <cstdint>

namespace kv::installer {
namespace {

// A path in the folder setup runs from, with the name joined by a backslash.
std::string setupFile(std::string_view name) {
    return GetExeDir(false) + "\\" + std::string(name);
}

// A path in the application folder; SetTrailingSlash with true ends the folder in a separator
// before the name is added.
std::string applicationFile(std::string_view name) {
    return SetTrailingSlash(GetTargetDir(), true) + std::string(name);
}

// Only an existing entry that is not a directory counts, so a folder with the wanted name is not
// taken for the file.
bool isFile(const std::string& path) {
    return fs::exists(path) && !fs::isDirectory(path);
}

// The sizes in KB (item 1) of the groups whose component row is selected.
std::uint64_t selectedSizeKb(const TScript& script, std::string_view selection) {
    const std::vector<ScriptGroup>& groups = script.Groups();
    std::uint64_t total = 0;
    // Character g of the selection belongs to group g; the loop stops at the shorter of the two,
    // so groups past the end of the selection count as unselected.
    for (std::size_t g = 0; g < selection.size() && g < groups.size(); ++g) {
        // Only '1' selects a group; any other character leaves it out.
        if (selection[g] != '1') continue;
        const std::string item = groupItem(groups[g], 1);
        const std::string_view text = text::trimBlanks(item);
        std::uint64_t kb = 0;
        // The trimmed size must be a whole unsigned number: "120" adds 120, while "12 KB" (parse
        // stops early), "-5", "" or an out-of-range number add nothing.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kb);
        if (error == std::errc() && end == text.data() + text.size()) total += kb;
    }
    return total;
}

} // namespace

// The steps only append, in this order, so the settings open the script and the operation lines
// end it.
void UninstallDataWriter::writeUninstallData(const std::vector<std::string>& checkedFileTypes) {
    writeSettings();
    writeOwnRemovals();
    writeProgramEntry();
    installServiceFiles();
    writeOperations(checkedFileTypes);
}

// Settings lines the uninstaller reads as KEY=value; the texts come from the language's UnInstall
// section, with the lambda's second argument passed as the default.
void UninstallDataWriter::writeSettings() {
    const TScript& s = script_;
    const auto lang = [](std::string_view key, std::string_view defaultValue = {}) {
        return LangText("UnInstall", key, defaultValue);
    };
    add("Version=1.0");
    add("ComposerVersion=" + s.Text(ScriptText::ComposerBuild));
    // An unforced blank is added only while the script holds no blank line, so in a new script
    // this one is kept and the one after GET_AUTO_UPDATE_EXE_FILE_NAME is dropped.
    add("");
    add("PROG_NAME=" + s.Text(ScriptText::ProgName));
    add("COMPANY_URL=" + s.Text(ScriptText::CompanyUrl));
    add("CHAR_SET=" + std::to_string(GetCharset()));
    add(std::string("GET_DIALOG_BITMAP_3D_FRAME=") +
        (s.Flag(ScriptFlag::DialogBitmap3dFrame) ? "1" : "0"));
    add("GET_AUTO_UPDATE_EXE_FILE_NAME=" + s.Text(ScriptText::AutoUpdateExeFileName));
    add("");
    add("CONFIRM_CAPTION=" + lang("ConfirmCaption", "Confirm"));
    add("CONFIRM_TEXT=" + lang("ConfirmText", "Are you sure you want to uninstall the program"));
    add("BUTTON_CLOSE=" + lang("ButtonClose", "Close"));
    add("S1=" + lang("s1"));
    add("S2=" + lang("s2"));
    // Gives LABEL1= through LABEL6=, each read from the language keys Label1 to Label6.
    for (char digit = '1'; digit <= '6'; ++digit)
        add(std::string("LABEL") + digit + "=" + lang(std::string("Label") + digit));
    // Forced, so it is added unless the last line is already blank.
    blank();
}

void UninstallDataWriter::writeOwnRemovals() {
    const TScript& s = script_;
    // The script removes itself as well.
    add("REMOVE_FILE(" + uninstall_.UninstallFileName() + ")");
    if (s.Flag(ScriptFlag::CreateSetupLog))
        add("REMOVE_FILE(" + applicationFile(GetLogFileName(false)) + ")");
    if (s.Flag(ScriptFlag::CommonFolderUsed))
        add("REMOVE_DIR(" + SetTrailingSlash(GetCommonDir(), false) + ")");
    if (s.Flag(ScriptFlag::AuxiliaryFolderUsed))
        add("REMOVE_DIR(" + SetTrailingSlash(GetAuxDir(), false) + ")");
    // The three run-time folder records are written as the script gives them, even when empty.
    add("RunTimeDir_1=" + s.Text(ScriptText::RunTimeDir1));
    add("RunTimeDir_2=" + s.Text(ScriptText::RunTimeDir2));
    add("RunTimeDir_3=" + s.Text(ScriptText::RunTimeDir3));
}

void UninstallDataWriter::writeProgramEntry() {
    const TScript& s = script_;
    const std::string program = s.Text(ScriptText::ProgName);
    const std::string uninstaller = uninstallerPath();
    // Without an uninstall script the entry would start an uninstaller with nothing to do.
    if (!s.Flag(ScriptFlag::CreateUninstall) || program.empty() || uninstaller.empty()) return;
    // WriteUninstallEntry returns the key it wrote, and addKeyLine turns only a non-empty result
    // into a removal line.
    addKeyLine(WriteUninstallEntry(program, uninstaller, s.Text(ScriptText::ProgVersion),
                                   s.Text(ScriptText::CompanyName)));
    const std::string exe = wizard_.expandFormVars(s.Text(ScriptText::ProgExeName));
    // The size in bytes: with groups of 120 KB and 30 KB selected, 150 × 1024 = 153600.
    addKeyLine(WriteInstallSize(program, exe, selectedSizeKb(s, wizard_.selectionString()) * 1024));
    // No copy entry names the uninstaller, so it is moved where a move is allowed.
    CopyFileOptions options;
    options.skipOverwriteTest = true;
    bool replaced = false;
    // UnInstall.exe from the setup folder goes to the path uninstallerPath derives from the
    // script's name.
    copier_.copyOneFile(setupFile("UnInstall.exe"), uninstaller, replaced, options, 0, 0);
}

// The extension library and every delivery file are copied as service files, which installFile
// always copies and gives no REMOVE_FILE line.
void UninstallDataWriter::installServiceFiles() {
    const std::string library = script_.Text(ScriptText::ExecutionDllName);
    if (!library.empty()) installFile(library, true);
    const std::string delivery = script_.Text(ScriptText::DeliveryFiles);
    if (delivery <= "|") return;
    // Items are trimmed, and blank items are skipped.
    for (std::string_view item : listItems(delivery)) {
        item = text::trimBlanks(item);
        if (!item.empty()) installFile(item, true);
    }
}

void UninstallDataWriter::writeOperations(const std::vector<std::string>& checkedFileTypes) {
    const TScript& s = script_;
    // Groups are split by forced blanks; because a blank never follows a blank, empty groups leave
    // only one blank line.
    blank();
    for (const std::string& record : s.List(ScriptList::RegistryOps))
        add("SET_PERFORM_REGISTRY_OP(" + framedRecord(record) + ");");
    blank();
    for (const std::string& text : s.List(ScriptList::IniFileOps)) {
        IniRecord record = readIniRecord(framedRecord(text));
        // Only the INI records have their folder variables expanded here, in the file field.
        record.file = ExpandFolderVars(record.file);
        add("SET_PERFORM_INIFILE_OP(" + recordText(record) + ");");
    }
    blank();
    for (const std::string& record : s.List(ScriptList::EnvironmentOps))
        add("SET_PERFORM_ENVIRONMENT_OP(" + framedRecord(record) + ");");
    blank();
    // The uninstaller expands the file types' records itself.
    for (const std::string& record : checkedFileTypes)
        add("SET_ADD_ASSOCIATION_ITEM(" + record + ");");
    blank();
    if (s.Flag(ScriptFlag::OpenWith))
        add("SET_ADD_OPEN_WITH_ITEM(|" + s.Text(ScriptText::OpenWithName) + "|" +
            s.Text(ScriptText::OpenWithExtensions) + "|);");
    const std::string library = s.Text(ScriptText::ExecutionDllName);
    // The library line comes before the execute lines.
    if (!library.empty()) add("SET_EXECUTION_DLL_NAME(" + library + ");");
    for (const std::string& record : s.List(ScriptList::ExecuteOps))
        add("SET_PERFORM_EXECUTE_OP(" + record + ");");
    blank();
}

void UninstallDataWriter::writeOriginalInfo() {
    const TScript& s = script_;
    if (s.Flag(ScriptFlag::RegisterAsApplication)) {
        // Without both names the key would be a company's or all of Software.
        const std::string company = s.Text(ScriptText::CompanyName);
        const std::string program = s.Text(ScriptText::ProgName);
        if (!company.empty() && !program.empty())
            addKeyLine(CreateProgramKey(company, program, s.Text(ScriptText::ProgVersion)));
        // Without a file name the key would be App Paths itself.
        const std::string exe = wizard_.expandFormVars(s.Text(ScriptText::ProgExeName));
        if (!fs::fileNamePart(exe).empty()) addKeyLine(WriteAppPath(exe));
    }

    // The first of these calls decides whether the info file is installed; the folders are written
    // without a trailing separator.
    writeInfoValue("Directories", "TargetDir", SetTrailingSlash(GetTargetDir(), false));
    writeInfoValue("Directories", "SharedDir", SetTrailingSlash(GetCommonDir(), false));
    writeInfoValue("Directories", "AuxiliaryDir", SetTrailingSlash(GetAuxDir(), false));
    writeInfoValue("UnInstall", "Txt", uninstall_.UninstallFileName());
    writeInfoValue("UnInstall", "Exe", uninstallerPath());

    const std::string autoUpdate = s.Text(ScriptText::AutoUpdateExeFileName);
    // Copied only when the setup folder holds it, and not as a service file, so it gets a
    // REMOVE_FILE line.
    if (!autoUpdate.empty() && isFile(setupFile(autoUpdate))) installFile(autoUpdate, false);
}

void UninstallDataWriter::writeInfoValue(std::string_view section, std::string_view key,
                                         std::string_view value) {
    const std::string name = script_.Text(ScriptText::OriginalInfoFileName);
    // Only the first call tries the copy; the outcome is kept, so after a missing file or a failed
    // copy every later value is dropped.
    if (infoFile_ == InfoFile::NotYet) {
        const bool present = !name.empty() && isFile(setupFile(name));
        infoFile_ =
            present && installFile(name, false) ? InfoFile::Installed : InfoFile::Unavailable;
    }
    if (infoFile_ == InfoFile::Installed)
        IniWriteString(applicationFile(name), section, key, value);
}

// Ends the name at a dot that lies after the last backslash, then appends ".exe":
// C:\Demo\UnInstall_A1.txt gives C:\Demo\UnInstall_A1.exe, and C:\My.App\UnInstall gives
// C:\My.App\UnInstall.exe.
std::string UninstallDataWriter::uninstallerPath() {
    std::string path = uninstall_.UninstallFileName();
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('\\');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    // An empty name stays empty and gets no ".exe".
    return path.empty() ? path : path + ".exe";
}

bool UninstallDataWriter::installFile(std::string_view name, bool serviceFile) {
    CopyFileOptions options;
    options.skipOverwriteTest = true;
    options.alwaysCopy = serviceFile;
    options.serviceFile = serviceFile;
    // Service files get no removal line, while other files get one, so the uninstaller removes
    // them.
    options.writeRemovalLines = !serviceFile;
    bool replaced = false;
    return copier_.copyOneFile(setupFile(name), applicationFile(name), replaced, options, 0, 0);
}

void UninstallDataWriter::add(const std::string& line) {
    // Unforced, so an empty line is subject to the one-unforced-blank rule.
    uninstall_.addUninstallLine(line, false);
}

void UninstallDataWriter::blank() {
    uninstall_.addUninstallLine("", true);
}

void UninstallDataWriter::addKeyLine(const std::string& key) {
    // An empty key means nothing was written, so no removal line is added.
    if (!key.empty()) add("REMOVE_REG_KEY(" + key + ")");
}

} // namespace kv::installer
