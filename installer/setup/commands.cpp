// The command table of the install script: each command's name, the kind of its argument
// and the field or list it sets.

#include "installer/common/text_utils.h"
#include "installer/setup/script.h"

#include <string_view>
#include <unordered_map>

namespace kv::installer {

// Maps each command name to a kind and a target index. run then dispatches on the kind, and
// Special commands are handled case by case.
struct ScriptCommands {
    enum class Kind { Text, Flag, List, Special };
    enum class Special {
        langFlag,
        overwriteFlag,
        globalOverwriteFlag,
        DialogDx,
        DialogDy,
        BgBitmapDx,
        BgBitmapDy,
        Dialogs,
        GroupData,
        subDir,
        CopyFiles,
        copyToUninstall,
        RemoveRegKey,
        RemoveAbsoluteFile,
        RemoveAbsoluteDir,
        ForceRemoveAbsoluteDir,
        ForceRemoveTargetSubDir,
        ForceRemoveTargetDir
    };
    struct Command {
        const char* name;
        Kind kind;
        // The value of an enumerator, cast to int. `kind` tells which enum it belongs to, and run
        // casts it back to Special only for Kind::Special.
        int target; // a ScriptText, ScriptFlag, ScriptList or Special
    };

    static const Command* find(const std::string& name);
    static bool run(TScript& s, const Command& c, const std::string& argument);
    static bool special(TScript& s, Special which, const std::string& argument);
};

namespace {

using K = ScriptCommands::Kind;
using Sp = ScriptCommands::Special;
using T = ScriptText;
using F = ScriptFlag;
using L = ScriptList;

// These build the rows with the enumerator stored as an int, so one Command type carries all four
// kinds of target.
constexpr ScriptCommands::Command text(const char* n, T t) {
    return {n, K::Text, static_cast<int>(t)};
}
constexpr ScriptCommands::Command flag(const char* n, F f) {
    return {n, K::Flag, static_cast<int>(f)};
}
constexpr ScriptCommands::Command list(const char* n, L l) {
    return {n, K::List, static_cast<int>(l)};
}
constexpr ScriptCommands::Command special(const char* n, Sp s) {
    return {n, K::Special, static_cast<int>(s)};
}

// Order matters here only when a name is repeated. The map in find keeps string_views into these
// literal names, which live as long as the program.
const ScriptCommands::Command kCommands[] = {
    // Program identity and files
    text("SET_PROG_NAME", T::ProgName),
    text("SET_PROG_VERSION", T::ProgVersion),
    text("SET_COMPANY_NAME", T::CompanyName),
    text("SET_COMPANY_URL", T::CompanyUrl),
    text("SET_COPYRIGHT_NOTICE", T::CopyrightNotice),
    text("SET_COMPOSER_BUILD", T::ComposerBuild),
    text("SET_PROG_EXE_NAME", T::ProgExeName),
    text("SET_PROG_STAMP", T::ProgStamp),
    text("SET_ORIGINAL_INFO_FILE_NAME", T::OriginalInfoFileName),
    text("SET_AUTO_UPDATE_EXE_FILE_NAME", T::AutoUpdateExeFileName),
    flag("SET_RUN_AUTO_UPDATE_AT_STARTUP", F::RunAutoUpdateAtStartup),
    text("SET_EXECUTION_DLL_NAME", T::ExecutionDllName),
    text("SET_DELIVERY_FILES", T::DeliveryFiles),
    text("SET_LICENSE_FILE_NAME", T::LicenseFileName),
    text("SET_README_FILE_NAME", T::ReadmeFileName),
    text("SET_README_FILE_NAME_2", T::ReadmeFileName2),
    text("SET_ALLOWED_OS", T::AllowedOs),
    flag("SET_TEST_ADMIN_RIGHTS", F::TestAdminRights),
    special("SET_LANG_FLAG", Sp::langFlag),
    text("SET_LANG_NAMES", T::LangNames),
    // Folders and copying
    text("SET_TARGET_DIR", T::TargetDir),
    text("SET_COMMON_DIR", T::CommonDir),
    text("SET_AUX_DIR", T::AuxDir),
    text("SET_RUN_TIME_DIR_1", T::RunTimeDir1),
    text("SET_RUN_TIME_DIR_2", T::RunTimeDir2),
    text("SET_RUN_TIME_DIR_3", T::RunTimeDir3),
    special("SET_GROUP_DATA", Sp::GroupData),
    special("SET_SUB_DIR", Sp::subDir),
    special("SET_COPY_FILES", Sp::CopyFiles),
    special("SET_OVERWRITE_FLAG", Sp::overwriteFlag),
    special("SET_GLOBAL_OVERWRITE_FLAG", Sp::globalOverwriteFlag),
    flag("SET_USE_COPY", F::UseCopy),
    flag("SET_ALL_USERS", F::AllUsers),
    // Wizard and its pages
    special("SET_DIALOGS", Sp::Dialogs),
    flag("SET_SILENT_SETUP", F::SilentSetup),
    flag("SET_REQUEST_USER_NAME", F::RequestUserName),
    flag("SET_REQUEST_COMPANY_NAME", F::RequestCompanyName),
    flag("SET_SHOW_COMPACT_SETUP", F::ShowCompactSetup),
    flag("SET_SHOW_CLOSE_RECOMMENDATION", F::ShowCloseRecommendation),
    flag("SET_SHOW_ADWARE_DISCLAIMER", F::ShowAdwareDisclaimer),
    flag("SET_PROPOSE_README", F::ProposeReadme),
    flag("SET_PROPOSE_README_CHECKED", F::ProposeReadmeChecked),
    flag("SET_PROPOSE_LAUNCH", F::ProposeLaunch),
    flag("SET_PROPOSE_LAUNCH_CHECKED", F::ProposeLaunchChecked),
    flag("SET_PROPOSE_RESTART", F::ProposeRestart),
    text("SET_DIALOG_LOCATION", T::DialogLocation),
    special("SET_DIALOG_DX", Sp::DialogDx),
    special("SET_DIALOG_DY", Sp::DialogDy),
    text("SET_DIALOG_BITMAP_FILE_NAME", T::DialogBitmapFileName),
    flag("SET_DIALOG_BITMAP_3D_FRAME", F::DialogBitmap3dFrame),
    list("SET_DIALOG_IMAGE", L::DialogImages),
    // Shortcuts
    text("SET_START_PROGRAM_LINK_FOLDER", T::StartProgramLinkFolder),
    text("SET_START_PROGRAM_LINK_NAME", T::StartProgramLinkName),
    text("SET_START_PROGRAM_LINK_RUN", T::StartProgramLinkRun),
    text("SET_START_PROGRAM_LINK_PARAM", T::StartProgramLinkParam),
    text("SET_START_PROGRAM_LINK_WORKDIR", T::StartProgramLinkWorkDir),
    text("SET_START_PROGRAM_LINK_ICON_FILE", T::StartProgramLinkIconFile),
    text("SET_START_PROGRAM_LINK_ICON_NUM", T::StartProgramLinkIconNum),
    list("SET_START_PROGRAM_LINK_ITEM", L::StartProgramLinkItems),
    text("SET_START_MENU_LINK_NAME", T::StartMenuLinkName),
    text("SET_DESKTOP_LINK_NAME", T::DesktopLinkName),
    text("SET_SENDTO_LINK_NAME", T::SendToLinkName),
    text("SET_STARTUP_LINK_NAME", T::StartupLinkName),
    // System operations
    list("SET_PERFORM_REGISTRY_OP", L::RegistryOps),
    list("SET_PERFORM_INIFILE_OP", L::IniFileOps),
    list("SET_PERFORM_ENVIRONMENT_OP", L::EnvironmentOps),
    list("SET_ADD_ASSOCIATION_ITEM", L::AssociationItems),
    flag("SET_OPEN_WITH", F::OpenWith),
    text("SET_OPEN_WITH_NAME", T::OpenWithName),
    text("SET_OPEN_WITH_MENU_TEXT", T::OpenWithMenuText),
    text("SET_OPEN_WITH_EXTENSIONS", T::OpenWithExtensions),
    list("SET_PERFORM_EXECUTE_OP", L::ExecuteOps),
    flag("SET_REGISTER_AS_APPLICATION", F::RegisterAsApplication),
    flag("SET_CREATE_UNINSTALL", F::CreateUninstall),
    flag("SET_CREATE_SETUP_LOG", F::CreateSetupLog),
    list("SET_WIN_EXEC", L::WinExec),
    list("SET_START_SERVICE", L::StartServices),
    list("SET_STOP_SERVICE", L::StopServices),
    special("SET_COPY_TO_UNINSTALL", Sp::copyToUninstall),
    special("SET_REMOVE_REG_KEY", Sp::RemoveRegKey),
    special("SET_REMOVE_ABSOLUTE_FILE", Sp::RemoveAbsoluteFile),
    special("SET_REMOVE_ABSOLUTE_DIR", Sp::RemoveAbsoluteDir),
    special("SET_FORCE_REMOVE_ABSOLUTE_DIR", Sp::ForceRemoveAbsoluteDir),
    special("SET_FORCE_REMOVE_TARGET_SUB_DIR", Sp::ForceRemoveTargetSubDir),
    special("SET_FORCE_REMOVE_TARGET_DIR", Sp::ForceRemoveTargetDir),
    // Background window and billboard
    flag("SET_SETUP_BACKGROUND", F::SetupBackground),
    text("SET_TOP_BG_COLOR", T::TopBgColor),
    text("SET_BOTTOM_BG_COLOR", T::BottomBgColor),
    flag("SET_BOTTOM_BG_COLOR_REQ", F::BottomBgColorReq),
    text("SET_BG_BITMAP_FILE_NAME", T::BgBitmapFileName),
    flag("SET_BG_BITMAP_TRANSPARENT", F::BgBitmapTransparent),
    text("SET_BG_BITMAP_LOCATION", T::BgBitmapLocation),
    special("SET_BG_BITMAP_DX", Sp::BgBitmapDx),
    special("SET_BG_BITMAP_DY", Sp::BgBitmapDy),
    text("SET_TOP_LABEL_TEXT", T::TopLabelText),
    text("SET_TOP_LABEL_TEXT_2", T::TopLabelText2),
    text("SET_BOTTOM_LABEL_TEXT", T::BottomLabelText),
    text("SET_TOP_LABEL_FONT", T::TopLabelFont),
    text("SET_TOP_LABEL_FONT_2", T::TopLabelFont2),
    text("SET_BOTTOM_LABEL_FONT", T::BottomLabelFont),
    text("SET_TOP_LABEL_SIDE", T::TopLabelSide),
    text("SET_TOP_LABEL_SIDE_2", T::TopLabelSide2),
    text("SET_BOTTOM_LABEL_SIDE", T::BottomLabelSide),
    text("SET_TOP_LABEL_SIZE", T::TopLabelSize),
    text("SET_TOP_LABEL_STYLE", T::TopLabelStyle),
    text("SET_BOTTOM_LABEL_SIZE", T::BottomLabelSize),
    text("SET_BOTTOM_LABEL_STYLE", T::BottomLabelStyle),
    flag("SET_ADD_BILLBOARD", F::AddBillboard),
    list("SET_BILLBOARD_FILE", L::BillboardFiles),
    text("SET_BILLBOARD_DATA", T::BillboardData),
};

} // namespace

// Names match exactly, case included; an unknown name gives nullptr.
const ScriptCommands::Command* ScriptCommands::find(const std::string& name) {
    // Looked up once per script line: a hash of the names, made at first use.
    static const std::unordered_map<std::string_view, const Command*> byName = [] {
        std::unordered_map<std::string_view, const Command*> map;
        for (const Command& c : kCommands)
            map.emplace(c.name, &c); // the first of a repeated name wins
        return map;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

bool ScriptCommands::run(TScript& s, const Command& c, const std::string& argument) {
    // Text replaces any earlier value, so the last line wins. Flag ignores its argument and sets
    // 1, so a flag can only be turned on. List keeps every argument, in script order.
    switch (c.kind) {
    case Kind::Text:
        s.texts_[c.target] = argument;
        return true;
    case Kind::Flag:
        s.flags_[c.target] = 1;
        return true;
    case Kind::List:
        s.lists_[c.target].push_back(argument);
        return true;
    case Kind::Special:
        return special(s, static_cast<Special>(c.target), argument);
    }
    // Reached only by a kind value outside the enum.
    return false;
}

bool ScriptCommands::special(TScript& s, Special which, const std::string& argument) {
    // Taken before the switch because several cases append removal commands to this one list of s.
    auto& removal = s.lists_[TScript::index(ScriptList::Removal)];
    switch (which) {
    case Special::langFlag:
        // A non-number gives 1.
        s.langFlag_ = wholeNumberOr(argument, 1);
        return true;
    case Special::overwriteFlag: {
        // A mode outside 0 to 4, e.g. 7, is ignored and the previous mode stays. A non-number
        // becomes 0 and is stored.
        const int mode = wholeNumberOr(argument, 0);
        if (mode >= 0 && mode <= 4) s.overwriteFlag_ = mode;
        return true;
    }
    case Special::globalOverwriteFlag: {
        // Accepts 1 to 4, so 0, which the per-file flag allows, is refused here. A non-number
        // becomes 1 and is stored.
        const int mode = wholeNumberOr(argument, 1);
        if (mode >= 1 && mode <= 4) s.globalOverwriteFlag_ = mode;
        return true;
    }
    case Special::DialogDx:
        s.dialogDx_ = wholeNumberOr(argument, 0);
        return true;
    case Special::DialogDy:
        s.dialogDy_ = wholeNumberOr(argument, 0);
        return true;
    case Special::BgBitmapDx:
        s.bgBitmapDx_ = wholeNumberOr(argument, 0);
        return true;
    case Special::BgBitmapDy:
        s.bgBitmapDy_ = wholeNumberOr(argument, 0);
        return true;
    case Special::Dialogs:
        // Wrapped in commas so that every name, the first and the last included, sits between
        // commas, e.g. "A,B" becomes ",A,B,".
        s.pages_ = "," + argument + ",";
        return true;
    case Special::GroupData: {
        // A pending folder before the first group has nowhere to go and is dropped.
        s.closePendingSubDir();
        // The pending mark is cleared whatever closePendingSubDir returned. subDir_ itself stays
        // and still prefixes later copy entries.
        s.subDirPending_ = false;
        // The new group starts with no entries; copy lines go to whichever group was added last.
        s.groups_.push_back(ScriptGroup{argument, {}});
        return true;
    }
    case Special::subDir:
        // When the previous pending folder cannot be closed, the command fails before anything
        // changes.
        if (!s.closePendingSubDir()) return false;
        // An empty argument only closes the pending folder; subDir_ keeps its old value.
        if (argument.empty()) return true;
        // Placeholder names in the folder mark the common or auxiliary folder as used, for each
        // one that appears.
        if (argument.find("<Common Folder>") != std::string::npos)
            s.flags_[TScript::index(ScriptFlag::CommonFolderUsed)] = 1;
        if (argument.find("<Auxiliary Folder>") != std::string::npos)
            s.flags_[TScript::index(ScriptFlag::AuxiliaryFolderUsed)] = 1;
        s.subDir_ = argument;
        // It stays pending until a copy line, a new folder or a new group.
        s.subDirPending_ = true;
        return true;
    case Special::CopyFiles: {
        // A copy line before any SET_GROUP_DATA fails.
        if (s.groups_.empty()) return false;
        // The entry joins mode, folder and the raw argument with bars, e.g. mode 2, folder "bin"
        // and argument "a.dll|b.dll" give "2|bin|a.dll|b.dll".
        s.groups_.back().entries.push_back(std::to_string(s.overwriteFlag_) + "|" + s.subDir_ +
                                           "|" + argument);
        // The folder now has a copy line, so it is no longer pending.
        s.subDirPending_ = false;
        auto& uses = s.lists_[TScript::index(ScriptList::SourceUses)];
        std::size_t from = 0;
        // Splits on every bar and takes the text after the last bar too, since substr with bar at
        // npos takes the rest. E.g. "a|b" gives the items "a" and "b". Items whose parsed name is
        // empty are not recorded.
        for (;;) {
            const std::size_t bar = argument.find('|', from);
            const std::string item = argument.substr(from, bar - from);
            CopyFileItem file = splitCopyFileItem(item);
            if (!file.name.empty()) uses.push_back(std::move(file.name));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        return true;
    }
    case Special::copyToUninstall:
        s.copyToUninstall_ = true;
        return true;
    case Special::RemoveRegKey:
        // Removals are kept as command text with the argument in parentheses, in script order, in
        // one list shared by all six removal commands.
        removal.push_back("REMOVE_REG_KEY(" + argument + ")");
        return true;
    case Special::RemoveAbsoluteFile:
        removal.push_back("REMOVE_FILE(" + argument + ")");
        return true;
    case Special::RemoveAbsoluteDir:
        removal.push_back("REMOVE_DIR(" + argument + ")");
        return true;
    case Special::ForceRemoveAbsoluteDir:
        removal.push_back("FORCE_REMOVE_DIR(" + argument + ")");
        return true;
    case Special::ForceRemoveTargetSubDir:
        // The argument is joined under the placeholder with a backslash, e.g. "data" gives
        // "FORCE_REMOVE_DIR(<TARGET_DIR>\data)".
        removal.push_back("FORCE_REMOVE_DIR(<TARGET_DIR>\\" + argument + ")");
        return true;
    case Special::ForceRemoveTargetDir:
        // The argument is ignored.
        removal.push_back("FORCE_REMOVE_DIR(<TARGET_DIR>)");
        return true;
    }
    // Reached only by a Special value outside the enum.
    return false;
}

// Returns false both for an unknown command and for a known one that fails, so the caller cannot
// tell these apart.
bool TScript::executeCommand(const std::string& command, const std::string& argument) {
    const ScriptCommands::Command* c = ScriptCommands::find(command);
    return c && ScriptCommands::run(*this, *c, argument);
}

} // namespace kv::installer
