// Where a node sits: its "rect", and the "layout" that places a node's children.

#include <algorithm>
#include <utility>

#include "app/windows/UiReader.h"
#include "app/windows/WindowNodes.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RectTransform.h"

namespace mi {
namespace {

using json = nlohmann::json;

// Looks a name up in a fixed table of parent fractions, where x runs left to right and y bottom to
// top, so "top" is (0.5, 1). Case matters, and an unknown name returns false with `out` untouched.
bool PointNamed(const std::string& name, Vec2& out) {
    static const std::pair<const char*, Vec2> kPoints[] = {
        {"center", {0.5f, 0.5f}}, {"top", {0.5f, 1}},   {"bottom", {0.5f, 0}},
        {"left", {0, 0.5f}},      {"right", {1, 0.5f}}, {"topLeft", {0, 1}},
        {"topRight", {1, 1}},     {"bottomLeft", {0, 0}}, {"bottomRight", {1, 0}},
    };
    for (const auto& [key, point] : kPoints) {
        if (name == key) {
            out = point;
            return true;
        }
    }
    return false;
}

// A point given by name ("top") or as [x, y] in 0..1 of the parent.
bool ReadPoint(UiReader& r, std::string_view key, Vec2& out, bool& named) {
    // An absent key is no error: the caller's default stays in `out` and nothing is reported.
    const json* v = r.Take(key);
    if (v == nullptr) return false;
    // A string that names no known point falls through to the report below, since it is no array
    // either.
    if (v->is_string() && PointNamed(v->get<std::string>(), out)) {
        named = true;
        return true;
    }
    // Both entries are checked before either is written, so a bad pair leaves `out` and `named` as
    // they were. The numbers are not clamped to 0..1.
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        named = false;
        return true;
    }
    r.Report(key, "must be [x, y] or one of center, top, bottom, left, right, topLeft, topRight, "
                  "bottomLeft, bottomRight");
    return false;
}

// Insets from the parent's edges: one number for every side, or [left, bottom, right, top]
// (for one axis: [low, high]).
bool ReadInsets(UiReader& r, std::string_view key, size_t sides, float* out) {
    const json* v = r.Take(key);
    if (v == nullptr) return false;
    float one = 0;
    if (r.NumberFrom(*v, one)) {
        std::fill(out, out + sides, one);
        return true;
    }
    if (v->is_array() && v->size() == sides) {
        // The array is read into a scratch copy first, so a bad entry halfway leaves `out`
        // untouched. It has four slots, so `sides` may be at most 4.
        float values[4] = {0, 0, 0, 0};
        bool ok = true;
        for (size_t i = 0; i < sides; ++i) ok = ok && r.NumberFrom((*v)[i], values[i]);
        if (ok) {
            std::copy(values, values + sides, out);
            return true;
        }
    }
    r.Report(key, sides == 4 ? "must be a number or [left, bottom, right, top]" : "must be a number or [low, high]");
    return false;
}

// One axis stretched over the parent less its insets, the pivot still counted.
void StretchAxis(Vec2& anchorMin, Vec2& anchorMax, Vec2& sizeDelta, Vec2& position, Vec2 pivot, int axis, float low,
                 float high) {
    // The pointers pick the x or y half of each vector, so one formula serves both axes and the
    // other axis keeps its values.
    float* amin = axis == 0 ? &anchorMin.x : &anchorMin.y;
    float* amax = axis == 0 ? &anchorMax.x : &anchorMax.y;
    float* size = axis == 0 ? &sizeDelta.x : &sizeDelta.y;
    float* pos = axis == 0 ? &position.x : &position.y;
    // With anchors at 0 and 1 the size is relative to the parent, and the position is measured
    // from the pivot's share of it. Insets 10 and 30 with pivot 0.5 give size -40 and shift the
    // position by 10 - 0.5 * 40 = -10: in a parent 100 wide the node spans 10 to 70.
    const float p = axis == 0 ? pivot.x : pivot.y;
    *amin = 0;
    *amax = 1;
    *size = -(low + high);
    *pos += low - p * (low + high);
}

// The size delta is a real height only while both anchors share one y. On a stretched item it is a
// difference from the parent, often negative, so such an item counts as 0 in a column.
float Height(const RectTransform& r) { return r.anchorMin().y == r.anchorMax().y ? r.sizeDelta().y : 0; }
float Width(const RectTransform& r) { return r.anchorMin().x == r.anchorMax().x ? r.sizeDelta().x : 0; }

}  // namespace

void ReadRect(UiReader& node, RectTransform& rect, const UiStyle& style) {
    const json* spec = node.TakeObject("rect");
    if (spec == nullptr) {
        rect.Stretch();
        return;
    }
    // The longer path makes reports from the nested object name the place they come from.
    UiReader r(*spec, node.where() + ".rect", &style);
    Vec2 anchor{0.5f, 0.5f};
    bool named = false;
    ReadPoint(r, "anchor", anchor, named);
    // A single "anchor" sets both corners; "anchorMin" and "anchorMax" then override one each.
    // Their names go to `ignored`, so only a named "anchor" moves the default pivot.
    Vec2 anchorMin = anchor, anchorMax = anchor;
    bool ignored = false;
    ReadPoint(r, "anchorMin", anchorMin, ignored);
    ReadPoint(r, "anchorMax", anchorMax, ignored);
    // A control pinned "top" hangs from that edge: its pivot is the same point.
    Vec2 pivot = named ? anchor : Vec2{0.5f, 0.5f};
    ReadPoint(r, "pivot", pivot, ignored);
    // Position and size are read before the insets because stretching adds to the position and
    // replaces the size on its axis. A "pos" given along with "stretch" therefore shifts the
    // stretched node.
    Vec2 position{}, size{100, 100};
    r.Read("pos", position);
    r.Read("size", size);

    // Left unset on purpose: the values are used only when ReadInsets returns true, and then all
    // of them are written.
    float all[4];
    if (ReadInsets(r, "stretch", 4, all)) {
        StretchAxis(anchorMin, anchorMax, size, position, pivot, 0, all[0], all[2]);
        StretchAxis(anchorMin, anchorMax, size, position, pivot, 1, all[1], all[3]);
    }
    float axis[2];
    // Stretching one axis leaves the other with its own anchor, position and size, as for a bar of
    // fixed height across the full width.
    if (ReadInsets(r, "stretchX", 2, axis)) StretchAxis(anchorMin, anchorMax, size, position, pivot, 0, axis[0], axis[1]);
    if (ReadInsets(r, "stretchY", 2, axis)) StretchAxis(anchorMin, anchorMax, size, position, pivot, 1, axis[0], axis[1]);

    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

void ApplyLayout(UiReader& node, GameObject& obj, const NodeContext& ctx) {
    const json* spec = node.TakeObject("layout");
    if (spec == nullptr) return;
    UiReader r(*spec, node.where() + ".layout", &ctx.style);
    std::string kind;
    r.Read("kind", kind);
    float padding = 0;
    r.Read("padding", padding);
    // One spacing for both directions, or [across, down] for a grid.
    Vec2 spacing{};
    if (const json* v = r.Take("spacing")) {
        float one = 0;
        if (r.NumberFrom(*v, one)) {
            spacing = {one, one};
        } else if (!(v->is_array() && v->size() == 2 && r.NumberFrom((*v)[0], spacing.x) &&
                     r.NumberFrom((*v)[1], spacing.y))) {
            r.Report("spacing", "must be a number or [across, down]");
            // The first number may already be stored when the second one fails, so both are
            // cleared rather than keeping half a pair.
            spacing = {};
        }
    }
    bool fit = false;
    r.Read("fit", fit);

    std::vector<RectTransform*> items;
    // Children without a RectTransform are skipped and take up no slot or spacing; hidden ones are
    // not told apart from shown ones.
    for (Transform* child : obj.transform()->children()) {
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) items.push_back(rt);
    }
    // The running distance from the starting edge. In a column with padding 10, spacing 5 and
    // heights 50 and 30, the items sit at y -10 and -65, and the extent ends at 95 once the last
    // spacing is dropped.
    float extent = padding;
    if (kind == "column" || kind == "row") {
        const bool column = kind == "column";
        for (size_t i = 0; i < items.size(); ++i) {
            RectTransform* item = items[i];
            Vec2 amin = item->anchorMin(), amax = item->anchorMax(), pivot = item->pivot();
            Vec2 pos = item->anchoredPosition();
            // Only the axis the list runs along is rewritten; across it each item keeps its own
            // anchors, pivot and position.
            if (column) {
                amin.y = amax.y = 1;
                pivot.y = 1;
                pos.y = -extent;
                // Height looks at the item's anchors, so it must run before SetAnchors below makes
                // them equal; afterwards a stretched item's size delta would pass for a real
                // height.
                extent += Height(*item) + spacing.y;
            } else {
                amin.x = amax.x = 0;
                pivot.x = 0;
                pos.x = extent;
                extent += Width(*item) + spacing.x;
            }
            item->SetAnchors(amin, amax);
            item->SetPivot(pivot);
            item->SetAnchoredPosition(pos);
        }
        // Each item added a spacing after itself, and the last one has no neighbour. With no items
        // there is none to take back.
        if (!items.empty()) extent -= column ? spacing.y : spacing.x;
    } else if (kind == "grid") {
        int columns = 1;
        Vec2 cell{100, 100};
        // The column count divides the item index below, so it must not be zero.
        if (r.Read("columns", columns) && columns < 1) {
            r.Report("columns", "must be 1 or more");
            columns = 1;
        }
        r.Read("cell", cell);
        // The grid is centred across its node and runs down from the top.
        const float width = static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * spacing.x;
        for (size_t i = 0; i < items.size(); ++i) {
            const int col = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            // Anchored at the parent's top centre with the pivot at the item's top left corner,
            // each position is simply the corner of its cell. The item's own size and anchors are
            // replaced.
            items[i]->SetAnchors({0.5f, 1}, {0.5f, 1});
            items[i]->SetPivot({0, 1});
            items[i]->SetSizeDelta(cell);
            items[i]->SetAnchoredPosition({-width / 2 + static_cast<float>(col) * (cell.x + spacing.x),
                                           -(padding + static_cast<float>(row) * (cell.y + spacing.y))});
        }
        // Rounds up, so a part-filled last row counts: 7 items in 3 columns make 3 rows. No items
        // make 0 rows, and the max keeps the spacing from going negative.
        const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
        extent += static_cast<float>(rows) * cell.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
    } else {
        r.Report("kind", "must be column, row or grid");
        return;
    }
    // A list's content grows to hold its children, so a scroll view knows how far it goes.
    if (fit) {
        auto* own = obj.GetComponent<RectTransform>();
        // The extent already holds the leading padding; this adds the trailing one. The column
        // above ends at 105.
        extent += padding;
        Vec2 size = own->sizeDelta();
        // A row grows in width, a column or grid in height; the other dimension stays as it was.
        if (kind == "row") {
            size.x = extent;
        } else {
            size.y = extent;
        }
        own->SetSizeDelta(size);
    }
}

}  // namespace mi
