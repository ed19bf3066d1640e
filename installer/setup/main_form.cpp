/*
 * Runs the full-screen background window behind the wizard. The constructor lays it over the work
 * area with a hidden picture and two timers. The first activation makes the wizard, sets the
 * captions and starts the 500 ms start-up timer. That timer's single tick prepares the setup start
 * and then shows the wizard or ends setup. The 100 ms timer restacks this window below the wizard
 * once `keepOnTop_` is set. Closing asks the user first; unloading stops both timers and deletes
 * the dynamic-data key, and both surfaces paint through PaintBackground.
 */
#include "installer/setup/main_form.h"

#include "installer/common/registry_ops.h"
#include "installer/common/shared_windows.h"
#include "installer/common/system_queries.h"
#include "installer/setup/background_layout.h"
#include "installer/setup/exit_setup_form.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_state.h"
#include "installer/setup/wizard_form.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"

#include <memory>
#include <optional>

namespace kv::installer {
namespace {

// Written by the caller of a background update; gone once the background window closes.
constexpr const char* kDynDataKey = "HKEY_CURRENT_USER\\Software\\Welmox_Dyn_Data";

} // namespace

TSMainForm::TSMainForm(TScript& script)
    : ui::Form("SMainForm", ui::Units::Pixels), script_(script) {
    using namespace ui;
    const Rect area = app().workArea();
    applyDesign({
        {.widget = this, .geometry = area},
        {.widget = &BgImage, .state = kHidden},
        {.widget = &StartupTimer, .state = kDisabled},
        {.widget = &SetOnTopTimer},
    });
    setBorderStyle(BorderStyle::None);
    BgImage.setBorderStyle(BorderStyle::None);
    StartupTimer.setInterval(500);
    SetOnTopTimer.setInterval(100);

    onActivate = [this] { Form_Activate(); };
    onQueryUnload = [this](int& cancel, ui::UnloadMode) { Form_QueryUnload(cancel); };
    onUnload = [this](int&) { Form_Unload(); };
    onPaint = [this] { Form_Paint(); };
    BgImage.onPaint = [this] { BgImage_Paint(); };
    StartupTimer.onTimer = [this] { StartupTimer_Timer(); };
    SetOnTopTimer.onTimer = [this] { SetOnTopTimer_Timer(); };
}

TSMainForm::~TSMainForm() = default;

void TSMainForm::Form_Activate() {
    // Activation recurs each time the window regains focus, so the flag limits the first show to
    // one run.
    if (firstShowDone_) return;
    firstShowDone_ = true;
    FormShow();
}

void TSMainForm::FormShow() {
    createWizard();
    const std::string title = "Welmox - " + script_.Text(ScriptText::ProgName);
    setCaption(title);
    ui::app().setTitle(title);
    if (BgImage.visible()) BgImage.refresh();
    // The wizard's preparation runs from the timer tick, after Form_Activate has returned, rather
    // than inside activation.
    StartupTimer.setEnabled(true);
}

void TSMainForm::createWizard() {
    // The application owns the loaded wizard, and `wizard_` is only a pointer to it.
    wizard_ = &static_cast<TSDialogForm&>(ui::app().load(std::make_unique<TSDialogForm>(script_)));
    wizard_->setMainWindow(this);
    setBackColor(scriptColor(script_.Text(ScriptText::TopBgColor)));
    const std::string file = script_.Text(ScriptText::BgBitmapFileName);
    if (file.empty()) return;
    // Only the file-name part of the script value is used, so the picture is always read from the
    // setup folder.
    const std::optional<std::string> bytes = fs::readFile(GetExeDir(true) + fs::fileNamePart(file));
    std::optional<ui::Picture> picture;
    if (bytes) picture = ui::decodePicture(*bytes, GetExeDir(true) + fs::fileNamePart(file));
    // An unreadable or undecodable file leaves `picture_` empty and the picture box hidden.
    if (!picture) return;
    picture_ = *picture;
    pictureTransparent_ = script_.Flag(ScriptFlag::BgBitmapTransparent);
    BgImage.resize(picture_.width, picture_.height);
    BgImage.setVisible(true);
    const PlacementRecord location =
        readPlacementRecord(script_.Text(ScriptText::BgBitmapLocation));
    // The free space around the picture (window size minus picture size) and the record's offsets
    // let the placement position it inside the window.
    PlaceForm(BgImage, location.placement, height() - BgImage.height(), 0, location.dy, location.dx,
              width() - BgImage.width());
}

void TSMainForm::StartupTimer_Timer() {
    // Disabled first so that the tick runs once.
    StartupTimer.setEnabled(false);
    // If preparation fails, setup ends without the wizard ever being shown.
    if (!wizard_->prepareAndRunSetupStart()) {
        forceCloseProg();
        return;
    }
    wizard_->show();
    keepOnTop_ = true;
}

void TSMainForm::SetOnTopTimer_Timer() {
    if (keepOnTop_ && wizard_ && wizard_->shown()) placeBelow(*wizard_);
}

void TSMainForm::forceCloseProg() {
    setupState().exitChosen = true;
    close();
}

void TSMainForm::Form_QueryUnload(int& cancel) {
    // Any answer other than Exit cancels the close. `keepOnTop_` is cleared only on a confirmed
    // exit, so the timer stops restacking this window.
    if (AskExitSetup(this) != ExitAnswer::Exit) {
        cancel = 1;
        return;
    }
    keepOnTop_ = false;
}

void TSMainForm::Form_Unload() {
    // Lets the wizard see through Closing() that this window is already going.
    closing_ = true;
    SetOnTopTimer.setEnabled(false);
    StartupTimer.setEnabled(false);
    RegDeleteKeyIfExists(kDynDataKey);
}

void TSMainForm::Form_Paint() {
    PaintBackground(surface(), false);
}

// `onPicture` true makes the gradient rows behind the picture repaint, with caption positions
// taken relative to it.
void TSMainForm::BgImage_Paint() {
    PaintBackground(BgImage.surface(), true);
}

} // namespace kv::installer
