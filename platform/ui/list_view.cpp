/*
 * Keeps a list control's columns and rows in memory and reports each change through changed(),
 * naming the property that moved. Each row holds a vector of cells that grows on demand, the first
 * cell being the caption. Reads out of range return shared empty column and row objects or empty
 * text, and writes to a bad row do nothing. When sorting is on, new rows are inserted in place and
 * changes to the key or order re-sort all rows, comparing the key column with text::compareNoCase.
 * Column widths can be fitted to their texts through the backend's text measuring.
 */
#include "platform/ui/list_view.h"

#include "platform/text/ansi.h"
#include "platform/ui/application.h"
#include "platform/ui/control_properties.h"

#include <algorithm>

namespace kv::ui {
namespace {

// Returned for an index out of range, so column() and item() always give a valid reference, to an
// empty column or row.
const ColumnHeader kNoColumn{};
const ListItem kNoRow{};
constexpr int kCellPadding = 12; // pixels around a column's widest text

} // namespace

ListView::ListView(Form& form, std::string name, int index)
    : Control(form, std::move(name), index) {
    initBackColor(kWindowBackground);
}

void ListView::setView(ListViewMode mode) {
    // An unchanged value makes no change notice.
    if (mode == view_) return;
    view_ = mode;
    changed(prop::View);
}

void ListView::setCheckBoxes(bool on) {
    if (on == checkBoxes_) return;
    checkBoxes_ = on;
    changed(prop::View);
}

const ColumnHeader& ListView::column(int i) const {
    if (i < 0 || i >= columnCount()) return kNoColumn;
    return columns_[static_cast<std::size_t>(i)];
}

int ListView::addColumn(std::string text, int width, Alignment alignment) {
    ColumnHeader c;
    c.text = std::move(text);
    // A negative width keeps ColumnHeader's default width.
    if (width >= 0) c.width = width;
    c.alignment = alignment;
    columns_.push_back(std::move(c));
    changed(prop::Columns);
    return columnCount() - 1;
}

void ListView::clearColumns() {
    columns_.clear();
    changed(prop::Columns);
}

void ListView::setColumnWidth(int i, int width) {
    if (i < 0 || i >= columnCount()) return;
    columns_[static_cast<std::size_t>(i)].width = std::max(0, width);
    changed(prop::Columns);
}

void ListView::setColumnAlignment(int i, Alignment alignment) {
    if (i < 0 || i >= columnCount()) return;
    columns_[static_cast<std::size_t>(i)].alignment = alignment;
    changed(prop::Columns);
}

void ListView::setColumnIcon(int i, int icon) {
    if (i < 0 || i >= columnCount()) return;
    columns_[static_cast<std::size_t>(i)].icon = icon;
    changed(prop::Columns);
}

void ListView::autoSizeColumn(int i) {
    if (i < 0 || i >= columnCount()) return;
    Backend& b = app().backend();
    Font bold = font();
    bold.bold = true;
    // The header is measured in the plain font, and cells in bold or plain as each is set.
    int pixels = b.measureText(columns_[static_cast<std::size_t>(i)].text, font()).width;
    if (b.measuresByLength()) {
        // Only the longest text in each font can be the widest.
        std::string_view longest[2];
        for (const auto& r : rows_) {
            // Rows with fewer cells have nothing in this column and are skipped.
            if (static_cast<std::size_t>(i) >= r.cells.size()) continue;
            const ListCell& c = r.cells[static_cast<std::size_t>(i)];
            if (c.text.size() > longest[c.bold].size()) longest[c.bold] = c.text;
        }
        for (const bool inBold : {false, true})
            if (!longest[inBold].empty())
                pixels =
                    std::max(pixels, b.measureText(longest[inBold], inBold ? bold : font()).width);
    } else {
        for (const auto& r : rows_) {
            if (static_cast<std::size_t>(i) >= r.cells.size()) continue;
            const ListCell& c = r.cells[static_cast<std::size_t>(i)];
            pixels = std::max(pixels, b.measureText(c.text, c.bold ? bold : font()).width);
        }
    }
    // E.g. a widest text of 88 pixels gives 100; twips forms get that times kTwipsPerPixel.
    pixels += kCellPadding;
    setColumnWidth(i, form()->units() == Units::Twips ? pixels * kTwipsPerPixel : pixels);
}

const ListItem& ListView::item(int row) const {
    if (row < 0 || row >= itemCount()) return kNoRow;
    return rows_[static_cast<std::size_t>(row)];
}

int ListView::addItem(std::string caption, std::string tag, int icon, int smallIcon) {
    ListItem r;
    r.cells.front().text = std::move(caption);
    r.tag = std::move(tag);
    r.icon = icon;
    r.smallIcon = smallIcon;
    auto at = rows_.end();
    if (sorted_) {
        // The new row has no sub-items yet: its key is its text or empty.
        std::string key = sortKey_ == 0 ? r.text() : std::string();
        // Inserts before the first row whose key sorts after the new one, so the new row lands
        // after rows with an equal key, where the stable sortRows would put it; e.g. ascending
        // "apple", "Cherry" and a new "banana" gives row 1.
        at = std::find_if(rows_.begin(), rows_.end(), [&](const ListItem& other) {
            int c = text::compareNoCase(other.cells.size() > static_cast<std::size_t>(sortKey_)
                                            ? other.cells[static_cast<std::size_t>(sortKey_)].text
                                            : std::string(),
                                        key);
            return sortOrder_ == SortOrder::Ascending ? c > 0 : c < 0;
        });
    }
    // The returned index is where the row went, which with sorting need not be the last.
    int row = static_cast<int>(at - rows_.begin());
    rows_.insert(at, std::move(r));
    changed(prop::Rows);
    return row;
}

void ListView::removeItem(int row) {
    if (row < 0 || row >= itemCount()) return;
    rows_.erase(rows_.begin() + row);
    changed(prop::Rows);
}

void ListView::clear() {
    rows_.clear();
    changed(prop::Rows);
}

ListCell* ListView::cell(int row, int cell) {
    if (row < 0 || row >= itemCount() || cell < 0) return nullptr;
    auto& cells = rows_[static_cast<std::size_t>(row)].cells;
    // Writing past a row's last cell grows it with empty cells; e.g. cell 3 on a one-cell row adds
    // cells 1 to 3.
    if (static_cast<std::size_t>(cell) >= cells.size())
        cells.resize(static_cast<std::size_t>(cell) + 1);
    return &cells[static_cast<std::size_t>(cell)];
}

std::string ListView::text(int row, int cell) const {
    const auto& cells = item(row).cells;
    // Bad rows read kNoRow's cells, so bad rows and bad cells both give empty text.
    if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size()) return {};
    return cells[static_cast<std::size_t>(cell)].text;
}

void ListView::setText(int row, int column, std::string value) {
    if (ListCell* c = cell(row, column)) {
        c->text = std::move(value);
        changed(prop::Rows);
    }
}

void ListView::setTexts(int row, int firstCell, std::span<std::string> texts) {
    // The cell() call on the last target both checks the row and grows it to hold every text; the
    // texts are then moved out of the span.
    if (texts.empty() || firstCell < 0 || !cell(row, firstCell + int(texts.size()) - 1)) return;
    auto cells = rows_[static_cast<std::size_t>(row)].cells.begin() + firstCell;
    for (std::string& text : texts)
        (cells++)->text = std::move(text);
    // One change notice for the whole run.
    changed(prop::Rows);
}

void ListView::setBold(int row, int column, bool on) {
    if (ListCell* c = cell(row, column)) {
        c->bold = on;
        changed(prop::Rows);
    }
}

void ListView::setCellColor(int row, int column, std::optional<Color> color) {
    if (ListCell* c = cell(row, column)) {
        c->foreColor = color;
        changed(prop::Rows);
    }
}

void ListView::setTag(int row, std::string tag) {
    if (row < 0 || row >= itemCount()) return;
    rows_[static_cast<std::size_t>(row)].tag = std::move(tag);
    changed(prop::Rows);
}

void ListView::setIcon(int row, int icon, int smallIcon) {
    if (row < 0 || row >= itemCount()) return;
    rows_[static_cast<std::size_t>(row)].icon = icon;
    rows_[static_cast<std::size_t>(row)].smallIcon = smallIcon;
    changed(prop::Rows);
}

void ListView::setChecked(int row, bool on) {
    if (row < 0 || row >= itemCount()) return;
    rows_[static_cast<std::size_t>(row)].checked = on;
    changed(prop::Checks);
}

// Returns the first selected row, or -1 when none is selected.
int ListView::selectedIndex() const {
    for (int i = 0; i < itemCount(); ++i)
        if (rows_[static_cast<std::size_t>(i)].selected) return i;
    return -1;
}

void ListView::setSelectedIndex(int row) {
    // -1 clears the selection and other out-of-range rows change nothing; selecting a row
    // deselects every other.
    if (row < -1 || row >= itemCount()) return;
    for (int i = 0; i < itemCount(); ++i)
        rows_[static_cast<std::size_t>(i)].selected = i == row;
    changed(prop::Selection);
}

void ListView::setSorted(bool on) {
    if (on == sorted_) return;
    sorted_ = on;
    // Turning sorting off keeps the current order.
    if (sorted_) sortRows();
    changed(prop::Sorting);
}

void ListView::setSortKey(int column) {
    // A key past a row's last cell is allowed; rows lacking it sort as empty.
    if (column < 0) return;
    sortKey_ = column;
    if (sorted_) sortRows();
    changed(prop::Sorting);
}

void ListView::setSortOrder(SortOrder order) {
    sortOrder_ = order;
    if (sorted_) sortRows();
    changed(prop::Sorting);
}

void ListView::sortRows() {
    auto key = static_cast<std::size_t>(sortKey_);
    auto keyOf = [key](const ListItem& r) -> std::string_view {
        return key < r.cells.size() ? std::string_view(r.cells[key].text) : std::string_view();
    };
    bool ascending = sortOrder_ == SortOrder::Ascending;
    // Stable, so rows whose keys compare equal keep their relative order in both directions.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const ListItem& a, const ListItem& b) {
        int c = text::compareNoCase(keyOf(a), keyOf(b));
        return ascending ? c < 0 : c > 0;
    });
    // Reports Rows besides the callers' Sorting notice, since the row order changed.
    changed(prop::Rows);
}

void ListView::setRedraw(bool on) {
    if (on == redraw_) return;
    redraw_ = on;
    changed(prop::Redraw);
}

RowColors ListView::rowColors(int row) const {
    RowColors colors{foreColor(), backColor()};
    // onDrawRow may change the colours only for existing rows; other rows get the control's own
    // colours.
    if (row >= 0 && row < itemCount() && onDrawRow) onDrawRow(row, colors);
    return colors;
}

} // namespace kv::ui
