// Where a node sits: its "rect", and the "layout" that places a node's children.

#include <algorithm>
#include <array>
#include <utility>

#include "app/windows/WindowNodes.h"
#include "platform/engine/GameObject.h"
#include "platform/json/SettingsTable.h"
#include "platform/render/RectTransform.h"

namespace mi {
namespace {

using json = nlohmann::json;

bool PointNamed(const std::string& name, Vec2& out) {
    // Points run from 0 at the left and bottom to 1 at the right and top, so "top" is y = 1.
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
bool ReadPoint(JsonReader& r, std::string_view key, Vec2& out, bool& named) {
    // False means absent or refused; in both cases out and named keep what they held, so the
    // caller's defaults stand.
    const json* v = r.Take(key);
    if (v == nullptr) return false;
    if (v->is_string() && PointNamed(v->get<std::string>(), out)) {
        named = true;
        return true;
    }
    // Read into a local first: a pair whose second number fails must not leave half a point in
    // out.
    Vec2 p;
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number() && r.NumberFrom((*v)[0], p.x) &&
        r.NumberFrom((*v)[1], p.y)) {
        out = p;
        named = false;
        return true;
    }
    r.Report(key, "must be [x, y] or one of center, top, bottom, left, right, topLeft, topRight, "
                  "bottomLeft, bottomRight");
    return false;
}

// Insets from the parent's edges: one number for every side, or [left, bottom, right, top]
// (for one axis: [low, high]).
bool ReadInsets(JsonReader& r, std::string_view key, size_t sides, float* out) {
    const json* v = r.Take(key);
    if (v == nullptr) return false;
    float one = 0;
    if (r.NumberFrom(*v, one)) {
        std::fill(out, out + sides, one);
        return true;
    }
    if (v->is_array() && v->size() == sides) {
        // Room for the largest case, so sides must not exceed 4; the callers pass 4 or 2. Going
        // through this buffer keeps out unchanged when one entry is bad.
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

// What a "rect" block says, before it is laid over the parent.
struct RectBlock {
    // Serves as both anchorMin and anchorMax unless the file gives those separately, so by default
    // a node hangs from a single point in the middle of its parent.
    Vec2 anchor{0.5f, 0.5f};
    bool anchorNamed = false;  // a control pinned "top" hangs from that edge: its pivot is the same point
    // Read only when the matching flag below is set.
    Vec2 anchorMin, anchorMax, pivot;
    bool anchorMinGiven = false, anchorMaxGiven = false, pivotGiven = false;
    Vec2 pos{};
    // On a stretched axis this is replaced by the insets, so "size" counts only on the axes left
    // unstretched.
    Vec2 size{100, 100};
    // In the order left, bottom, right, top; ReadRect picks out the pairs by index.
    std::array<float, 4> stretch{};
    std::array<float, 2> stretchX{}, stretchY{};
    bool stretchGiven = false, stretchXGiven = false, stretchYGiven = false;
};

template <auto Point, auto Given>
void PointRow(JsonReader& r, RectBlock& b, const Setting<RectBlock>& row) {
    // Read and dropped: only "anchor" lends its named point to the pivot.
    bool named = false;
    if (ReadPoint(r, row.key, b.*Point, named)) b.*Given = true;
}
void AnchorRow(JsonReader& r, RectBlock& b, const Setting<RectBlock>& row) { ReadPoint(r, row.key, b.anchor, b.anchorNamed); }
template <auto Insets, auto Given>
void InsetsRow(JsonReader& r, RectBlock& b, const Setting<RectBlock>& row) {
    // The array's own length sets how many insets the list form needs: 4 for "stretch", 2 for
    // "stretchX" and "stretchY".
    if (ReadInsets(r, row.key, (b.*Insets).size(), (b.*Insets).data())) b.*Given = true;
}

using Rb = RectBlock;
// Each row writes fields of its own, so the order here carries no precedence. ReadRect settles
// which key wins once all are read.
constexpr Setting<Rb> kRectRows[] = {
    Custom<Rb>("anchor", AnchorRow),
    Custom<Rb>("anchorMin", PointRow<&Rb::anchorMin, &Rb::anchorMinGiven>),
    Custom<Rb>("anchorMax", PointRow<&Rb::anchorMax, &Rb::anchorMaxGiven>),
    Custom<Rb>("pivot", PointRow<&Rb::pivot, &Rb::pivotGiven>),
    Field<&Rb::pos>("pos"),
    Field<&Rb::size>("size"),
    Custom<Rb>("stretch", InsetsRow<&Rb::stretch, &Rb::stretchGiven>),
    Custom<Rb>("stretchX", InsetsRow<&Rb::stretchX, &Rb::stretchXGiven>),
    Custom<Rb>("stretchY", InsetsRow<&Rb::stretchY, &Rb::stretchYGiven>),
};

// What a "layout" block says; a grid's own keys are read for a grid alone.
struct LayoutBlock {
    std::string kind;
    // Space before the first child along the run, and after the last one too when "fit" is on. It
    // does not inset the children sideways.
    float padding = 0;
    // x is the gap across and y the gap down: a column uses only y, a row only x, a grid both.
    Vec2 spacing{};
    bool fit = false;
    int32_t columns = 1;
    Vec2 cell{100, 100};
};

// One spacing for both directions, or [across, down] for a grid.
void SpacingRow(JsonReader& r, LayoutBlock& b, const Setting<LayoutBlock>& row) {
    const json* v = r.Take(row.key);
    if (v == nullptr) return;
    float one = 0;
    Vec2 two;
    if (r.NumberFrom(*v, one)) {
        b.spacing = {one, one};
    } else if (v->is_array() && v->size() == 2 && r.NumberFrom((*v)[0], two.x) && r.NumberFrom((*v)[1], two.y)) {
        b.spacing = two;
    } else {
        r.Report(row.key, "must be a number or [across, down]");
    }
}

// No empty entry here, unlike the image fills: a layout has no default kind.
constexpr std::string_view kLayoutKinds[] = {"column", "row", "grid"};
using Lb = LayoutBlock;
constexpr Setting<Lb> kLayoutRows[] = {
    Field<&Lb::kind>("kind", OneOf(kLayoutKinds), {}, "must be column, row or grid"),
    Field<&Lb::padding>("padding"),
    Custom<Lb>("spacing", SpacingRow),
    Field<&Lb::fit>("fit"),
};
constexpr Setting<Lb> kGridRows[] = {
    Field<&Lb::columns>("columns", AtLeast(1), {}, "must be 1 or more"),
    Field<&Lb::cell>("cell"),
};

// One axis stretched over the parent less its insets, the pivot still counted.
void StretchAxis(Vec2& anchorMin, Vec2& anchorMax, Vec2& sizeDelta, Vec2& position, Vec2 pivot, int axis, float low,
                 float high) {
    // The insets become a size delta and an offset of the pivot. With low 20, high 40 and pivot
    // 0.5 the size is -60 and the position moves by 20 - 30 = -10: in a parent 1000 wide the node
    // spans 20 to 960, centred on 490. The offset is added, so a "pos" from the file still shifts
    // the result.
    float* amin = axis == 0 ? &anchorMin.x : &anchorMin.y;
    float* amax = axis == 0 ? &anchorMax.x : &anchorMax.y;
    float* size = axis == 0 ? &sizeDelta.x : &sizeDelta.y;
    float* pos = axis == 0 ? &position.x : &position.y;
    const float p = axis == 0 ? pivot.x : pivot.y;
    *amin = 0;
    *amax = 1;
    *size = -(low + high);
    *pos += low - p * (low + high);
}

// A child stretched on this axis counts as 0, because its size delta is then a difference from the
// parent and not a length.
float Height(const RectTransform& r) { return r.anchorMin().y == r.anchorMax().y ? r.sizeDelta().y : 0; }
float Width(const RectTransform& r) { return r.anchorMin().x == r.anchorMax().x ? r.sizeDelta().x : 0; }

}  // namespace

void ReadRect(JsonReader& node, RectTransform& rect) {
    if (!node.Has("rect")) {
        rect.Stretch();
        return;
    }
    JsonReader r = node.Child("rect");
    if (!r.present()) {
        rect.Stretch();
        return;
    }
    RectBlock b;
    ReadSettings(r, kRectRows, b);
    Vec2 anchorMin = b.anchorMinGiven ? b.anchorMin : b.anchor;
    Vec2 anchorMax = b.anchorMaxGiven ? b.anchorMax : b.anchor;
    // "anchor": "top" gives the pivot {0.5, 1}, so the node hangs below the edge. The same point
    // written as [0.5, 1] keeps the pivot in the centre, and the node straddles the edge.
    const Vec2 pivot = b.pivotGiven ? b.pivot : b.anchorNamed ? b.anchor : Vec2{0.5f, 0.5f};
    Vec2 position = b.pos, size = b.size;
    // Insets come after the anchors and the pivot are settled: they overwrite the anchors of their
    // axis and need the final pivot for the offset.
    if (b.stretchGiven) {
        StretchAxis(anchorMin, anchorMax, size, position, pivot, 0, b.stretch[0], b.stretch[2]);
        StretchAxis(anchorMin, anchorMax, size, position, pivot, 1, b.stretch[1], b.stretch[3]);
    }
    if (b.stretchXGiven) StretchAxis(anchorMin, anchorMax, size, position, pivot, 0, b.stretchX[0], b.stretchX[1]);
    if (b.stretchYGiven) StretchAxis(anchorMin, anchorMax, size, position, pivot, 1, b.stretchY[0], b.stretchY[1]);

    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

void ApplyLayout(JsonReader& node, GameObject& obj, const NodeContext&) {
    if (!node.Has("layout")) return;
    JsonReader r = node.Child("layout");
    if (!r.present()) return;
    LayoutBlock b;
    ReadSettings(r, kLayoutRows, b);
    if (b.kind.empty()) {
        // Refused above when given; a layout of no kind is said here.
        if (!r.Has("kind")) r.Report("kind", "must be column, row or grid");
        return;
    }
    // The second pass has to wait for the kind, which is only known after the first.
    if (b.kind == "grid") ReadSettings(r, kGridRows, b);
    const std::string& kind = b.kind;
    const float padding = b.padding;
    const Vec2 spacing = b.spacing;
    const bool fit = b.fit;

    // Children without a RectTransform take no slot. Nothing here asks whether a child is shown,
    // so a hidden one keeps its place, and showing it later moves nothing.
    std::vector<RectTransform*> items;
    for (Transform* child : obj.transform()->children()) {
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) items.push_back(rt);
    }
    // The running distance from the starting edge: the top for a column or grid, the left for a
    // row.
    float extent = padding;
    if (kind == "column" || kind == "row") {
        const bool column = kind == "column";
        for (size_t i = 0; i < items.size(); ++i) {
            RectTransform* item = items[i];
            Vec2 amin = item->anchorMin(), amax = item->anchorMax(), pivot = item->pivot();
            Vec2 pos = item->anchoredPosition();
            if (column) {
                amin.y = amax.y = 1;
                pivot.y = 1;
                pos.y = -extent;
                // Measured before SetAnchors below: once both y anchors are 1, a stretched child's
                // negative size delta would be taken for a height. With padding 10, spacing 5 and
                // heights 100 and 50, the children sit at -10 and -115.
                extent += Height(*item) + spacing.y;
            } else {
                amin.x = amax.x = 0;
                pivot.x = 0;
                pos.x = extent;
                extent += Width(*item) + spacing.x;
            }
            // Only the run's axis was changed; across it the child keeps its own anchors, pivot
            // and position.
            item->SetAnchors(amin, amax);
            item->SetPivot(pivot);
            item->SetAnchoredPosition(pos);
        }
        // Takes back the gap added after the last child: 170 becomes 165 in that example. With no
        // children no gap was added, and the extent stays at the padding.
        if (!items.empty()) extent -= column ? spacing.y : spacing.x;
    } else {
        // At least 1, by the default and the table's limit, which the divisions below depend on.
        const int columns = b.columns;
        const Vec2 cell = b.cell;
        // The grid is centred across its node and runs down from the top.
        const float width = static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * spacing.x;
        for (size_t i = 0; i < items.size(); ++i) {
            const int col = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            items[i]->SetAnchors({0.5f, 1}, {0.5f, 1});
            items[i]->SetPivot({0, 1});
            items[i]->SetSizeDelta(cell);
            // Measured from the top centre to each cell's top left corner. Three columns of 100
            // with spacing 10 are 320 wide, so the cells start at -160, -50 and 60.
            items[i]->SetAnchoredPosition({-width / 2 + static_cast<float>(col) * (cell.x + spacing.x),
                                           -(padding + static_cast<float>(row) * (cell.y + spacing.y))});
        }
        // Rounds up: 7 children in 3 columns need 3 rows. No children give 0 rows, and the max
        // below then keeps the gap count from going negative.
        const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
        extent += static_cast<float>(rows) * cell.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
    }
    // A list's content grows to hold its children, so a scroll view knows how far it goes.
    if (fit) {
        auto* own = obj.GetComponent<RectTransform>();
        // The closing padding. The column above ends at 165 + 10 = 175, which is 10 + 100 + 5 + 50
        // + 10.
        extent += padding;
        Vec2 size = own->sizeDelta();
        // Only the direction of the run is resized; the other side keeps the size its "rect" gave
        // it.
        if (kind == "row") {
            size.x = extent;
        } else {
            size.y = extent;
        }
        own->SetSizeDelta(size);
    }
}

}  // namespace mi
