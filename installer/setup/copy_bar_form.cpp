/*
 * Runs the copy progress window and the billboard it opens. The constructor lays out the bar and
 * places it at the bottom centre of the work area. On the first activation it reads the billboard
 * settings and files from the script and shows the billboard modeless, owned by the bar.
 * Billboard() checks that the form is still loaded, so a billboard closed on its own counts as
 * gone; freeBillboard, Finish, Cancel and unload all go through that check. Finish ends copying
 * and may wait for the user's Close before it hides the bar.
 */
#include "installer/setup/copy_bar_form.h"

#include "installer/common/messages.h"
#include "installer/common/shared_windows.h"
#include "installer/common/system_queries.h"
#include "installer/setup/billboard_form.h"
#include "installer/setup/exit_setup_form.h"
#include "installer/setup/language.h"
#include "installer/setup/script.h"
#include "platform/fs/path.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"

#include <memory>

namespace kv::installer {

TCopyBarForm::TCopyBarForm(TScript& script, std::function<bool()> entriesRunning)
    : ui::Form("CopyBarForm", ui::Units::Pixels), script_(script),
      entriesRunning_(std::move(entriesRunning)) {
    using namespace ui;
    // The design layout, in pixels: a client area of 414 x 39 inside the dialog frame, the
    // bar and the button centred on its height.
    applyDesign({
        {.widget = this, .geometry = {0, 0, 420, 45}},
        {.widget = &CopyProgress, .geometry = {10, 11, 300, 17}},
        {.widget = &CancelButton, .caption = "&Cancel", .geometry = {326, 7, 78, 25}},
    });
    setBorderStyle(BorderStyle::None);
    setFramedPopup(true);
    Font f = font();
    SetDefaultFont(f);
    setFont(f);
    CancelButton.setCaption(LangText("Buttons", "Cancel", ""));
    const Rect area = app().workArea();
    PlaceForm(*this, "Bottom/Center", area.height - height(), 10, area.top, area.left,
              area.width - width());

    onActivate = [this] { Form_Activate(); };
    onUnload = [this](int&) { Form_Unload(); };
    CancelButton.onClick = [this] { CancelButton_Click(); };
}

TCopyBarForm::~TCopyBarForm() = default;

void TCopyBarForm::Form_Activate() {
    // Activation can happen more than once; the billboard opens only on the first one.
    if (firstShowDone_) return;
    firstShowDone_ = true;
    WaitPumping(100);
    ShowBillboard(script_.Text(ScriptText::BillboardData),
                  script_.List(ScriptList::BillboardFiles));
}

void TCopyBarForm::ShowBillboard(const std::string& settings, std::vector<std::string> files) {
    const BillboardSettings s = readBillboardSettings(takeBillboardData(settings, files));
    waitForClose_ = s.waitForClose;
    for (std::string& file : files)
        file = GetExeDir(true) + fs::fileNamePart(file);
    // The application holds the form, and billboard_ is a plain pointer to it. That is why every
    // use goes through Billboard(), which checks loaded() first.
    billboard_ = &static_cast<TBillboardForm&>(
        ui::app().load(std::make_unique<TBillboardForm>(s, std::move(files))));
    billboard_->CloseButton.setVisible(false);
    billboard_->show(ui::ShowMode::Modeless, this);
}

TBillboardForm* TCopyBarForm::Billboard() const {
    return billboard_ && billboard_->loaded() ? billboard_ : nullptr;
}

void TCopyBarForm::freeBillboard() {
    if (Billboard()) billboard_->unload();
    // Cleared in every case, so a later call does nothing.
    billboard_ = nullptr;
}

void TCopyBarForm::Finish() {
    if (waitForClose_ && Billboard()) {
        billboard_->CloseButton.setVisible(true);
        // The wait ends when the billboard closes, when the application ends, or when
        // waitPumpingForUser returns false.
        while (Billboard() && !ui::app().ended())
            if (!waitPumpingForUser(100)) break;
    }
    freeBillboard();
    hide();
}

void TCopyBarForm::CancelButton_Click() {
    // While entries run, Cancel counts only after the user confirms exit. Otherwise it just closes
    // the billboard, and cancelled_ stays false.
    if (entriesRunning_ && entriesRunning_()) {
        if (AskExitSetup(this) == ExitAnswer::Exit) {
            cancelled_ = true;
            freeBillboard();
        }
        return;
    }
    freeBillboard();
}

void TCopyBarForm::Form_Unload() {
    // Unloading the bar also closes the billboard it opened.
    freeBillboard();
}

} // namespace kv::installer
