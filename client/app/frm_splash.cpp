/*
 * Builds the borderless, screen-centred splash window from a fixed twip layout and binds its
 * events. Load clears done and fills in the banner and the version text. The first paint sets
 * noInit, and from then on closeIfAllowed unloads the window on a click on any picture, image or
 * label that has it as onClick, or on a key press on the form or on one of the three pictures.
 * Timer1 only raises done; nothing in the timer path unloads the window, so code that waits on the
 * splash has to read that flag.
 */
#include "client/app/frm_splash.h"

#include "client/app/banner.h"
#include "client/service/security.h"
#include "platform/ui/design.h"

#include <utility>

namespace kv::app {
namespace {

constexpr const char* kWarning =
    "This software program is protected by international copyright laws.";
constexpr const char* kCopyright = "Copyright (c) Kestrovane Software. All rights reserved.";

} // namespace

frmSplash::frmSplash() : kv::ui::Form("frmSplash") {
    using namespace kv::ui;
    // The design layout, in twips.
    // clang-format off
    applyDesign(*this, {
        {.widget = this,                                            .geometry = {0,    0,    7200, 3800}},
        {.widget = &Picture1,                                       .geometry = {0,    0,    7200, 1200},                     .onClick = &frmSplash::closeIfAllowed},
        {.widget = &Picture2,                                       .geometry = {240,  1400, 1200, 1200},                     .onClick = &frmSplash::closeIfAllowed},
        {.widget = &Picture3,                                       .geometry = {5760, 1400, 1200, 1200}},
        {.widget = &Image1,                                         .geometry = {240,  2800, 480,  480},                      .onClick = &frmSplash::closeIfAllowed},
        {.widget = &lblPlatform,  .caption = "Win32",               .geometry = {1600, 1400, 4000, 300},                      .onClick = &frmSplash::closeIfAllowed},
        {.widget = &lblVersion,                                     .geometry = {1600, 1750, 4000, 300},                      .onClick = &frmSplash::closeIfAllowed},
        {.widget = &lblWarning,   .caption = kWarning,              .geometry = {1600, 2150, 4000, 500},  .state = kWordWrap, .onClick = &frmSplash::closeIfAllowed},
        {.widget = &lblCompany,   .caption = "Kestrovane Software", .geometry = {1600, 2800, 4000, 300},                      .onClick = &frmSplash::closeIfAllowed},
        {.widget = &lblCopyright, .caption = kCopyright,            .geometry = {1600, 3150, 4000, 300},                      .onClick = &frmSplash::closeIfAllowed},
    });
    // clang-format on
    setBorderStyle(BorderStyle::None);
    setCentredOnScreen(true);
    // Each 2000 ms tick sets done, so done turns true about two seconds after the timer starts and
    // then stays true.
    Timer1.setInterval(2000);

    // clang-format off
    const EventBinder on(*this);
    on(onLoad,              &frmSplash::Form_Load);
    on(onPaint,             &frmSplash::Form_Paint);
    on(Timer1.onTimer,      &frmSplash::Timer1_Timer);
    // Key presses reach the close check only from the form and the three picture boxes. The labels
    // and Image1 close the window only on a click, and Picture3 only on a key.
    on(onKeyPress,          &frmSplash::closeIfAllowed);
    on(Picture1.onKeyPress, &frmSplash::closeIfAllowed);
    on(Picture2.onKeyPress, &frmSplash::closeIfAllowed);
    on(Picture3.onKeyPress, &frmSplash::closeIfAllowed);
    // clang-format on
}

void frmSplash::Form_Load() {
    // Cleared on every load, so a reloaded window starts its two-second wait again.
    done = false;
    Picture1.setPicture(bannerPicture());
    lblVersion.setCaption("Version " + kv::service::versionText());
}

void frmSplash::Form_Paint() {
    // std::exchange returns the old flag and stores true, so only the first paint in the object's
    // life sets noInit. A caller may set noInit earlier, and a later paint does not clear it.
    if (!std::exchange(paintedOnce_, true)) noInit = true;
}

void frmSplash::Timer1_Timer() {
    done = true;
}

void frmSplash::closeIfAllowed() {
    // Before the first paint, and unless the caller has set noInit, clicks and keys are ignored.
    if (noInit) unload();
}

} // namespace kv::app
