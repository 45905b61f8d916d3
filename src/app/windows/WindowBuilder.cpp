/*
 * Builds the game objects of a window from its JSON tree and finds nodes in the result by path.
 * BuildWindow loads the file, BuildWindowFromNode opens a construction scope, and Walk then
 * creates each node, its components and its children depth first. The BuiltWindow that comes back
 * holds the root by handle; Find does the searching, and Field, Object and Objects add the
 * recording of what was found. A failed load still yields a BuiltWindow, only one without a root.
 */
#include "app/windows/WindowBuilder.h"

#include "app/windows/UiStyle.h"
#include "app/windows/WindowFile.h"
#include "app/windows/WindowNodes.h"
#include "app/windows/WindowVoice.h"
#include "app/windows/WiredFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/json/JsonReader.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScrollView.h"

namespace mi {
namespace {

using json = nlohmann::json;

// The first path segment: a descendant of `from` (or `from` itself) of that name.
void Collect(GameObject* from, std::string_view name, std::vector<GameObject*>& out) {
    // The search goes on below a match, so a node nested inside another of the same name is
    // collected too and makes the name ambiguous.
    if (from->name == name) out.push_back(from);
    for (Transform* child : from->transform()->children()) Collect(child->gameObject(), name, out);
}

// Looks at direct children only, unlike Collect, and takes the first match.
GameObject* ChildNamed(GameObject* parent, std::string_view name) {
    for (Transform* child : parent->transform()->children()) {
        if (child->gameObject()->name == name) return child->gameObject();
    }
    return nullptr;
}

// Keeps references to the file name and the context, so both must outlive the walk.
class Walk {
public:
    Walk(Runtime& rt, const std::string& file, const NodeContext& ctx) : rt_(rt), file_(file), ctx_(ctx) {}

    GameObject* Build(const json& node, Transform* parent, const std::string& parentPath) {
        std::string name;
        // Read straight from the node because the reader below needs the path, and the path needs
        // the name. A node without a usable name is reported but still built, under an empty name.
        if (node.contains("name") && node["name"].is_string()) name = node["name"].get<std::string>();
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        JsonReader r(&node, file_ + ": " + (path.empty() ? std::string("(root)") : path), WindowVoice::Get(), &ctx_.style);
        r.Take("name");
        if (name.empty()) Log::ErrorF(r.path(), ": a node needs a \"name\"");

        GameObject* obj = rt_.CreateObject(name, parent);
        // Buttons and groups first: an image on a button takes touches by default.
        // A root canvas is as large as the screen; every other node is laid out in its parent.
        AddCanvas(r, *obj, ctx_);
        if (obj->GetComponent<Canvas>() == nullptr) ReadRect(r, *obj->AddComponent<RectTransform>());
        AddGroup(r, *obj, ctx_);
        AddImage(r, *obj, ctx_);
        AddButton(r, *obj, ctx_);
        AddLabel(r, *obj, ctx_);
        AddSlider(r, *obj, ctx_);
        AddParticles(r, *obj, ctx_);
        // Only the name of the scrolled child can be noted at this point, since the children do
        // not exist yet; it is resolved after they are built.
        std::string content;
        AddScroll(r, *obj, ctx_, content);

        if (const json* children = r.Take("children"); children != nullptr && children->is_array()) {
            for (const json& child : *children) Build(child, obj->transform(), path);
        }
        // Runs after the loop above, when the node's whole subtree is in place.
        ApplyLayout(r, *obj, ctx_);
        if (!content.empty()) {
            // The pointer is used unchecked below, so AddScroll must have put a ScrollView on the
            // object whenever it fills in `content`.
            auto* scroll = obj->GetComponent<ScrollView>();
            GameObject* contentObj = ChildNamed(obj, content);
            if (contentObj == nullptr) {
                Log::ErrorF(r.path(), ".scroll: no child named '", content, "' to scroll");
            } else {
                scroll->content = Ref<RectTransform>(contentObj->GetComponent<RectTransform>());
            }
        }
        // Hidden last, so everything under it was made in a shown tree and is only
        // switched off, never half built.
        bool active = true;
        r.Read("active", active);
        if (!active) obj->SetActive(false);
        return obj;
    }

private:
    Runtime& rt_;
    const std::string& file_;
    const NodeContext& ctx_;
};

}  // namespace

// Each segment is searched through the whole subtree of the node found before it, not just its
// direct children: "panel/close" also finds a "close" that sits deeper inside "panel". A segment
// must match exactly one node; none or several is logged and gives nullptr.
GameObject* BuiltWindow::Find(std::string_view path) const {
    GameObject* at = root_.Get();
    if (at == nullptr) {
        Log::ErrorF(file_, ": the window was not built; no node '", path, "'");
        return nullptr;
    }
    size_t start = 0;
    // The <= lets a path ending in a slash reach its empty last segment, which is then searched
    // for like any other instead of being passed over.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        std::vector<GameObject*> found;
        Collect(at, segment, found);
        if (found.size() != 1) {
            Log::ErrorF(file_, ": ", found.empty() ? "no node named '" : "more than one node named '", path, "'");
            return nullptr;
        }
        at = found.front();
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return at;
}

GameObject* BuiltWindow::Field(std::string_view path) const {
    GameObject* obj = Find(path);
    // Records only the last segment: "panel/close" is noted as "close". Without a slash, rfind
    // gives npos, and adding 1 wraps to 0, so the whole path is taken.
    if (obj != nullptr) WiredFields::Record(std::string(path.substr(path.rfind('/') + 1)), obj);
    return obj;
}

Ref<GameObject> BuiltWindow::Object(std::string_view path) const { return Ref<GameObject>(Field(path)); }

// For "slot" and 3 this looks up "slot[0]", "slot[1]" and "slot[2]". A node not found leaves an
// empty handle in its place, so positions in the result keep matching the indices.
std::vector<Ref<GameObject>> BuiltWindow::Objects(std::string_view name, int count) const {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < count; ++i) out.push_back(Object(std::string(name) + "[" + std::to_string(i) + "]"));
    return out;
}

void BuiltWindow::ReportMissingComponent(std::string_view path) const {
    Log::ErrorF(file_, ": node '", path, "' lacks the component the game expects there");
}

BuiltWindow BuildWindowFromNode(Runtime& rt, const json& root, const std::string& fileName, Transform* parent,
                                const UiStyle& style, const UiOperations& ops) {
    // The context and the walker end with this call, so a component must not keep a pointer to
    // either.
    const NodeContext ctx{style, ops};
    Walk walk(rt, fileName, ctx);
    // The whole window exists before any of its components wakes.
    Runtime::ConstructionScope scope(rt);
    return BuiltWindow(fileName, walk.Build(root, parent, ""));
}

BuiltWindow BuildWindow(Runtime& rt, const std::string& fileName, Transform* parent, const UiStyle& style,
                        const UiOperations& ops, const json& vars) {
    std::optional<json> root = LoadWindowFile(fileName, vars);
    // With a null root, each later Find logs that the window was not built and returns nullptr, so
    // callers need no separate check here.
    if (!root) return BuiltWindow(fileName, nullptr);
    return BuildWindowFromNode(rt, *root, fileName, parent, style, ops);
}

}  // namespace mi
