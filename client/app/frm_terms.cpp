/*
 * Shows the terms-of-use page in a fixed dialog and records the user's answer. Load puts the
 * banner in Picture2 and navigates wb1 to the service's CGI address with cmd=terms. Both buttons
 * start disabled in the design, and the navigation-complete handler enables them. Accept stores
 * AcceptedTerms as "1" and unloads only this dialog. Decline stores "0" and ends the whole
 * application.
 */
#include "client/app/frm_terms.h"

#include "client/app/banner.h"
#include "client/app/settings_store.h"
#include "client/service/service_address.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"

namespace kv::app {

frmTerms::frmTerms() : kv::ui::Form("frmTerms") {
    using namespace kv::ui;
    // The design layout, in twips.
    // clang-format off
    applyDesign(*this, {
        {.widget = this,        .caption = "License",       .geometry = {0,    0,    9000, 7200}},
        {.widget = &Picture2,                               .geometry = {0,    0,    9000, 900}},
        {.widget = &wb1,                                    .geometry = {120,  1000, 8760, 5000}},
        {.widget = &cmdAccept,  .caption = "Accept Terms",  .geometry = {4800, 6200, 1900, 450},  .state = kDisabled, .onClick = &frmTerms::cmdAccept_Click},
        {.widget = &cmdDecline, .caption = "Decline Terms", .geometry = {6900, 6200, 1900, 450},  .state = kDisabled, .onClick = &frmTerms::cmdDecline_Click},
    });
    // clang-format on
    setBorderStyle(BorderStyle::FixedDialog);
    setCentredOnScreen(true);

    // clang-format off
    const EventBinder on(*this);
    on(onLoad,                 &frmTerms::Form_Load);
    on(wb1.onNavigateComplete, &frmTerms::wb1_NavigateComplete2);
    // clang-format on
}

void frmTerms::Form_Load() {
    Picture2.setPicture(bannerPicture());
    wb1.navigate(kv::service::cgiUrl() + "?cmd=terms");
}

// Every completed navigation, an error page included, makes the buttons usable.
void frmTerms::wb1_NavigateComplete2() {
    // The handler never checks whether the page loaded; a completed navigation alone is enough to
    // enable both buttons.
    cmdAccept.setEnabled(true);
    cmdDecline.setEnabled(true);
}

void frmTerms::cmdAccept_Click() {
    // The answer is saved before the form unloads, so code running after the dialog closes can
    // already read it.
    saveSetting("AcceptedTerms", "1");
    unload();
}

void frmTerms::cmdDecline_Click() {
    saveSetting("AcceptedTerms", "0");
    // The refusal is saved first, then the application ends rather than just this dialog.
    kv::ui::app().end();
}

} // namespace kv::app
