// The wx backend on a real (virtual) display: a dialog holding every basic control kind,
// its screenshot, and input through the real widgets observed in the model.

#include "platform/ui/wx/wx_backend.h"

#include "platform/ui/wx/tests/wx_form_test.h"

#include "platform/net/http.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/caret.h"
#include "platform/ui/end_program.h"
#include "platform/ui/frame.h"
#include "platform/ui/lists.h"
#include "platform/ui/pictures.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/text_controls.h"
#include "platform/ui/timer.h"
#include "platform/ui/wx/internal/message_dialog.h"
#include "platform/ui/wx/internal/text_caret.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/generic/stattextg.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

namespace kv::ui {
namespace {

using testing::pump;

constexpr int px(int pixels) {
    return pixels * kTwipsPerPixel;
}
constexpr Rect at(int x, int y, int w, int h) {
    return Rect{px(x), px(y), px(w), px(h)};
}
// The model takes colours in BGR order, so this value must show on screen as pure red (255, 0, 0),
// which the screenshot test checks inside the picture box.
constexpr Color kRed = 0x0000FF; // 0x00BBGGRR
// Used to count the small button's picture pixels in a screenshot; the count means the picture
// only if nothing else on the button has this exact colour.
const wxColour kMagenta(255, 0, 255);

// Draws a 32 x 32 green square with a 16 x 16 yellow square in its middle, encodes it as PNG in
// memory and decodes it through decodePicture, so the test picture takes the same path as picture
// bytes the program loads. A failed decode gives an empty Picture.
Picture smallPicture() {
    wxImage image(32, 32);
    image.SetRGB(wxRect(0, 0, 32, 32), 0, 128, 0);
    image.SetRGB(wxRect(8, 8, 16, 16), 255, 255, 0);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return decodePicture(bytes, "logo.png").value_or(Picture{});
}

// A square picture of one colour, `size` pixels a side.
Picture solidPicture(int size, const wxColour& colour) {
    // A failed decode gives an empty Picture, which then shows as a button without a bitmap.
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return decodePicture(bytes, "solid.png").value_or(Picture{});
}

// The whole virtual screen, through a file `name` in the tests' output folder.
bool grabScreen(wxImage& screen, const std::string& name) {
    // The folder comes from KV_TEST_OUTPUT, or /tmp when that variable is unset.
    const char* dir = std::getenv("KV_TEST_OUTPUT");
    std::string shot = (dir ? std::string(dir) : std::string("/tmp")) + "/" + name;
    // The old file is removed first, so a failed capture cannot load a screenshot left from an
    // earlier run.
    std::filesystem::remove(shot);
    // Uses ImageMagick's import to capture the root window. The result is false when the command
    // fails or the file does not load as PNG.
    return std::system(("import -window root " + shot).c_str()) == 0 &&
           screen.LoadFile(shot, wxBITMAP_TYPE_PNG);
}

// A dialog with every basic control kind, laid out in twips.
struct AllControls : Form {
    // The controls already exist when this body runs, because the member initialisers below (the
    // add calls) run before the constructor body.
    AllControls() : Form("frmAllControls") {
        setCaption("Every control");
        setBorderStyle(BorderStyle::FixedDialog);
        setGeometry(at(40, 40, 520, 400));
        // Paints a horizontal gradient across the top 24 pixels. The screenshot test compares
        // pixels near its left and right ends.
        onPaint = [this] { surface().gradient(at(0, 0, 520, 24), 0x800000, 0xFFC080, false); };
        caption(lblName, "&Name:", at(12, 36, 80, 20));
        txtName.setGeometry(at(96, 32, 180, 26));
        // Counts every change the model reports; typing "hello" must give exactly 5.
        txtName.onChange = [this] { ++changes; };
        caption(lblPassword, "&Password:", at(12, 66, 80, 20));
        txtPassword.setGeometry(at(96, 62, 180, 26));
        txtPassword.setPasswordChar('*');
        // With four characters at most, typing "secret" must leave "secr".
        txtPassword.setMaxLength(4);
        txtNotes.setMultiLine(true);
        txtNotes.setGeometry(at(12, 96, 264, 60));
        // The model keeps CRLF line breaks; the widget must show them as single LF.
        txtNotes.setText("First line\r\nSecond line");
        txtReadOnly.setGeometry(at(12, 162, 264, 26));
        txtReadOnly.setText("Read only");
        txtReadOnly.setLocked(true);
        caption(chkRemember, "&Remember me", at(12, 196, 160, 24));
        chkRemember.onClick = [this] { ++checkClicks; };
        caption(fraRegion, "Region", at(292, 28, 216, 84));
        // These coordinates are inside the frame, because both option buttons are added with
        // fraRegion as parent.
        caption(optNorth, "North", at(12, 24, 90, 24));
        caption(optSouth, "South", at(110, 24, 90, 24));
        optSouth.onClick = [this] { ++optionClicks; };
        cboCurrency.setStyle(ComboStyle::DropDownList);
        cboCurrency.setGeometry(at(292, 120, 216, 30));
        for (const char* c : {"EUR", "GBP", "USD"})
            cboCurrency.addItem(c);
        // Index 2 is the third item, so "USD" is the expected selection.
        cboCurrency.setListIndex(2);
        cboCity.setGeometry(at(292, 156, 216, 30));
        cboCity.addItem("Z\xFCrich"); // cp1252 u-umlaut
        // Sets edit text that is not in the list; item 0 stays as it is.
        cboCity.setText("Bern");
        lstItems.setGeometry(at(292, 192, 216, 84));
        for (const char* item : {"Camera", "Lens", "Tripod", "Filter"})
            lstItems.addItem(item);
        lstItems.onClick = [this] { ++listClicks; };
        picBanner.setGeometry(at(12, 228, 140, 48));
        // Fills the whole 140 x 48 box with kRed on every paint, so any pixel inside it should
        // read as red.
        picBanner.onPaint = [this] { picBanner.surface().fill(at(0, 0, 140, 48), kRed); };
        imgLogo.setGeometry(at(164, 236, 32, 32));
        imgLogo.setPicture(smallPicture());
        prgLoad.setGeometry(at(12, 288, 496, 20));
        prgLoad.setValue(60);
        caption(cmdOK, "OK", at(316, 326, 90, 32));
        cmdOK.setDefault(true);
        cmdOK.onClick = [this] { ++okClicks; };
        caption(cmdCancel, "Cancel", at(418, 326, 90, 32));
        cmdCancel.setCancel(true);
        cmdCancel.onClick = [this] { ++cancelClicks; };
        // A 20 ms interval, so by the time a test body runs the first test expects at least one
        // tick.
        tmrTick.setInterval(20);
        tmrTick.onTimer = [this] { ++ticks; };
    }
    // Sets the caption before the geometry, for labels, frames, check boxes, options and buttons
    // alike.
    static void caption(Control& c, const char* text, Rect r) {
        c.setCaption(text);
        c.setGeometry(r);
    }

    // Each add registers the control with the form under its model name. Members are set up in
    // this order, so a parent such as fraRegion must be declared before its children.
    Label& lblName = add<Label>("lblName");
    TextBox& txtName = add<TextBox>("txtName");
    Label& lblPassword = add<Label>("lblPassword");
    TextBox& txtPassword = add<TextBox>("txtPassword");
    TextBox& txtNotes = add<TextBox>("txtNotes");
    TextBox& txtReadOnly = add<TextBox>("txtReadOnly");
    CheckBox& chkRemember = add<CheckBox>("chkRemember");
    Frame& fraRegion = add<Frame>("fraRegion");
    // The two option buttons share the name "optRegion" and are told apart by the indexes 0 and 1.
    OptionButton& optNorth = add<OptionButton>("optRegion", 0, &fraRegion);
    OptionButton& optSouth = add<OptionButton>("optRegion", 1, &fraRegion);
    ComboBox& cboCurrency = add<ComboBox>("cboCurrency");
    ComboBox& cboCity = add<ComboBox>("cboCity");
    ListBox& lstItems = add<ListBox>("lstItems");
    PictureBox& picBanner = add<PictureBox>("picBanner");
    Image& imgLogo = add<Image>("imgLogo");
    ProgressBar& prgLoad = add<ProgressBar>("prgLoad");
    CommandButton& cmdOK = add<CommandButton>("cmdOK");
    CommandButton& cmdCancel = add<CommandButton>("cmdCancel");
    Timer& tmrTick = add<Timer>("tmrTick");

    // Counters bumped only by the handlers set in the constructor; the tests read them to see
    // which events reached the model.
    int changes = 0, checkClicks = 0, optionClicks = 0, listClicks = 0, okClicks = 0,
        cancelClicks = 0, ticks = 0;
};

// Fixture whose base SetUp creates the AllControls form.
class WxDialog : public testing::WxFormTest<AllControls> {
protected:
    void SetUp() override {
        WxFormTest::SetUp();
        // Keeps the form as the concrete type, so tests reach its controls and counters.
        dialog = form;
    }
    // Real mouse input through the X server, at the middle of the window by default.
    void clickOn(wxWindow* w, wxPoint offset = wxPoint(-1, -1)) {
        // ASSERT in a void helper returns from clickOn only; the test carries on.
        ASSERT_NE(w, nullptr);
        wxRect r = w->GetScreenRect();
        if (offset == wxPoint(-1, -1)) offset = wxPoint(r.width / 2, r.height / 2);
        clickAt(r.GetPosition() + offset, 150);
    }
    AllControls* dialog = nullptr;
};

TEST_F(WxDialog, ShowsEveryControlKindAndAScreenshotOfIt) {
    AllControls& d = *dialog;
    EXPECT_NE(as<wxDialog>(d), nullptr);
    EXPECT_EQ(win(d)->GetLabel(), "Every control");
    EXPECT_NE(as<wxGenericStaticText>(d.lblName), nullptr);
    EXPECT_TRUE(as<wxTextCtrl>(d.txtNotes)->IsMultiLine());
    // The CRLF set in the model reads back as LF from the widget.
    EXPECT_EQ(as<wxTextCtrl>(d.txtNotes)->GetValue(), "First line\nSecond line");
    EXPECT_TRUE(as<wxTextCtrl>(d.txtPassword)->HasFlag(wxTE_PASSWORD));
    EXPECT_FALSE(as<wxTextCtrl>(d.txtReadOnly)->IsEditable());
    EXPECT_NE(as<wxCheckBox>(d.chkRemember), nullptr);
    // The option button's widget is a child of the frame's widget, not of the dialog.
    EXPECT_EQ(as<wxRadioButton>(d.optNorth)->GetParent(), win(d.fraRegion));
    EXPECT_FALSE(as<wxRadioButton>(d.optNorth)->GetValue()); // none chosen yet
    EXPECT_FALSE(as<wxRadioButton>(d.optSouth)->GetValue());
    EXPECT_NE(as<wxStaticBox>(d.fraRegion), nullptr);
    EXPECT_EQ(as<wxChoice>(d.cboCurrency)->GetStringSelection(), "USD");
    EXPECT_EQ(as<wxComboBox>(d.cboCity)->GetValue(), "Bern");
    // The cp1252 byte given to the model shows as its UTF-8 form in the widget.
    EXPECT_EQ(as<wxComboBox>(d.cboCity)->GetString(0), wxString::FromUTF8("Z\xC3\xBCrich"));
    EXPECT_EQ(as<wxListBox>(d.lstItems)->GetCount(), 4u);
    EXPECT_EQ(as<wxGauge>(d.prgLoad)->GetValue(), 60);
    // A timer has no widget at all.
    EXPECT_EQ(win(d.tmrTick), nullptr);
    // The model's twips come out as the pixel sizes given to at().
    EXPECT_EQ(win(d.picBanner)->GetSize(), wxSize(140, 48));
    EXPECT_EQ(win(d.txtName)->GetPosition(), wxPoint(96, 32));
    EXPECT_GT(d.ticks, 0); // the timer runs from the model's loop

    wxImage screen;
    ASSERT_TRUE(grabScreen(screen, "wx_screen.png"));
    // The dialog's first child is used as its drawing area; the screenshot is cut down to it.
    wxRect client = win(d)->GetChildren().front()->GetScreenRect();
    // GetSubImage needs a rectangle inside the image, so a window partly off screen stops the test
    // here.
    ASSERT_TRUE(wxRect(screen.GetSize()).Contains(client));
    wxImage view = screen.GetSubImage(client);
    std::set<unsigned long> colours;
    // Samples every second pixel in both directions and counts distinct colours packed as
    // 0xRRGGBB. More than 50 means the widgets were drawn, not a plain background.
    for (int y = 0; y < view.GetHeight(); y += 2)
        for (int x = 0; x < view.GetWidth(); x += 2)
            colours.insert((view.GetRed(x, y) << 16u) | (view.GetGreen(x, y) << 8u) |
                           view.GetBlue(x, y));
    EXPECT_GT(colours.size(), 50u) << "the dialog looks blank";
    // The picture box's painting and the form's gradient reached the screen.
    wxPoint red = win(d.picBanner)->GetScreenPosition() - client.GetPosition() + wxPoint(20, 20);
    EXPECT_EQ(wxColour(view.GetRed(red.x, red.y), view.GetGreen(red.x, red.y),
                       view.GetBlue(red.x, red.y)),
              wxColour(255, 0, 0));
    // (2, 4) and (500, 4) lie in the 24-pixel gradient strip near its left and right ends of the
    // 520-pixel width, so they differ only if the gradient was painted.
    EXPECT_NE(wxColour(view.GetRed(2, 4), view.GetGreen(2, 4), view.GetBlue(2, 4)),
              wxColour(view.GetRed(500, 4), view.GetGreen(500, 4), view.GetBlue(500, 4)));
    // An optional copy of the dialog's image, written only when KV_SCREENSHOT_DIR is set.
    if (const char* docs = std::getenv("KV_SCREENSHOT_DIR")) {
        EXPECT_TRUE(view.SaveFile(std::string(docs) + "/controls-dialog.png", wxBITMAP_TYPE_PNG));
    }
}

TEST_F(WxDialog, UserInputThroughTheWidgetsReachesTheModel) {
    AllControls& d = *dialog;
    // The click gives the box focus, so the typed keys go to it.
    clickOn(win(d.txtName));
    sim.Text("hello");
    // The keys arrive as events, so the check waits on the text rather than reading it at once.
    EXPECT_TRUE(pump(2000, [&] { return d.txtName.text() == "hello"; })) << d.txtName.text();
    EXPECT_EQ(d.changes, 5); // a change per key, as typed
    EXPECT_TRUE(d.txtName.hasFocus());

    clickOn(win(d.txtPassword));
    sim.Text("secret");
    // Pumps a fixed time to let all six keys through; there is no final state to wait on, and the
    // two extra characters would have shown by then had the limit failed.
    pump(500);
    EXPECT_EQ(d.txtPassword.text(), "secr"); // the maximum length holds
    EXPECT_EQ(as<wxTextCtrl>(d.txtPassword)->GetValue(), "secr");

    // Clicks near the left edge, half-way down the 24-pixel-high control.
    clickOn(win(d.chkRemember), wxPoint(8, 12));
    EXPECT_TRUE(pump(1000, [&] { return d.chkRemember.checked(); }));
    EXPECT_EQ(d.checkClicks, 1);

    clickOn(win(d.optSouth), wxPoint(8, 12));
    EXPECT_TRUE(pump(1000, [&] { return d.optSouth.value(); }));
    EXPECT_EQ(d.optionClicks, 1);
    // Choosing North in the model must also clear South in the widgets.
    d.optNorth.setValue(true); // the model's choice shows in the widgets
    EXPECT_TRUE(as<wxRadioButton>(d.optNorth)->GetValue());
    EXPECT_FALSE(as<wxRadioButton>(d.optSouth)->GetValue());

    wxListBox* list = as<wxListBox>(d.lstItems);
    ASSERT_NE(list, nullptr);
    // 6 pixels down lands in the first row, which should give list index 0.
    clickOn(list, wxPoint(30, 6));
    EXPECT_TRUE(pump(1000, [&] { return d.lstItems.listIndex() == 0; })) << d.lstItems.listIndex();
    EXPECT_EQ(d.listClicks, 1);

    clickOn(win(d.cmdOK));
    EXPECT_TRUE(pump(1000, [&] { return d.okClicks == 1; }));
    // Escape presses the cancel button.
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(pump(1000, [&] { return d.cancelClicks == 1; }));

    // A disabled control takes no input; the model's text shows in the widget.
    d.txtName.setEnabled(false);
    // A disabled model control disables its widget; text set by the program still reaches the
    // widget.
    EXPECT_FALSE(win(d.txtName)->IsEnabled());
    d.txtName.setText("from the program");
    EXPECT_EQ(as<wxTextCtrl>(d.txtName)->GetValue(), "from the program");
}

TEST_F(WxDialog, ModelChangesShowAtOnce) {
    AllControls& d = *dialog;
    // Each check follows its setter without pumping, so changes must reach the widgets at once.
    d.setCaption("Renamed");
    EXPECT_EQ(win(d)->GetLabel(), "Renamed");
    d.chkRemember.setValue(CheckState::Grayed);
    EXPECT_EQ(as<wxCheckBox>(d.chkRemember)->Get3StateValue(), wxCHK_UNDETERMINED);
    d.lstItems.removeItem(0);
    d.lstItems.setListIndex(1);
    EXPECT_EQ(as<wxListBox>(d.lstItems)->GetCount(), 3u);
    EXPECT_EQ(as<wxListBox>(d.lstItems)->GetSelection(), 1);
    d.cboCurrency.setListIndex(0);
    EXPECT_EQ(as<wxChoice>(d.cboCurrency)->GetSelection(), 0);
    d.prgLoad.setValue(100);
    EXPECT_EQ(as<wxGauge>(d.prgLoad)->GetValue(), 100);
    d.txtName.setGeometry(at(100, 40, 150, 26));
    // at(100, 40, 150, 26) in twips comes back from the widget as the same numbers in pixels.
    EXPECT_EQ(win(d.txtName)->GetRect(), wxRect(100, 40, 150, 26));
    d.lblName.setVisible(false);
    EXPECT_FALSE(win(d.lblName)->IsShown());
    // A text box turned multi-line gets a new widget, in the same place, with its text.
    d.txtReadOnly.setMultiLine(true);
    // The widget is looked up again through as<> after the change, not through a pointer taken
    // before it.
    EXPECT_TRUE(as<wxTextCtrl>(d.txtReadOnly)->IsMultiLine());
    EXPECT_EQ(as<wxTextCtrl>(d.txtReadOnly)->GetValue(), "Read only");
    // Text in the code page of the font's character set: Hebrew.
    Font hebrew = d.lblPassword.font();
    hebrew.charset = 177;
    d.lblPassword.setFont(hebrew);
    d.lblPassword.setCaption("\xF9\xEC\xE5\xED"); // shalom in code page 1255
    EXPECT_EQ(as<wxGenericStaticText>(d.lblPassword)->GetLabel(),
              wxString::FromUTF8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"));
    // A control added at run time gets its widget; a removed one loses it.
    auto& extra = d.add<CommandButton>("cmdExtra");
    extra.setCaption("Extra");
    EXPECT_NE(as<wxButton>(extra), nullptr);
    // A graphical button shows its picture, whole, even on a button as small as 25 x 24 and
    // without a caption.
    EXPECT_FALSE(as<wxButton>(extra)->GetBitmap().IsOk());
    extra.setPicture(smallPicture());
    EXPECT_TRUE(as<wxButton>(extra)->GetBitmap().IsOk());
    // A 16 x 16 magenta picture on a 25 x 24 button with no caption. The count below must be
    // exactly 256, which holds only if the picture is neither cut off nor scaled.
    extra.setPicture(solidPicture(16, kMagenta));
    extra.setGeometry(at(220, 240, 25, 24));
    extra.setCaption("");
    // Lets the geometry and caption changes be drawn before the screenshot.
    pump(300);
    EXPECT_TRUE(as<wxButton>(extra)->GetBitmap().IsOk());
    wxImage screen;
    ASSERT_TRUE(grabScreen(screen, "wx_small_button.png"));
    wxImage button = screen.GetSubImage(win(extra)->GetScreenRect());
    int shown = 0;
    for (int y = 0; y < button.GetHeight(); ++y)
        for (int x = 0; x < button.GetWidth(); ++x)
            shown += wxColour(button.GetRed(x, y), button.GetGreen(x, y), button.GetBlue(x, y)) ==
                     kMagenta;
    EXPECT_EQ(shown, 16 * 16);
    // After removal the control has no widget.
    d.remove(extra);
    EXPECT_EQ(win(extra), nullptr);
}

// A hidden caret hides in the focused box's widget, one line or several, and shows again
// once the focus has moved on.
TEST_F(WxDialog, TheCaretHidesInTheFocusedTextWidget) {
    AllControls& d = *dialog;
    // Runs the same steps for a one-line and a multi-line box.
    for (TextBox* box : {&d.txtName, &d.txtNotes}) {
        SCOPED_TRACE(box->name());
        ASSERT_TRUE(box->setFocus());
        EXPECT_TRUE(wx::internal::textCaretShown(win(*box)));
        EXPECT_TRUE(hideCaret(d));
        EXPECT_FALSE(wx::internal::textCaretShown(win(*box)));
        EXPECT_TRUE(showCaret(d));
        EXPECT_TRUE(wx::internal::textCaretShown(win(*box)));
        EXPECT_TRUE(hideCaret(d));
        // After the last hide, moving focus to the button must leave the box's caret shown again.
        d.cmdOK.setFocus();
        EXPECT_TRUE(wx::internal::textCaretShown(win(*box)));
    }
}

// A small form used as the modal window in the tests below.
struct Prompt : Form {
    Prompt() : Form("frmPrompt") {
        setCaption("Prompt");
        setGeometry(at(200, 200, 240, 120));
    }
};

TEST_F(WxDialog, ModalFormsAndMessageBoxes) {
    AllControls& d = *dialog;
    // A modal show keeps input from the other windows until the user closes it; they keep
    // their look (nothing is greyed).
    d.cmdOK.onClick = [&] {
        // The prompt is created inside the click handler. show(Modal) blocks until it closes, so
        // the checks are posted to run while it is open.
        auto& prompt = app().form<Prompt>();
        app().post([&] {
            EXPECT_TRUE(win(d)->IsEnabled());
            EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(win(prompt)->GetHandle())));
            // Closing through Close acts as the close box, which should unload the form.
            win(prompt)->Close(); // the close box
        });
        prompt.show(ShowMode::Modal, &d);
        // Runs only after the modal show returns, so okClicks reaching 1 means the prompt was
        // closed.
        ++d.okClicks;
    };
    clickOn(win(d.cmdOK));
    EXPECT_TRUE(pump(2000, [&] { return d.okClicks == 1; }));
    EXPECT_EQ(app().loadedForm<Prompt>(), nullptr); // closed by its close box: unloaded
    EXPECT_TRUE(win(d)->IsEnabled());

    // A box answered by clicking its No button, from a timer ticking while it is open.
    int shown = 0;
    // Each tick looks for a shown dialog that has a No button. The click comes on the fifth tick
    // that finds one, giving the box time to appear.
    d.tmrTick.onTimer = [&] {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* box = dynamic_cast<wxDialog*>(top);
            wxWindow* no = box && box->IsShownOnScreen()
                               ? box->FindWindow(wx::internal::buttonId(id::No))
                               : nullptr;
            // shown is counted only when a No button was found, so it counts ticks with the box
            // open.
            if (!no || ++shown != 5) continue;
            EXPECT_EQ(no->GetLabel(), "&No");
            wxRect r = no->GetScreenRect();
            sim.MouseMove(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
            sim.MouseClick();
        }
    };
    MessageBoxRequest request{&d, "Kestrovane", "Delete the snipe?", mb::YesNo | mb::IconQuestion};
    // messageBox blocks until answered; the timer keeps ticking meanwhile and makes the click.
    EXPECT_EQ(app().messageBox(request), id::No);
    // Escape answers Cancel where the box has it.
    shown = 0;
    d.tmrTick.onTimer = [&] {
        // Escape is sent on the tenth tick while the box is open.
        if (++shown == 10) sim.Char(WXK_ESCAPE);
    };
    EXPECT_EQ(
        app().messageBox("Retry the upload?", mb::RetryCancel | mb::IconExclamation, "Upload"),
        id::Cancel);
}

TEST_F(WxDialog, TimersTickAndEndTheProgramWhileABoxOrModalFormIsOpen) {
    AllControls& d = *dialog;
    // Counts shown dialogs whose label is "Question", which is the caption of the box below.
    auto shownBoxes = [] {
        int n = 0;
        for (wxWindow* top : wxTopLevelWindows)
            if (dynamic_cast<wxDialog*>(top) && top->IsShown() && top->GetLabel() == "Question")
                ++n;
        return n;
    };
    int boxesSeen = 0;
    d.ticks = 0;
    // Records the most boxes seen open during any tick. On the tenth tick it ends the program with
    // exit code 7, which must throw EndProgram out of the blocking call.
    d.tmrTick.onTimer = [&] {
        boxesSeen = std::max(boxesSeen, shownBoxes());
        if (++d.ticks == 10) app().end(7);
    };
    try {
        // Expected to leave only by the EndProgram exception.
        app().messageBox("Go on?", mb::YesNo | mb::IconQuestion, "Question");
        ADD_FAILURE() << "the box returned";
    } catch (const EndProgram& e) {
        EXPECT_EQ(e.exitCode(), 7);
    }
    EXPECT_EQ(d.ticks, 10);
    EXPECT_EQ(boxesSeen, 1); // the timer ticked while the box was open
    EXPECT_EQ(shownBoxes(), 0);
    EXPECT_TRUE(win(d)->IsEnabled());

    // The same handler ends the program again on the tenth tick, this time during a modal show.
    d.ticks = 0;
    auto& prompt = app().form<Prompt>();
    try {
        prompt.show(ShowMode::Modal, &d);
        ADD_FAILURE() << "the modal show returned";
    } catch (const EndProgram& e) {
        EXPECT_EQ(e.exitCode(), 7);
    }
    EXPECT_EQ(d.ticks, 10);
}

TEST_F(WxDialog, ACallFromAThreadEndsTheWaitForInput) {
    bool ran = false;
    // Called before the worker starts.
    app().expectThreadCall();
    std::thread worker([&ran] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Posts from the worker after 30 ms; the idle wait below should end then, not at its 5000
        // ms limit.
        app().postFromThread([&ran] { ran = true; });
    });
    const std::uint32_t start = app().tickCount();
    app().idleUntil(start + 5000);
    // ran is shared with the worker, which is joined before ran is read.
    worker.join();
    // Under 2000 ms shows the post ended the idle wait early.
    EXPECT_LT(app().tickCount() - start, 2000u);
    // Gives the posted call a chance to run before ran is checked.
    app().processMessages();
    EXPECT_TRUE(ran);
}

TEST_F(WxDialog, TheProgramNamesItselfToTheDesktop) {
    // Skips when xprop is missing.
    if (std::system("command -v xprop >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xprop";
    std::string out;
    // Finds the dialog by its caption and reads its WM_CLASS property.
    if (FILE* p = popen("xprop -name 'Every control' WM_CLASS", "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p))
            out += buffer;
        pclose(p);
    }
    // The window class names this program (the test's own binary), not another one.
    EXPECT_NE(out.find("\"kv_ui_wx_tests\""), std::string::npos) << out;
}

// A server on loopback that answers one request after a delay.
class SlowServer {
public:
    // Binds to port 0 on loopback so the system picks a free port, which getsockname then reads
    // back. The backlog is 1 and the thread serves one client only.
    explicit SlowServer(int delayMs) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len);
        ::listen(fd_, 1);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, delayMs] {
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            // A fixed HTTP/1.0 reply whose body is the two bytes "hi"; sizeof reply - 1 leaves out
            // the terminating NUL.
            const char reply[] = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi";
            (void)!::write(client, reply, sizeof reply - 1);
            ::close(client);
        });
    }
    // Joins the serving thread before closing the listening socket it uses.
    ~SlowServer() {
        thread_.join();
        ::close(fd_);
    }
    // Built from the port the system chose, so no fixed port is needed.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(WxDialog, WindowsRepaintWhileARequestWaitsAndTakeInputAfterIt) {
    AllControls& d = *dialog;
    clickOn(win(d.txtName));
    // Counts paints of the dialog's drawing area. Skip lets normal painting go on.
    wxWindow* canvas = win(d)->GetChildren().front();
    int paints = 0;
    canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    d.ticks = 0;
    // A reply delayed 700 ms, long enough for several wait callbacks.
    SlowServer server(700);
    auto session = net::openSession("test");
    auto request = net::openUrl(*session, server.url());
    int waits = 0;
    // On the second wait the canvas is marked dirty and two keys are typed. Every wait asks the
    // backend to repaint, which must draw the canvas but hold the keys and timers until the
    // request ends.
    net::whileWaiting(*request, [&] {
        if (++waits == 2) {
            canvas->Refresh(); // as after an uncovering or a resize
            sim.Text("ab");
        }
        app().backend().repaint();
    });
    char body[8] = {};
    std::size_t got = 0;
    // The body buffer holds up to 8 bytes, and the reply must give exactly 2.
    EXPECT_TRUE(net::read(*request, body, sizeof body, got));
    EXPECT_EQ(got, 2u);
    EXPECT_GT(waits, 2);
    EXPECT_GT(paints, 0);            // drawn during the wait
    EXPECT_EQ(d.ticks, 0);           // no timer ran
    // The keys were not delivered during the wait.
    EXPECT_EQ(d.txtName.text(), ""); // the keys were kept...
    // Held keys must arrive after the request, once events are pumped.
    EXPECT_TRUE(pump(2000, [&] { return d.txtName.text() == "ab"; })) << d.txtName.text();
}

TEST_F(WxDialog, ClipboardKeepsAnsiText) {
    // Bytes above 0x7F must come back unchanged from the clipboard.
    app().setClipboardText("caf\xE9 \x80");
    EXPECT_EQ(app().clipboardText(), "caf\xE9 \x80");
}

TEST_F(WxDialog, ClosingTheLastFormEndsTheRun) {
    AllControls& d = *dialog;
    // The dialog is made the main form, so closing it should end run.
    app().setMainForm(&d);
    d.tmrTick.onTimer = [&] {
        // Closes the dialog on the fourth tick.
        if (++d.ticks > 3) win(d)->Close();
    };
    app().run();
    // run returned and the closed form was unloaded.
    EXPECT_EQ(app().loadedForm<AllControls>(), nullptr);
}

} // namespace
} // namespace kv::ui
