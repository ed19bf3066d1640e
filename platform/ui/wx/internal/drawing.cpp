/*
 * Turns the model's pictures and drawing operations into wxWidgets drawing. toBitmap decodes a
 * picture's bytes into a bitmap through one process-wide cache keyed by the bytes' hash and
 * length. drawPicture and drawSurface both get their bitmaps from that cache. drawSurface replays
 * a Surface's operations in order, converting model units to pixels. makeCanvas makes a panel that
 * clears itself and hands a buffered DC to a drawing callback on every paint. resetBitmapCache
 * empties the shared cache.
 */
#include "platform/ui/wx/internal/drawing.h"

#include "platform/ui/wx/internal/convert.h"

#include <wx/dc.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/panel.h>

#include <functional>
#include <map>
#include <utility>

namespace kv::ui::wx::internal {
namespace {

using CacheKey = std::pair<std::size_t, std::size_t>; // hash and length of the bytes
// The map is a function-local static, so it is built on first use and shared by every toBitmap
// call.
std::map<CacheKey, wxBitmap>& cache() {
    static std::map<CacheKey, wxBitmap> bitmaps;
    return bitmaps;
}

// Merges several lambdas into one visitor, so std::visit calls the lambda whose parameter matches
// the alternative the variant holds.
template <class... F> struct Overload : F... { using F::operator()...; };
template <class... F> Overload(F...) -> Overload<F...>;

} // namespace

// An empty picture gives the null bitmap and never enters the cache. A picture that fails to
// decode is cached as the null bitmap too, so it is not decoded again.
wxBitmap toBitmap(const Picture& picture) {
    if (picture.empty()) return wxNullBitmap;
    CacheKey key{std::hash<std::string>{}(picture.bytes), picture.bytes.size()};
    auto& bitmaps = cache();
    if (auto it = bitmaps.find(key); it != bitmaps.end()) return it->second;
    wxLogNull quiet; // an unreadable picture draws nothing rather than raising a log box
    wxMemoryInputStream in(picture.bytes.data(), picture.bytes.size());
    wxImage image(in, wxBITMAP_TYPE_ANY);
    wxBitmap bitmap = image.IsOk() ? wxBitmap(image) : wxNullBitmap;
    // The cache has no eviction order: once it holds 64 entries it is emptied whole, so the 65th
    // distinct picture starts a map of one.
    if (bitmaps.size() >= 64) bitmaps.clear();
    bitmaps.emplace(key, bitmap);
    return bitmap;
}

void resetBitmapCache() {
    cache().clear();
}

// The bitmap is drawn at its own size when not stretching, when it already fits the rect, or when
// the rect has no area (Scale needs a positive size). Only the decoded source is cached; the
// scaled copy is rebuilt on each draw.
void drawPicture(wxDC& dc, const Picture& picture, const wxRect& rect, bool stretch) {
    wxBitmap bitmap = toBitmap(picture);
    if (!bitmap.IsOk()) return;
    if (!stretch || (bitmap.GetWidth() == rect.width && bitmap.GetHeight() == rect.height) ||
        rect.width <= 0 || rect.height <= 0) {
        dc.DrawBitmap(bitmap, rect.x, rect.y, true);
        return;
    }
    wxImage scaled = bitmap.ConvertToImage().Scale(rect.width, rect.height, wxIMAGE_QUALITY_HIGH);
    dc.DrawBitmap(wxBitmap(scaled), rect.x, rect.y, true);
}

void drawSurface(wxDC& dc, const Surface& surface, Units units) {
    // Operations are drawn in list order, so a later one paints over an earlier one.
    for (const DrawOp& op : surface.ops()) {
        std::visit(Overload{
                       [&](const FillOp& fill) {
                           // A transparent pen keeps an outline off the filled rectangle.
                           dc.SetPen(*wxTRANSPARENT_PEN);
                           dc.SetBrush(wxBrush(toColour(fill.color)));
                           dc.DrawRectangle(toPixels(fill.rect, units));
                       },
                       [&](const GradientOp& g) {
                           // wxSOUTH runs the colour from `from` at the top to `to` at the bottom;
                           // wxEAST runs it from left to right.
                           dc.GradientFillLinear(toPixels(g.rect, units), toColour(g.from),
                                                 toColour(g.to), g.vertical ? wxSOUTH : wxEAST);
                       },
                       [&](const TextOp& t) {
                           dc.SetFont(toFont(t.font));
                           dc.SetTextForeground(toColour(t.color));
                           dc.SetBackgroundMode(t.transparent ? wxBRUSHSTYLE_TRANSPARENT
                                                              : wxBRUSHSTYLE_SOLID);
                           wxString s = toWx(t.text, t.font.charset);
                           int x = toPixels(t.x, units);
                           // For right-aligned text, x is the right edge: with x 200 and a text
                           // width of 50, the text starts at 150.
                           if (t.rightAligned) x -= dc.GetTextExtent(s).GetWidth();
                           dc.DrawText(s, x, toPixels(t.y, units));
                       },
                       [&](const PictureOp& p) {
                           // Pictures on a surface are always stretched to their rect.
                           drawPicture(dc, p.picture, toPixels(p.rect, units), true);
                       },
                   },
                   op);
    }
}

namespace {

// A panel asks its children whether it takes the keyboard's focus; a canvas kept out of the
// Tab cycle (DisableFocusFromKeyboard) stays out of it.
class Canvas : public wxPanel {
public:
    using wxPanel::wxPanel;
    // m_disableFocusFromKbd is the flag that wxWindow::DisableFocusFromKeyboard sets. It is
    // checked first because the panel's own test alone would still accept focus.
    bool AcceptsFocusFromKeyboard() const override {
        return !m_disableFocusFromKbd && wxPanel::AcceptsFocusFromKeyboard();
    }
};

} // namespace

// The new panel is a child of `parent`, which owns it. wxBG_STYLE_PAINT turns off background
// erasing and lets wxAutoBufferedPaintDC draw off-screen. `draw` is moved into the paint handler
// and lives as long as that binding.
wxWindow* makeCanvas(wxWindow* parent, const wxRect& rect, long style,
                     std::function<void(wxDC&, wxWindow&)> draw) {
    auto* w = new Canvas(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), style);
    w->SetBackgroundStyle(wxBG_STYLE_PAINT);
    w->Bind(wxEVT_PAINT, [w, draw = std::move(draw)](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(w);
        dc.SetBackground(wxBrush(w->GetBackgroundColour()));
        // With erasing off, the handler fills the background itself before the callback draws.
        dc.Clear();
        draw(dc, *w);
    });
    return w;
}

} // namespace kv::ui::wx::internal
