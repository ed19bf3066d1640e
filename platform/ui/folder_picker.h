#pragma once
// The folder picker: a modal window ("FolderPicker") that asks for a folder with a tree of
// "My Computer", its drives and their folders, opened on a path. Both backends show the
// same form, so a UI script or a test chooses a folder as the user would. The drives and
// folders come from the caller (the machine's file system is a layer above).

#include "platform/ui/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/text_controls.h"
#include "platform/ui/tree_view.h"

#include <functional>
#include <string>
#include <vector>

namespace kv::ui {

// One drive under "My Computer".
struct PickerDrive {
    std::string root;      // "C:\"
    std::string text;      // as the tree shows it: "Local Disk (C:)"
    bool readOnly = false; // its folders are offered but cannot be chosen
};

// Where the picker's folders come from.
struct FolderSource {
    std::function<std::vector<PickerDrive>()> drives;
    // The names of a folder's sub folders, in the order shown.
    std::function<std::vector<std::string>(const std::string& folder)> folders;
};

class FolderPickerForm : public Form {
public:
    FolderPickerForm();

    Label& TitleLabel = add<Label>("TitleLabel");
    // Node keys are the folders' paths ("C:\", "C:\Program Files"); the root's is kRootKey.
    TreeView& FolderTree = add<TreeView>("FolderTree");
    CommandButton& OkButton = add<CommandButton>("OkButton");
    CommandButton& CancelButton = add<CommandButton>("CancelButton");

    static constexpr const char* kRootKey = "MyComputer";

    // Fills the tree from the source and opens it on `start`: the deepest folder of that
    // path the source lists is selected and expanded, else "My Computer".
    void open(FolderSource source, const std::string& start);
    // Centres the window on its owner (one in pixels), else in the work area.
    void placeOver(const Form* owner);
    // The folder OK took; empty until then.
    const std::string& chosen() const { return chosen_; }

private:
    void FolderTree_NodeClick(int node);
    void FolderTree_Expand(int node);
    void OkButton_Click();
    void CancelButton_Click();

    void prepare(int node); // lists the node and its children, so each shows if it has any
    void list(const std::vector<int>& nodes); // adds the sub folders of those not listed yet
    const PickerDrive* driveOf(int node) const;
    void select(int node);

    FolderSource source_;
    std::vector<PickerDrive> drives_;
    std::vector<bool> listed_; // per node: its sub folders were added
    std::string chosen_;
};

// Shows the picker modally over the owner, its label reading `title`, opened on `start`;
// the chosen folder, or empty when the user cancelled.
std::string pickFolder(Form* owner, const std::string& title, const std::string& start,
                       const FolderSource& source);

} // namespace kv::ui
