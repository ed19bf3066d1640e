// The folder picker's tree: drives and folders from the source, listed a level ahead so each
// node shows whether it holds folders; opened on the nearest folder of a path; OK refused on
// "My Computer" and on a read-only drive.

#include "platform/ui/folder_picker.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/user_controls.h"
#include "platform/ui/user_input.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kv::ui {
namespace {

class FolderPicker : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = &headless::install();
        picker_ = &static_cast<FolderPickerForm&>(app().load(std::make_unique<FolderPickerForm>()));
        source_ = {[] {
                       return std::vector<PickerDrive>{{"C:\\", "Local Disk (C:)", false},
                                                       {"Z:\\", "Host (Z:)", true}};
                   },
                   [this](const std::string& folder) {
                       ++listings_[folder];
                       auto it = folders_.find(folder);
                       return it == folders_.end() ? std::vector<std::string>() : it->second;
                   }};
    }
    void TearDown() override { resetApplication(); }
    const TreeNode& node(const std::string& key) const {
        return picker_->FolderTree.node(picker_->FolderTree.find(key));
    }

    headless::HeadlessBackend* ui_ = nullptr;
    FolderPickerForm* picker_ = nullptr;
    FolderSource source_;
    std::map<std::string, std::vector<std::string>> folders_{
        {"C:\\", {"Apps", "Data"}},           {"C:\\Apps", {"Old"}}, {"C:\\Apps\\Old", {"Older"}},
        {"C:\\Apps\\Old\\Older", {"Oldest"}}, {"Z:\\", {"tmp"}},
    };
    std::map<std::string, int> listings_;
};

TEST_F(FolderPicker, OpensOnTheNearestFolderAndListsALevelAhead) {
    struct Case {
        const char* start;
        const char* selected;
    };
    const Case cases[] = {{"c:\\APPS\\new\\deeper", "C:\\Apps"},
                          {"C:\\Apps\\", "C:\\Apps"},
                          {"C:", "C:\\"},
                          {"Q:\\Apps", FolderPickerForm::kRootKey},
                          {"", FolderPickerForm::kRootKey}};
    for (const Case& c : cases) {
        picker_->open(source_, c.start);
        const TreeView& tree = picker_->FolderTree;
        EXPECT_EQ(tree.node(tree.selectedIndex()).key, c.selected) << c.start;
        EXPECT_EQ(picker_->OkButton.enabled(), tree.selectedIndex() != 0) << c.start;
    }
    picker_->open(source_, "C:\\Apps");
    // Each drive shows whether it holds folders; the selected folder is open, its folders
    // listed a level ahead; nothing deeper is read.
    EXPECT_EQ(node("Z:\\").children.size(), 1u);
    EXPECT_TRUE(node("C:\\Apps").expanded);
    EXPECT_EQ(node("C:\\Apps\\Old").children.size(), 1u);
    EXPECT_FALSE(listings_.contains("C:\\Apps\\Old\\Older"));
    // Opening a folder lists its folders' folders, once.
    picker_->show();
    TreeView& tree = picker_->FolderTree;
    EXPECT_TRUE(user::expandNode(tree, tree.find("C:\\Apps\\Old"), true));
    EXPECT_EQ(node("C:\\Apps\\Old\\Older").children.size(), 1u);
    EXPECT_EQ(listings_["C:\\Apps\\Old\\Older"], 1);
    user::expandNode(tree, tree.find("C:\\Apps\\Old"), false);
    user::expandNode(tree, tree.find("C:\\Apps\\Old"), true);
    EXPECT_EQ(listings_["C:\\Apps\\Old\\Older"], 1);
}

TEST_F(FolderPicker, OkTakesAFolderButNotOneOnAReadOnlyDrive) {
    picker_->open(source_, "Z:\\tmp");
    picker_->show();
    TreeView& tree = picker_->FolderTree;
    ui_->expectBox({.caption = "Browse for Folder",
                    .text = "Z:\\ is a read-only drive.\n\nChoose a folder on another drive.",
                    .style = 0x30});
    EXPECT_TRUE(user::click(picker_->OkButton));
    EXPECT_TRUE(picker_->shown());
    EXPECT_EQ(picker_->chosen(), "");
    EXPECT_TRUE(user::clickNode(tree, 0)); // My Computer: nothing to take
    EXPECT_FALSE(picker_->OkButton.enabled());
    EXPECT_TRUE(user::clickNode(tree, tree.find("C:\\")));
    EXPECT_TRUE(user::pressEnter(*picker_));
    EXPECT_FALSE(picker_->shown());
    EXPECT_EQ(picker_->chosen(), "C:\\");
    EXPECT_EQ(ui_->finish(), "");
}

} // namespace
} // namespace kv::ui
