/*
 * A fixed-size dialog is built from a pixel design list. Its timer steps a progress bar round and
 * round while a service action runs. ShowServiceProgress obtains the form from the application,
 * fills the labels and starts the timer. HideServiceProgress unloads the form only if one is
 * loaded.
 */
#include "installer/common/service_progress.h"

#include "installer/common/messages.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"

#include <string>

namespace kv::installer {

TSrvBarDlg::TSrvBarDlg() : ui::Form("SrvBarDlg", ui::Units::Pixels) {
    using namespace ui;
    // The design layout, in pixels.
    applyDesign({
        {.widget = this, .caption = "Start/Stop NT-Service", .geometry = {0, 0, 320, 120}},
        {.widget = &Label1, .geometry = {16, 12, 288, 16}},
        {.widget = &Label2, .geometry = {16, 32, 288, 16}},
        {.widget = &ProgressBar1, .geometry = {16, 60, 288, 18}},
        {.widget = &Timer1, .state = kDisabled},
    });
    setBorderStyle(BorderStyle::FixedDialog);
    // Together with the 0..20 range set by ShowServiceProgress and a step of 1, a full lap takes
    // about 2 seconds.
    Timer1.setInterval(100);

    onLoad = [this] { Form_Load(); };
    Timer1.onTimer = [this] { timer1Timer(); };
}

// In the middle of the screen.
void TSrvBarDlg::Form_Load() {
    const ui::Size screen = ui::app().screenSize();
    move((screen.width - width()) / 2, (screen.height - height()) / 2);
}

void TSrvBarDlg::setVisible(bool visible) {
    // The timer stops before the form hides, so no tick moves the bar of a hidden window.
    if (!visible) Timer1.setEnabled(false);
    Form::setVisible(visible);
}

void TSrvBarDlg::timer1Timer() {
    ProgressBar1.setValue(ProgressBar1.value() + kStep);
    // With the range 0..20, the value 20 snaps back to 0.
    if (ProgressBar1.value() >= ProgressBar1.max()) ProgressBar1.setValue(ProgressBar1.min());
}

TSrvBarDlg* SrvBarDlg() {
    return ui::app().loadedForm<TSrvBarDlg>();
}

void ShowServiceProgress(std::string_view actionText, std::string_view serviceName) {
    TSrvBarDlg& dlg = ui::app().form<TSrvBarDlg>();
    dlg.Label1.setCaption(std::string(actionText));
    dlg.Label2.setCaption(std::string(serviceName));
    dlg.ProgressBar1.setRange(0, 20);
    dlg.ProgressBar1.setValue(0);
    dlg.Timer1.setEnabled(true);
    dlg.show();
    // Messages are processed so the window paints before the service request blocks.
    WaitProcessing(1000);
}

void HideServiceProgress() {
    if (TSrvBarDlg* dlg = SrvBarDlg()) dlg->unload();
}

} // namespace kv::installer
