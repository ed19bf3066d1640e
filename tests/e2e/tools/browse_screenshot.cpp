// browse-screenshot: the picture of Browse on the demo package's Destination page for
// docs/screenshots (demo-setup-browse.png): the folder picker over the wizard, opened on the
// target folder, with the machine's drives. The package lies on the host (drive Z:), as the
// demo ships it. Whole screen, to $KV_SCREENSHOT_DIR. Exits 77 when the wx backend is not
// there.

#include "installer/common/machine_folders.h"
#include "installer/common/messages.h"
#include "installer/setup/english.h"
#include "installer/setup/language.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_state.h"
#include "installer/setup/wizard_form.h"
#include "platform/fs/path.h"
#include "platform/system/process.h"
#include "platform/system/testing/temp_machine.h"
#include "platform/ui/application.h"
#include "platform/ui/folder_picker.h"
#include "platform/ui/startup/startup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

int main() {
    using namespace kv;
    machine::testing::TempMachine machine;
    if (ui::installBackendFromEnvironment() != ui::BackendKind::Wx) {
        std::fputs("no wx backend\n", stderr);
        return 77;
    }
    const std::filesystem::path package = std::filesystem::temp_directory_path() /
                                          ("kv-browse-" + std::to_string(::getpid())) /
                                          "Kestrovane Setup";
    std::filesystem::create_directories(package.parent_path());
    std::filesystem::copy(std::filesystem::path(KV_DEMO_DIR) / "package", package,
                          std::filesystem::copy_options::recursive);
    machine::setProgram(package / "setup", {});
    installer::addEnglishResource();
    installer::loadBuiltInText();
    installer::TScript script;
    int rc = 1;
    if (script.loadFromFile(fs::machinePath(package / "Setup.txt"))) {
        script.loadLanguage();
        auto& wizard = static_cast<installer::TSDialogForm&>(
            ui::app().load(std::make_unique<installer::TSDialogForm>(script)));
        wizard.setRunTimeDirs();
        wizard.Prepare();
        wizard.show();
        installer::WaitProcessing(300);
        // On to the Destination page, as a user gets there.
        wizard.LicenseAcceptRadio.setValue(true);
        wizard.NameEdit.setText("Alice Demo");
        wizard.CompanyEdit.setText("Sniping Ltd");
        for (int i = 0; i < 10 && script.currentPage() != "DestinationDlg"; ++i)
            wizard.NextButtonClick();
        // The picker Browse shows, here without its modal wait.
        auto& picker = static_cast<ui::FolderPickerForm&>(
            ui::app().load(std::make_unique<ui::FolderPickerForm>()));
        picker.TitleLabel.setCaption(
            installer::LangText("Messages", "s3", "Select Destination Directory"));
        picker.open(installer::machineFolders(), wizard.TargetEdit.text());
        picker.placeOver(&wizard);
        picker.show(ui::ShowMode::Modeless, &wizard);
        installer::WaitProcessing(600);
        const char* dir = std::getenv("KV_SCREENSHOT_DIR");
        const std::string shot = std::string(dir ? dir : ".") + "/demo-setup-browse.png";
        rc = std::system(("import -window root " + shot).c_str()) == 0 ? 0 : 1;
        if (rc == 0) std::printf("%s\n", shot.c_str());
        picker.unload();
        installer::setupState().exitChosen = true;
        wizard.Free();
    }
    ui::resetApplication();
    std::filesystem::remove_all(package.parent_path());
    return rc;
}
