// frmMain's bars and menus as designed: the two toolbars, the status bar, the timers, the
// menu bar and the context menu, each item with its caption, shortcut and first state.

#include "client/app/frm_main.h"
#include "client/app/main_icons.h"
#include "platform/ui/design.h"

namespace kv::app {

// Builds the window's bars and menus in one pass: the main toolbar from kButtons, the one-button
// snipe toolbar, the status bar and the timers, then the whole menu tree through applyDesign.
// Context-menu entries reuse the Auction and Edit handlers, so "Snipe this Auction..." runs
// mnuAddAuction_Click exactly as Ctrl+N does. The hidden, captionless mnuWatchedItem0 is the
// favourites template: loadFavorites removes elements 1 onward, then loads new ones from element
// 0, numbered from 1. Several first states here are later overwritten by wbShow on each switch
// between list and browser view.
void frmMain::applyBarsAndMenusDesign() {
    using namespace kv::ui;
    // One row per main-toolbar entry. A click is dispatched by key: tbToolbar_ButtonClick checks
    // Import, AddItem, Properties, Cancel and Folders, then hands any other key to
    // browserToolbarButton. A key that neither recognises does nothing, so renaming a key here
    // without renaming it there silently disables the button.
    struct Button {
        // A null key is turned into an empty string when the button is added. An empty key falls
        // through every comparison in tbToolbar_ButtonClick and browserToolbarButton, and
        // browserToolbarButton returns false, so clicking a separator has no effect.
        const char* key; // nullptr: a separator
        // Shown when the pointer rests on the button; separators carry an empty tip.
        const char* toolTip;
        // Check buttons hold a pressed state, which Preview and Folders use to mirror their panes.
        // Separator rows only space the buttons.
        ToolButtonStyle style;
        // An index constant from main_icons into imlToolbarIcons; separator rows carry 0.
        int image; // its picture in the icon list
    };
    // Preview and Folders show the panes' states as pressed.
    static constexpr Button kButtons[] = {
        {nullptr, "", ToolButtonStyle::Separator, 0},
        {"Back", "Back", ToolButtonStyle::Default, kIconBack},
        {"Forward", "Forward", ToolButtonStyle::Default, kIconForward},
        {"Stop", "Stop", ToolButtonStyle::Default, kIconStop},
        {"Reload", "Reload", ToolButtonStyle::Default, kIconReload},
        {"Home", "Home", ToolButtonStyle::Default, kIconHome},
        {nullptr, "", ToolButtonStyle::Separator, 0},
        {"Preview", "View/hide preview pane", ToolButtonStyle::Check, kIconPreview},
        {"Folders", "View/hide folders", ToolButtonStyle::Check, kIconFolders},
        {"Import", "Import \"myEbay\"", ToolButtonStyle::Default, kIconImport},
        {nullptr, "", ToolButtonStyle::Separator, 0},
        {"AddItem", "New snipe", ToolButtonStyle::Default, kIconAddItem},
        {"Properties", "Change a snipe", ToolButtonStyle::Default, kIconProperties},
        {"Cancel", "Cancel a snipe", ToolButtonStyle::Default, kIconCancel},
        {"Search", "Advanced search", ToolButtonStyle::Default, kIconSearch},
        {nullptr, "", ToolButtonStyle::Separator, 0},
    };
    // The shared icon list is filled before either toolbar is given it or gets buttons, so every
    // image index in kButtons and kIconSnipe names a picture already loaded.
    fillMainIcons(imlToolbarIcons);
    // The toolbar keeps a pointer to the window's own image list rather than a copy of it.
    tbToolbar.setImageList(&imlToolbarIcons);
    // Buttons are appended in table order, so a button's position follows its row. wbShow enables
    // or disables positions 2 to 6 by number whenever the browser view is shown or hidden.
    // Inserting or moving a row ahead of Home therefore changes which buttons follow the browser
    // view.
    for (const Button& b : kButtons)
        tbToolbar.addButton(
            {.key = b.key ? b.key : "", .toolTip = b.toolTip, .image = b.image, .style = b.style});
    // The snipe toolbar shares the same icon list. It starts hidden through its kHidden entry in
    // the design table below.
    tbSnipe.setImageList(&imlToolbarIcons);
    // Its only key, "Snipe", is the one tbSnipe_ButtonClick checks; a match runs
    // mnuAddAuction_Click, the same path as the New Snipe menu item.
    tbSnipe.addButton(
        {.key = "Snipe", .toolTip = "Snipe the currently selected auction", .image = kIconSnipe});
    // A single panel is added here. wbShow clears the text of panel 1 on every switch between the
    // list and the browser view.
    sbStatusBar.addPanel();

    // Timer1 starts disabled, so it never fires until it is enabled.
    Timer1.setEnabled(false);
    // 2000 ms, a tick every two seconds once Timer1 is enabled.
    Timer1.setInterval(2000);
    // 60000 ms, one tick a minute; Timer2's enabled state is not set here. The design table's
    // first states work together with wbShow: Print starts disabled, and wbShow enables it only in
    // the browser view. Show Paid starts checked but disabled, and wbShow enables it and Show
    // Receipted only when the list view shows the Successful folder. The context menu's Select
    // starts hidden, and wbShow shows it with Open and Selected in the list view, and shows Back
    // and Forward instead in the browser view.
    Timer2.setInterval(60000);

    // clang-format off
    applyDesign(*this, {
        {.widget = &tbSnipe, .state = kHidden},

        // The Auction menu.
        {.widget = &mnuFile,                                  .caption = "&Auction"},
        {.widget = &mnuAddAuction,        .parent = &mnuFile, .caption = "&New Snipe...",    .shortcut = "Ctrl+N",                     .onClick = &frmMain::mnuAddAuction_Click},
        {.widget = &mnuAuctionProperties, .parent = &mnuFile, .caption = "C&hange Snipe...", .shortcut = "Ctrl+E", .state = kDisabled, .onClick = &frmMain::mnuAuctionProperties_Click},
        {.widget = &mnuAuctionHistory,    .parent = &mnuFile, .caption = "Snipe History...",                       .state = kDisabled, .onClick = &frmMain::mnuAuctionHistory_Click},
        {.widget = &mnuDeleteAuction,     .parent = &mnuFile, .caption = "&Cancel Snipe...",                       .state = kDisabled, .onClick = &frmMain::mnuDeleteAuction_Click},
        {.widget = &mnuAuctionSelected,   .parent = &mnuFile, .caption = "&Selected",                              .state = kDisabled},
        // Its "&Selected" items.
        {.widget = &mnuSelectedPaid,     .parent = &mnuAuctionSelected, .caption = "Mark as &Paid",                    .onClick = &frmMain::mnuSelectedPaid_Click},
        {.widget = &mnuSelectedReceived, .parent = &mnuAuctionSelected, .caption = "Mark as &Received",                .onClick = &frmMain::mnuSelectedReceived_Click},
        {.widget = &mnuSelectedFeedback, .parent = &mnuAuctionSelected, .caption = "Leave &Feedback && Mark Received", .onClick = &frmMain::mnuSelectedFeedback_Click},
        {.widget = &mnuSelectedDelete,   .parent = &mnuAuctionSelected, .caption = "&Cancel",                          .onClick = &frmMain::mnuSelectedDelete_Click},
        // The rest of the Auction menu.
        {.widget = &mnuFileBar7,      .parent = &mnuFile, .caption = "-"},
        {.widget = &mnuFindAuction,   .parent = &mnuFile, .caption = "&Find eBay Auction...", .shortcut = "Ctrl+F",                     .onClick = &frmMain::mnuFindAuction_Click},
        {.widget = &mnuAuctionImport, .parent = &mnuFile, .caption = "&Import \"my eBay\"",                                             .onClick = &frmMain::mnuAuctionImport_Click},
        {.widget = &mnuFileBar0,      .parent = &mnuFile, .caption = "-"},
        {.widget = &mnuAuctionPrint,  .parent = &mnuFile, .caption = "&Print...",             .shortcut = "Ctrl+P", .state = kDisabled, .onClick = &frmMain::mnuAuctionPrint_Click},
        {.widget = &mnuFileBar3,      .parent = &mnuFile, .caption = "-"},
        {.widget = &mnuLogout,        .parent = &mnuFile, .caption = "&Logout...",                                                      .onClick = &frmMain::mnuLogout_Click},
        {.widget = &mnuFileBar5,      .parent = &mnuFile, .caption = "-"},
        {.widget = &mnuFileClose,     .parent = &mnuFile, .caption = "&Close",                                                          .onClick = &frmMain::mnuFileClose_Click},

        // The Edit menu.
        {.widget = &mnuEdit,                              .caption = "&Edit"},
        {.widget = &mnuEditUndo,      .parent = &mnuEdit, .caption = "&Undo",       .shortcut = "Ctrl+Z", .onClick = &frmMain::mnuEditUndo_Click},
        {.widget = &mnuEditBar0,      .parent = &mnuEdit, .caption = "-"},
        {.widget = &mnuEditCut,       .parent = &mnuEdit, .caption = "Cu&t",        .shortcut = "Ctrl+X", .onClick = &frmMain::mnuEditCut_Click},
        {.widget = &mnuEditCopy,      .parent = &mnuEdit, .caption = "&Copy",       .shortcut = "Ctrl+C", .onClick = &frmMain::mnuEditCopy_Click},
        {.widget = &mnuEditPaste,     .parent = &mnuEdit, .caption = "&Paste",      .shortcut = "Ctrl+V", .onClick = &frmMain::mnuEditPaste_Click},
        {.widget = &mnuEditBar1,      .parent = &mnuEdit, .caption = "-"},
        {.widget = &mnuEditSelectAll, .parent = &mnuEdit, .caption = "Select &All", .shortcut = "Ctrl+A", .onClick = &frmMain::mnuEditSelectAll_Click},

        // The View menu.
        {.widget = &mnuView,                                    .caption = "&View"},
        {.widget = &mnuViewToolbar,         .parent = &mnuView, .caption = "&Toolbar",                                       .state = kChecked,             .onClick = &frmMain::mnuViewToolbar_Click},
        {.widget = &mnuViewStatusBar,       .parent = &mnuView, .caption = "Status &Bar",                                    .state = kChecked,             .onClick = &frmMain::mnuViewStatusBar_Click},
        {.widget = &mnuViewBar0,            .parent = &mnuView, .caption = "-"},
        {.widget = &mnuViewGroupByBidGroup, .parent = &mnuView, .caption = "Group Auctions by Bid &Group",                                                  .onClick = &frmMain::mnuViewGroupByBidGroup_Click},
        {.widget = &mnuViewGroupBySeller,   .parent = &mnuView, .caption = "Group Auctions by &Seller",                                                     .onClick = &frmMain::mnuViewGroupBySeller_Click},
        {.widget = &mnuViewBar15,           .parent = &mnuView, .caption = "-"},
        {.widget = &mnuViewPaid,            .parent = &mnuView, .caption = "Show &Paid Auctions",                            .state = kChecked | kDisabled, .onClick = &frmMain::mnuViewPaid_Click},
        {.widget = &mnuViewReceipted,       .parent = &mnuView, .caption = "Show Receip&ted Auctions",                       .state = kDisabled,            .onClick = &frmMain::mnuViewReceipted_Click},
        {.widget = &mnuViewBar9,            .parent = &mnuView, .caption = "-"},
        {.widget = &mnuViewBrowser,         .parent = &mnuView, .caption = "&Web Browser",                                   .state = kDisabled,            .onClick = &frmMain::mnuViewBrowser_Click},
        {.widget = &mnuViewAuctionList,     .parent = &mnuView, .caption = "&Auction List",                                  .state = kDisabled,            .onClick = &frmMain::mnuViewAuctionList_Click},
        {.widget = &mnuViewBar1,            .parent = &mnuView, .caption = "-"},
        {.widget = &mnuViewRefresh,         .parent = &mnuView, .caption = "&Refresh",                     .shortcut = "F5",                                .onClick = &frmMain::mnuViewRefresh_Click},
        {.widget = &mnuViewOptions,         .parent = &mnuView, .caption = "&Options...",                                                                   .onClick = &frmMain::mnuViewOptions_Click},

        // The Favorites menu.
        {.widget = &mnuWatch,                             .caption = "Favorites"},
        {.widget = &mnuWatchAdd,     .parent = &mnuWatch, .caption = "&Add to Favorites",     .state = kDisabled, .onClick = &frmMain::mnuWatchAdd_Click},
        {.widget = &mnuWatchRm,      .parent = &mnuWatch, .caption = "Remove from Favorites",                     .onClick = &frmMain::mnuWatchRm_Click},
        {.widget = &mnuWatchBar1,    .parent = &mnuWatch, .caption = "-"},
        {.widget = &mnuWatchedItem0, .parent = &mnuWatch,                                     .state = kHidden},

        // The Help menu.
        {.widget = &mnuHelp,                                .caption = "&Help"},
        {.widget = &mnuHelpContents,    .parent = &mnuHelp, .caption = "&Kestrovane Help",                .shortcut = "F1", .onClick = &frmMain::mnuHelpContents_Click},
        {.widget = &mnuHelpLicense,     .parent = &mnuHelp, .caption = "Kestrovane License Agreement...",                   .onClick = &frmMain::mnuHelpLicense_Click},
        {.widget = &mnuHelpPrivacy,     .parent = &mnuHelp, .caption = "Kestrovane Privacy Statement",                      .onClick = &frmMain::mnuHelpPrivacy_Click},
        {.widget = &mnuHelpDiagnostics, .parent = &mnuHelp, .caption = "&Diagnostics",                                      .onClick = &frmMain::mnuHelpDiagnostics_Click},
        {.widget = &mnuHelpBar0,        .parent = &mnuHelp, .caption = "-"},
        {.widget = &mnuHelpAbout,       .parent = &mnuHelp, .caption = "&About ",                                           .onClick = &frmMain::mnuHelpAbout_Click},

        // The context menu.
        {.widget = &mnuProperties,                             .caption = "&Properties",       .state = kHidden},
        {.widget = &mnuPropBack,     .parent = &mnuProperties, .caption = "&Back",                                 .onClick = &frmMain::mnuPropBack_Click},
        {.widget = &mnuPropForward,  .parent = &mnuProperties, .caption = "Forward",                               .onClick = &frmMain::mnuPropForward_Click},
        {.widget = &mnuPropOpen,     .parent = &mnuProperties, .caption = "Open eBay auction", .state = kDisabled, .onClick = &frmMain::mnuPropOpen_Click},
        {.widget = &mnuPropSelect,   .parent = &mnuProperties, .caption = "Select",            .state = kHidden,   .onClick = &frmMain::mnuPropSelect_Click},
        {.widget = &mnuPropSelected, .parent = &mnuProperties, .caption = "&Selected",         .state = kDisabled},
        // Its "&Selected" items.
        {.widget = &mnuPropSelectedPaid,     .parent = &mnuPropSelected, .caption = "Mark as &Paid",                    .onClick = &frmMain::mnuSelectedPaid_Click},
        {.widget = &mnuPropSelectedReceived, .parent = &mnuPropSelected, .caption = "Mark as &Received",                .onClick = &frmMain::mnuSelectedReceived_Click},
        {.widget = &mnuPropSelectedFeedback, .parent = &mnuPropSelected, .caption = "Leave &Feedback && Mark Received", .onClick = &frmMain::mnuSelectedFeedback_Click},
        {.widget = &mnuPropSelectedDelete,   .parent = &mnuPropSelected, .caption = "&Cancel",                          .onClick = &frmMain::mnuSelectedDelete_Click},
        // The rest of the context menu.
        {.widget = &mnuPropS0,         .parent = &mnuProperties, .caption = "-"},
        {.widget = &mnuPropUndo,       .parent = &mnuProperties, .caption = "&Undo",                                           .onClick = &frmMain::mnuEditUndo_Click},
        {.widget = &mnuPropCut,        .parent = &mnuProperties, .caption = "Cut",                                             .onClick = &frmMain::mnuPropCut_Click},
        {.widget = &mnuPropCopy,       .parent = &mnuProperties, .caption = "Copy",                                            .onClick = &frmMain::mnuPropCopy_Click},
        {.widget = &mnuPropPaste,      .parent = &mnuProperties, .caption = "Paste",                                           .onClick = &frmMain::mnuEditPaste_Click},
        {.widget = &mnuPropSelectAll,  .parent = &mnuProperties, .caption = "Select All",                                      .onClick = &frmMain::mnuEditSelectAll_Click},
        {.widget = &mnuPropS1,         .parent = &mnuProperties, .caption = "-"},
        {.widget = &mnuPropAdd,        .parent = &mnuProperties, .caption = "Snipe this Auction...",       .state = kDisabled, .onClick = &frmMain::mnuAddAuction_Click},
        {.widget = &mnuPropEdit,       .parent = &mnuProperties, .caption = "Change this Snipe...",        .state = kDisabled, .onClick = &frmMain::mnuAuctionProperties_Click},
        {.widget = &mnuPropHistory,    .parent = &mnuProperties, .caption = "Snipe History...",            .state = kDisabled, .onClick = &frmMain::mnuAuctionHistory_Click},
        {.widget = &mnuPropDelete,     .parent = &mnuProperties, .caption = "Cancel this Snipe...",        .state = kDisabled, .onClick = &frmMain::mnuDeleteAuction_Click},
        {.widget = &mnuPropFavorites,  .parent = &mnuProperties, .caption = "Add Auction to Favorites...", .state = kDisabled, .onClick = &frmMain::mnuWatchAdd_Click},
        {.widget = &mnuPropS4,         .parent = &mnuProperties, .caption = "-"},
        {.widget = &mnuPropPrint,      .parent = &mnuProperties, .caption = "Print",                                           .onClick = &frmMain::mnuAuctionPrint_Click},
        {.widget = &mnuPropRefresh,    .parent = &mnuProperties, .caption = "Refresh",                                         .onClick = &frmMain::mnuViewRefresh_Click},
        {.widget = &mnuPropS2,         .parent = &mnuProperties, .caption = "-"},
        {.widget = &mnuPropProperties, .parent = &mnuProperties, .caption = "Properties",                  .state = kDisabled, .onClick = &frmMain::mnuAuctionProperties_Click},
    });
    // clang-format on
}

} // namespace kv::app
