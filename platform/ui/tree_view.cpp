/*
 * Keeps the tree's nodes in one vector in the order added. Each node holds its parent's index and
 * its children's indices, so an index identifies a node until clear empties the vector. Public
 * edits report through changed the property that moved (rows, expansion or selection), while
 * append builds nodes without reporting so that addNodes can report a whole batch once.
 */
#include "platform/ui/tree_view.h"

#include "platform/ui/control_properties.h"

namespace kv::ui {
namespace {
// Returned for any index out of range, so node() always yields a reference that outlives the call.
const TreeNode kNoNode{};
} // namespace

TreeView::TreeView(Form& form, std::string name, int index)
    : Control(form, std::move(name), index) {
    initBackColor(kWindowBackground);
}

const TreeNode& TreeView::node(int i) const {
    return valid(i) ? nodes_[static_cast<std::size_t>(i)] : kNoNode;
}

int TreeView::addNode(std::string text, std::string key, int parent, int image) {
    const int i = append(std::move(text), std::move(key), parent, image);
    if (i >= 0) changed(prop::Rows);
    return i;
}

void TreeView::addNodes(std::vector<NewNode> nodes) {
    bool added = false;
    for (NewNode& n : nodes)
        added = append(std::move(n.text), std::move(n.key), n.parent, 0) >= 0 || added;
    if (added) changed(prop::Rows);
}

int TreeView::append(std::string text, std::string key, int parent, int image) {
    if (parent != -1 && !valid(parent)) return -1;
    // Only non-empty keys must be unique; any number of nodes may have no key.
    if (!key.empty() && find(key) >= 0) return -1;
    TreeNode n;
    n.key = std::move(key);
    n.text = std::move(text);
    n.image = image;
    n.parent = parent;
    nodes_.push_back(std::move(n));
    int i = nodeCount() - 1;
    if (parent >= 0) nodes_[static_cast<std::size_t>(parent)].children.push_back(i);
    return i;
}

void TreeView::clear() {
    nodes_.clear();
    selected_ = -1;
    // Old indices mean nothing after clearing, so the selection and the scroll position are
    // dropped.
    firstVisible_ = -1;
    changed(prop::Rows);
}

int TreeView::find(std::string_view key) const {
    if (key.empty()) return -1;
    for (int i = 0; i < nodeCount(); ++i)
        if (nodes_[static_cast<std::size_t>(i)].key == key) return i;
    return -1;
}

std::vector<int> TreeView::roots() const {
    std::vector<int> out;
    for (int i = 0; i < nodeCount(); ++i)
        if (nodes_[static_cast<std::size_t>(i)].parent < 0) out.push_back(i);
    return out;
}

void TreeView::setText(int i, std::string text) {
    if (!valid(i)) return;
    nodes_[static_cast<std::size_t>(i)].text = std::move(text);
    changed(prop::Rows);
}

void TreeView::setImage(int i, int image) {
    if (!valid(i)) return;
    nodes_[static_cast<std::size_t>(i)].image = image;
    changed(prop::Rows);
}

void TreeView::setExpanded(int i, bool on) {
    if (!valid(i) || nodes_[static_cast<std::size_t>(i)].expanded == on) return;
    nodes_[static_cast<std::size_t>(i)].expanded = on;
    changed(prop::Expansion);
}

void TreeView::ensureVisible(int i) {
    if (!valid(i)) return;
    // Each ancestor's setExpanded reports a change only if that ancestor was collapsed; the change
    // after the loop is reported even when nothing else moved.
    for (int p = node(i).parent; p >= 0; p = node(p).parent)
        setExpanded(p, true);
    firstVisible_ = i;
    changed(prop::Expansion);
}

bool TreeView::nodeVisible(int i) const {
    if (!valid(i)) return false;
    for (int p = node(i).parent; p >= 0; p = node(p).parent)
        if (!node(p).expanded) return false;
    return true;
}

void TreeView::setSelectedIndex(int i) {
    // -1 clears the selection; other out-of-range indices are ignored.
    if (i < -1 || i >= nodeCount() || i == selected_) return;
    selected_ = i;
    changed(prop::Selection);
}

} // namespace kv::ui
