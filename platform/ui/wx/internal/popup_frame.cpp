#include "platform/ui/wx/internal/popup_frame.h"

#include "platform/ui/wx/internal/drawing.h"

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/window.h>

namespace kv::ui::wx::internal {
namespace {

// One ring of the edge: `light` along the top and left, `dark` along the bottom and right.
void ring(wxDC& dc, const wxRect& r, const wxColour& light, const wxColour& dark) {
    dc.SetPen(wxPen(light));
    dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
    dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
    dc.SetPen(wxPen(dark));
    dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetRight(), r.GetBottom());
    dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom() + 1);
}

// The raised dialog edge: a light and a dark ring outside, white and grey inside, then the
// face colour.
void drawFrame(wxDC& dc, wxWindow& w) {
    wxRect r(wxPoint(0, 0), w.GetClientSize());
    ring(dc, r, wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT),
         wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW));
    r.Deflate(1);
    ring(dc, r, wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT),
         wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW));
}

} // namespace

wxWindow* createPopupFrame(wxWindow* top) {
    wxWindow* frame = makeCanvas(top, wxRect(), wxBORDER_NONE, drawFrame);
    frame->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    frame->Bind(wxEVT_SIZE, [frame](wxSizeEvent& event) {
        event.Skip();
        wxRect inside(wxPoint(0, 0), frame->GetClientSize());
        inside.Deflate(kPopupFrameWidth);
        for (wxWindow* child : frame->GetChildren())
            child->SetSize(inside);
        frame->Refresh();
    });
    return frame;
}

} // namespace kv::ui::wx::internal
