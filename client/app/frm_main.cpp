#include "client/app/frm_main.h"

#include "client/app/favorite_searches.h"
#include "client/app/main_icons.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"

#include <vector>

namespace kv::app {
namespace {

constexpr int kMinimumWidth = 3000;

} // namespace

frmMain::frmMain() : kv::ui::Form("frmMain") {
    using namespace kv::ui;
    applyBarsAndMenusDesign();
    applyLayoutDesign();
    applySearchBarDesign();
    tvTreeView.setImageList(&imlToolbarIcons);
    lvListView.setIcons(&imlToolbarIcons);
    lvListView.setSmallIcons(&imlToolbarIcons);
    lvListView.setView(ListViewMode::Report);
    lvListView.setCheckBoxes(true);
    previewPane.setAlign(Align::Bottom); // hidden, height 0, until a preview opens
    ts1.setImageList(&imlToolbarIcons);
    ts1.addTab({.tag = "ebay", .toolTip = "Show web browser", .image = kIconWebTab});
    ts1.addTab({.tag = "snipes", .toolTip = "Show Snipes", .image = kIconSnipesTab});

    // The events other than the controls' Click (which their design rows bind).
    // clang-format off
    const EventBinder on(*this);
    on(onLoad,                         &frmMain::Form_Load);
    on(onResize,                       &frmMain::Form_Resize);
    on(onPaint,                        &frmMain::Form_Paint);
    on(onUnload,                       &frmMain::Form_Unload);
    on(Timer1.onTimer,                 &frmMain::Timer1_Timer);
    on(Timer2.onTimer,                 &frmMain::Timer2_Timer);
    on(tvTreeView.onKeyPress,          &frmMain::tvTreeView_KeyPress);
    on(tvTreeView.onDblClick,          &frmMain::tvTreeView_DblClick);
    on(lvListView.onKeyPress,          &frmMain::lvListView_KeyPress);
    on(lvListView.onDblClick,          &frmMain::lvListView_DblClick);
    on(lvListView.onItemCheck,         &frmMain::lvListView_ItemCheck);
    on(lvListView.onMouseDown,         &frmMain::lvListView_MouseDown);
    on(lvListView.onColumnClick,       &frmMain::lvListView_ColumnClick);
    on(wb1.onNavigateComplete,         &frmMain::wb1_NavigateComplete2);
    on(wb2.onNavigateComplete,         &frmMain::wb2_NavigateComplete2);
    // Every shown pane's page gets the program's menu, also the one whose document was not
    // bound last (wb1 after the preview beside it closed), never the page's own.
    on(wb1.onDocumentContextMenu,      &frmMain::doc_oncontextmenu);
    on(wb2.onDocumentContextMenu,      &frmMain::doc_oncontextmenu);
    on(ts1.onMouseUp,                  &frmMain::ts1_MouseUp);
    on(picSplitter2.onMouseDown,       &frmMain::picSplitter2_MouseDown);
    on(picSplitter2.onMouseMove,       &frmMain::picSplitter2_MouseMove);
    on(picSplitter2.onMouseUp,         &frmMain::picSplitter2_MouseUp);
    on(picSplitter4.onMouseDown,       &frmMain::picSplitter4_MouseDown);
    on(picSplitter4.onMouseMove,       &frmMain::picSplitter4_MouseMove);
    on(picSplitter4.onMouseUp,         &frmMain::picSplitter4_MouseUp);
    on(cboSearch.onGotFocus,           &frmMain::cboSearch_GotFocus);
    on(cboSearch.onKeyPress,           &frmMain::cboSearch_KeyPress);
    on(cboSearch.onChange,             &frmMain::cboSearch_Change);
    on(tbToolbar.onButtonClick,        &frmMain::tbToolbar_ButtonClick);
    on(tbSnipe.onButtonClick,          &frmMain::tbSnipe_ButtonClick);
    on(mnuWatchedItem0.onElementClick, &frmMain::mnuWatchedItem_Click);
    // clang-format on
}

void frmMain::GetFavoriteSearches() {
    fillFavoriteSearches(cboSearch);
}

void frmMain::Form_Load() {
    getSettings();
    buildFolderTree();
    GetFavoriteSearches();
}

void frmMain::Form_Resize() {
    // A minimised or maximised window cannot be sized; the layout keeps its state then.
    if (windowState() == kv::ui::WindowState::Normal && width() < kMinimumWidth)
        resize(kMinimumWidth, height());
    layOutInPlace();
}

void frmMain::Form_Paint() {
    lvListView.setView(kv::ui::ListViewMode::Report);
}

void frmMain::Form_Unload(int&) {
    // Every other loaded window, the newest first; one that refuses to unload stays.
    std::vector<kv::ui::Form*> forms = kv::ui::app().forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        kv::ui::Form* f = *it;
        if (f == this || !f->loaded()) continue;
        f->unload();
    }
    SaveWindowSettings();
}

} // namespace kv::app
