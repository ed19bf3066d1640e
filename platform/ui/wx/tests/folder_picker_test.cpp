// The folder picker on real windows: the model's form with its tree of drives and folders,
// answered with the keys a user presses.

#include "platform/ui/design.h"
#include "platform/ui/folder_picker.h"
#include "platform/ui/wx/tests/wx_form_test.h"

#include <wx/timer.h>
#include <wx/treectrl.h>

#include <memory>
#include <string>

namespace kv::ui {
namespace {

struct Owner : Form {
    Owner() : Form("Owner", Units::Pixels) {
        applyDesign({{.widget = this, .caption = "Owner", .geometry = {0, 0, 200, 100}}});
    }
};

const FolderSource kSource{[] {
                               return std::vector<PickerDrive>{
                                   {"C:\\", "Local Disk (C:)", false},
                                   {"Z:\\", "Removable Disk (Z:)", true}};
                           },
                           [](const std::string& folder) {
                               return folder == "C:\\" ? std::vector<std::string>{"Data", "Games"}
                                                       : std::vector<std::string>{};
                           }};

class WxFolderPicker : public testing::WxFormTest<Owner> {
protected:
    // Once the picker is up with the focus in its tree: notes the tree's selection, then
    // presses the key.
    void pressWhenShown(int key) {
        timer_ = std::make_unique<wxTimer>();
        timer_->Bind(wxEVT_TIMER, [this, key](wxTimerEvent&) {
            Form* picker = app().findForm("FolderPicker");
            auto* tree = picker ? as<wxTreeCtrl>(static_cast<FolderPickerForm*>(picker)->FolderTree)
                                : nullptr;
            if (!tree || !tree->IsShownOnScreen() || wxWindow::FindFocus() != tree) return;
            timer_->Stop();
            if (wxTreeItemId at = tree->GetSelection(); at.IsOk())
                selected_ = std::string(tree->GetItemText(at).utf8_str());
            sim.Char(key);
        });
        timer_->Start(200);
    }
    std::unique_ptr<wxTimer> timer_; // made once the toolkit runs
    std::string selected_;
};

TEST_F(WxFolderPicker, EnterTakesTheFolderItOpenedOnAndEscapeCancels) {
    pressWhenShown(WXK_RETURN);
    EXPECT_EQ(pickFolder(form, "Pick one", "C:\\games\\New", kSource), "C:\\Games");
    EXPECT_EQ(selected_, "Games");
    selected_.clear();
    pressWhenShown(WXK_ESCAPE);
    EXPECT_EQ(pickFolder(form, "Pick one", "C:\\Data", kSource), "");
    EXPECT_EQ(selected_, "Data");
}

} // namespace
} // namespace kv::ui
