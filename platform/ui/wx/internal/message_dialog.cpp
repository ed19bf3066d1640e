/*
 * Builds and runs a message box from a style bitmask: an icon, the text, and one button for each
 * answer that buttonCount and buttonAnswer give, plus a default and an escape answer.
 * showMessageBox does not call ShowModal. It shows the dialog under a ModalBlock and hands control
 * to the caller's `wait`, which runs until a button or the close box sets the answer. The answer
 * is then checked against the style's buttons, with the escape or default answer as the fallback.
 */
#include "platform/ui/wx/internal/message_dialog.h"

#include "platform/text/ansi.h"
#include "platform/ui/wx/internal/modal_block.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace kv::ui::wx::internal {
namespace {

// Starting above wxID_HIGHEST keeps the button ids clear of wxWidgets' predefined ids; each
// button's id is this base plus its answer.
constexpr int kFirstButtonId = wxID_HIGHEST + 100;

// Converts the ANSI text to UTF-8 and drops the CR of each CR LF pair, so "a\r\nb" becomes "a\nb";
// a lone CR is kept.
wxString toWxText(const std::string& ansi) {
    std::string utf8 = text::toUtf8(ansi);
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')) out += utf8[i];
    return wxString::FromUTF8(out.data(), out.size());
}

// No icon bits, or an unknown value, gives an empty art id, and showMessageBox then adds no
// picture.
wxArtID iconArt(unsigned style) {
    switch (style & mb::IconMask) {
    case mb::IconError:
        return wxART_ERROR;
    case mb::IconQuestion:
        return wxART_QUESTION;
    case mb::IconExclamation:
        return wxART_WARNING;
    case mb::IconInformation:
        return wxART_INFORMATION;
    default:
        return wxArtID();
    }
}

} // namespace

// An `&` marks the letter that presses the button from the keyboard; OK and Cancel have none, and
// an unknown answer gets an empty label.
std::string buttonLabel(int answer) {
    switch (answer) {
    case id::Ok:
        return "OK";
    case id::Cancel:
        return "Cancel";
    case id::Abort:
        return "&Abort";
    case id::Retry:
        return "&Retry";
    case id::Ignore:
        return "&Ignore";
    case id::Yes:
        return "&Yes";
    case id::No:
        return "&No";
    default:
        return "";
    }
}

// Cancel wins when it is one of the buttons; otherwise a box with a single button escapes to that
// button's answer. Otherwise the result is 0, meaning no escape: OK alone gives OK, Yes/No gives
// 0.
int escapeAnswer(unsigned style) {
    for (int i = 0; i < buttonCount(style); ++i)
        if (buttonAnswer(style, i) == id::Cancel) return id::Cancel;
    return buttonCount(style) == 1 ? buttonAnswer(style, 0) : 0;
}

// buttonId(escape) therefore matches the id of the escape button made in showMessageBox.
int buttonId(int answer) {
    return kFirstButtonId + answer;
}

int showMessageBox(wxWindow* parent, const MessageBoxRequest& request, const WaitForAnswer& wait) {
    const unsigned style = request.style;
    const int escape = escapeAnswer(style);
    long frame = wxCAPTION | wxSYSTEM_MENU;
    // A close box is offered only when closing has an answer to give.
    if (escape) frame |= wxCLOSE_BOX;
    if (style & (mb::TopMost | mb::SystemModal | mb::SetForeground)) frame |= wxSTAY_ON_TOP;
    wxDialog dialog(parent, wxID_ANY, toWxText(request.caption), wxDefaultPosition, wxDefaultSize,
                    frame);
    if (style & mb::RtlReading) dialog.SetLayoutDirection(wxLayout_RightToLeft);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    wxArtID art = iconArt(style);
    if (!art.empty())
        body->Add(
            new wxStaticBitmap(&dialog, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_MESSAGE_BOX)),
            0, wxALL | wxALIGN_TOP, 10);
    auto* text = new wxStaticText(&dialog, wxID_ANY, toWxText(request.text), wxDefaultPosition,
                                  wxDefaultSize, (style & mb::Right) ? wxALIGN_RIGHT : 0);
    // Lines wrap at 420 device-independent pixels, so long text makes the box taller rather than
    // wider.
    text->Wrap(dialog.FromDIP(420));
    body->Add(text, 1, wxALL | wxALIGN_CENTER_VERTICAL, 10);

    // 0 means not answered yet. The button and close handlers capture it by reference, and they
    // fire only while `wait` runs inside this function.
    int answer = 0;
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const int defaultId = buttonId(defaultAnswer(style));
    wxButton* defaultButton = nullptr;
    for (int i = 0; i < buttonCount(style); ++i) {
        const int given = buttonAnswer(style, i);
        auto* button = new wxButton(&dialog, buttonId(given), toWxText(buttonLabel(given)));
        // The handler only records the answer; nothing here ends or hides the dialog, which
        // happens after `wait` returns.
        button->Bind(wxEVT_BUTTON, [&answer, given](wxCommandEvent&) { answer = given; });
        buttons->Add(button, 0, wxALL, 4);
        if (button->GetId() == defaultId) defaultButton = button;
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(body, 1, wxEXPAND);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 6);
    dialog.SetSizerAndFit(column);

    // Escape emulates a click on the button with this id, so the button handler above records the
    // escape answer; with no escape answer, Escape does nothing.
    dialog.SetEscapeId(escape ? buttonId(escape) : wxID_NONE);
    // With an escape answer, closing records it; otherwise the close is vetoed when it can be. The
    // event is not skipped, so the stack-owned dialog is not destroyed.
    dialog.Bind(wxEVT_CLOSE_WINDOW, [&answer, escape](wxCloseEvent& event) {
        if (escape)
            answer = escape;
        else if (event.CanVeto())
            event.Veto();
    });
    // Makes Enter press the style's default button.
    if (defaultButton) defaultButton->SetDefault();
    dialog.CentreOnParent();

    // The busy cursor and the other windows come back however the wait ends (the program
    // may end from a timer while the box is open). The other windows take no input meanwhile
    // but keep their look.
    struct Turn {
        // `busy` is initialised before `block`, so the ModalBlock is made before the body shows
        // the dialog. On destruction the busy cursor comes back first, then the block is lifted.
        Turn(wxDialog& d, wxWindow* focus) : busy(wxIsBusy()), block(&d) {
            if (busy) wxEndBusyCursor();
            d.Show();
            d.Raise();
            if (focus) focus->SetFocus();
        }
        ~Turn() {
            if (busy) wxBeginBusyCursor();
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        bool busy;
        ModalBlock block;
    };
    {
        // Hide runs inside this scope, before ~ModalBlock, as ModalBlock requires.
        Turn turn(dialog, defaultButton);
        // `wait` is handed a test for an answer; it may also end without one, leaving answer at 0.
        wait([&answer] { return answer != 0; });
        dialog.Hide();
    }
    // An answer that matches a button is returned; an answer of 0 falls back to the escape answer,
    // or else to the default answer.
    for (int i = 0; i < buttonCount(style); ++i)
        if (buttonAnswer(style, i) == answer) return answer;
    return escape ? escape : defaultAnswer(style);
}

} // namespace kv::ui::wx::internal
