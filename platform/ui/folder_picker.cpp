/*
 * Builds and runs the modal folder picker. open fills the tree with the root, the source's drives
 * and their sub folders, listed lazily, then walks down to the start path. prepare lists a node
 * and its children, so each child can show whether it has folders; listed_ records which nodes
 * were listed and grows as nodes are added. OK stores the selected node's key unless its drive is
 * read-only, and Cancel clears the choice. pickFolder loads the form, opens and centres it, shows
 * it modally, then reads the choice and unloads the form.
 */
#include "platform/ui/folder_picker.h"

#include "platform/text/ansi.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"
#include "platform/ui/message_box.h"

#include <memory>
#include <string_view>

namespace kv::ui {
namespace {

// The path of a sub folder: "C:\" + "Data" is "C:\Data", "C:\Data" + "Old" "C:\Data\Old".
std::string childPath(const std::string& folder, const std::string& name) {
    return folder.ends_with('\\') ? folder + name : folder + "\\" + name;
}

// The levels of a path below its drive: "c:\Apps\\New\" gives "Apps", "New".
std::vector<std::string> levels(std::string_view path) {
    std::vector<std::string> out;
    // The first two characters (drive letter and colon) are skipped, and a path of two or fewer
    // characters has no levels. Empty segments from doubled or trailing backslashes are dropped.
    std::string_view rest = path.size() > 2 ? path.substr(2) : std::string_view();
    while (!rest.empty()) {
        const std::size_t cut = rest.find('\\');
        if (const std::string_view level = rest.substr(0, cut); !level.empty())
            out.emplace_back(level);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    return out;
}

} // namespace

FolderPickerForm::FolderPickerForm() : Form("FolderPicker", Units::Pixels) {
    // clang-format off
    applyDesign(*this, {
        {.widget = this,          .caption = "Browse for Folder", .geometry = {0,   0,   328, 352}},
        {.widget = &TitleLabel,                                   .geometry = {12,  10,  296, 30},  .state = kWordWrap},
        {.widget = &FolderTree,                                   .geometry = {12,  44,  296, 232}},
        {.widget = &OkButton,     .caption = "OK",                .geometry = {140, 288, 80,  24},  .state = kDefaultButton, .onClick = &FolderPickerForm::OkButton_Click},
        {.widget = &CancelButton, .caption = "Cancel",            .geometry = {228, 288, 80,  24},  .state = kCancelButton,  .onClick = &FolderPickerForm::CancelButton_Click},
    });
    // clang-format on
    setBorderStyle(BorderStyle::FixedDialog);
    // clang-format off
    const EventBinder on(*this);
    on(FolderTree.onNodeClick, &FolderPickerForm::FolderTree_NodeClick);
    on(FolderTree.onExpand,    &FolderPickerForm::FolderTree_Expand);
    // clang-format on
}

void FolderPickerForm::open(FolderSource source, const std::string& start) {
    source_ = std::move(source);
    // Without a drives function the tree holds only the root.
    drives_ = source_.drives ? source_.drives() : std::vector<PickerDrive>();
    FolderTree.clear();
    listed_.clear();
    // The root is added first, so it is node 0 and is each drive's parent. Its key is never handed
    // to the folders function, because listed_[0] is set before the first prepare.
    std::vector<TreeView::NewNode> nodes{{.text = "My Computer", .key = kRootKey}};
    for (const PickerDrive& d : drives_)
        nodes.push_back({.text = d.text, .key = d.root, .parent = 0});
    FolderTree.addNodes(std::move(nodes));
    const int root = 0;
    // listed_ must match the node count before any prepare, since list indexes it by node.
    listed_.assign(static_cast<std::size_t>(FolderTree.nodeCount()), false);
    listed_[0] = true;
    FolderTree.setExpanded(root, true);
    prepare(root); // each drive shows whether it has folders
    // Down the path as far as the folders go.
    int at = root;
    // A drive matches when its first two characters equal the start's, ignoring case: "c:\Apps"
    // matches "C:\". The last matching drive wins, and no match leaves the walk at the root.
    for (int drive : FolderTree.node(root).children)
        if (start.size() >= 2 &&
            text::equalsNoCase(start.substr(0, 2), FolderTree.node(drive).key.substr(0, 2)))
            at = drive;
    // Each level is matched by name against the listed children of the current node. The walk
    // stops at the first level with no such folder, so at ends on the deepest folder found.
    for (const std::string& level : at == root ? std::vector<std::string>() : levels(start)) {
        int next = -1;
        prepare(at); // the folders beside the path show whether they have any too
        for (int child : FolderTree.node(at).children)
            if (text::equalsNoCase(FolderTree.node(child).text, level)) next = child;
        if (next < 0) break;
        FolderTree.setExpanded(at, true);
        at = next;
    }
    select(at);
    FolderTree.setExpanded(at, true);
}

// Only an owner in pixels supplies the area, matching the picker's own pixel units. For example, a
// 328-wide picker over an owner at left 100 with width 800 moves to left 100 + 236 = 336.
void FolderPickerForm::placeOver(const Form* owner) {
    const Rect area =
        owner && owner->units() == Units::Pixels ? owner->geometry() : app().workArea();
    move(area.left + (area.width - width()) / 2, area.top + (area.height - height()) / 2);
}

void FolderPickerForm::FolderTree_NodeClick(int node) {
    prepare(node);
    // Node 0 is My Computer, which cannot be chosen.
    OkButton.setEnabled(node != 0);
}

// Preparing each child lists that child's sub folders, so each folder revealed by the expansion
// already shows whether it can be expanded.
void FolderPickerForm::FolderTree_Expand(int node) {
    for (int child : FolderTree.node(node).children)
        prepare(child);
}

// A folder on a read-only drive is refused with a box; the picker stays open.
void FolderPickerForm::OkButton_Click() {
    const int node = FolderTree.selectedIndex();
    // No selection (negative) or the root gives no choice.
    if (node <= 0) return;
    if (const PickerDrive* drive = driveOf(node); drive && drive->readOnly) {
        app().messageBox({.owner = this,
                          .caption = caption(),
                          .text = drive->root + " is a read-only drive.\n\n"
                                                "Choose a folder on another drive.",
                          .style = mb::OkOnly | mb::IconExclamation});
        return;
    }
    // The key is the folder's path: a drive's root or a path built by childPath.
    chosen_ = FolderTree.node(node).key;
    hide();
}

void FolderPickerForm::CancelButton_Click() {
    chosen_.clear();
    hide();
}

void FolderPickerForm::prepare(int node) {
    list({node});
    list(FolderTree.node(node).children);
}

// Nodes are gathered into one batch and added with a single addNodes call. Each node is marked
// before its folders are fetched, so it is fetched at most once. Afterwards listed_ is extended
// with false for every node just added.
void FolderPickerForm::list(const std::vector<int>& nodes) {
    std::vector<TreeView::NewNode> added;
    for (int node : nodes) {
        if (listed_[static_cast<std::size_t>(node)]) continue;
        listed_[static_cast<std::size_t>(node)] = true;
        const std::string folder = FolderTree.node(node).key;
        if (source_.folders)
            for (std::string& name : source_.folders(folder))
                added.push_back({.text = name, .key = childPath(folder, name), .parent = node});
    }
    FolderTree.addNodes(std::move(added));
    listed_.resize(static_cast<std::size_t>(FolderTree.nodeCount()), false);
}

// Climbs parents until the parent is the root (0), which leaves the drive node, then matches its
// key against the drive roots; the root itself has no drive.
const PickerDrive* FolderPickerForm::driveOf(int node) const {
    while (node >= 0 && FolderTree.node(node).parent > 0)
        node = FolderTree.node(node).parent;
    for (const PickerDrive& d : drives_)
        if (node > 0 && d.root == FolderTree.node(node).key) return &d;
    return nullptr;
}

void FolderPickerForm::select(int node) {
    // Preparing before selecting lets the selected node's children show their expanders.
    prepare(node);
    FolderTree.setSelectedIndex(node);
    FolderTree.ensureVisible(node);
    OkButton.setEnabled(node != 0);
}

std::string pickFolder(Form* owner, const std::string& title, const std::string& start,
                       const FolderSource& source) {
    // The application owns the loaded form until unload, so the choice is copied into a local
    // string before the form is unloaded.
    auto& form = static_cast<FolderPickerForm&>(app().load(std::make_unique<FolderPickerForm>()));
    form.TitleLabel.setCaption(title);
    form.open(source, start);
    form.placeOver(owner);
    form.show(ShowMode::Modal, owner);
    std::string folder = form.chosen();
    form.unload();
    return folder;
}

} // namespace kv::ui
