// The components a window node may carry, each read from its own key.

#include <optional>

#include "app/windows/UiOperations.h"
#include "app/windows/UiReader.h"
#include "app/windows/UiStyle.h"
#include "app/windows/WindowNodes.h"
#include "app/windows/WindowText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ScrollView.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"

namespace mi {
namespace {

using json = nlohmann::json;

// The object value of a component key, with a reader for it; nullopt when absent.
struct Section {
    const json* value = nullptr;
    std::string where;
};
Section Open(UiReader& node, std::string_view key) {
    return {node.TakeObject(key), node.where() + "." + std::string(key)};
}

}  // namespace

void AddImage(UiReader& node, GameObject& obj, const NodeContext& ctx) {
    Section s = Open(node, "image");
    if (s.value == nullptr) return;
    UiReader r(*s.value, s.where, &ctx.style);
    auto* image = obj.AddComponent<Image>();
    std::string sprite;
    if (r.Read("sprite", sprite)) image->SetSprite(Sprite(sprite));
    Color color{1, 1, 1, 1};
    r.ReadColor("color", color);
    image->SetColor(color);
    // A picture only decorates unless the file says it takes touches (a window's backdrop
    // that keeps taps off the board, a button's face).
    bool raycast = obj.GetComponent<Button>() != nullptr || node.Has("button");
    r.Read("raycast", raycast);
    image->SetRaycastTarget(raycast);
    bool preserveAspect = !sprite.empty() && sprite.rfind("ui:", 0) != 0;
    r.Read("preserveAspect", preserveAspect);
    image->SetPreserveAspect(preserveAspect);
    std::string fill;
    if (r.Read("fill", fill)) {
        if (fill == "horizontal" || fill == "vertical") {
            image->SetType(Image::Type::Filled);
            image->SetFillMethod(fill == "horizontal" ? Image::FillMethod::Horizontal : Image::FillMethod::Vertical);
        } else {
            r.Report("fill", "must be horizontal or vertical");
        }
    }
    float amount = 1;
    if (r.Read("fillAmount", amount)) image->SetFillAmount(amount);
    bool fromEnd = false;
    if (r.Read("fromEnd", fromEnd)) image->SetFillFromEnd(fromEnd);
}

void AddLabel(UiReader& node, GameObject& obj, const NodeContext& ctx) {
    Section s = Open(node, "label");
    if (s.value == nullptr) return;
    UiReader r(*s.value, s.where, &ctx.style);
    TextStyle style;
    std::string styleName;
    if (r.Read("style", styleName)) {
        if (std::optional<TextStyle> named = ctx.style.Text(styleName)) {
            style = *named;
        } else {
            r.Report("style", "names no text style of style.json");
        }
    }
    ReadTextStyle(r, style);
    auto* label = obj.AddComponent<TextLabel>();
    label->SetFontSize(style.size);
    label->SetBold(style.bold);
    label->SetColor(style.color);
    label->SetAlignment(style.align);
    label->SetBestFit(style.bestFit);
    label->SetMinFontSize(style.minSize);
    std::string id, text;
    const bool hasId = r.Read("id", id);
    const bool hasText = r.Read("text", text);
    if (hasId && hasText) r.Report("text", "goes with no \"id\": a translated label takes its text from the id");
    if (hasId) {
        ApplyTextId(obj, *label, id);
    } else {
        // A literal is a number or a placeholder the game overwrites; words need an id.
        label->SetText(text);
    }
}

void AddButton(UiReader& node, GameObject& obj, const NodeContext& ctx) {
    Section s = Open(node, "button");
    if (s.value == nullptr) return;
    UiReader r(*s.value, s.where, &ctx.style);
    auto* button = obj.AddComponent<Button>();
    bool interactable = true;
    if (r.Read("interactable", interactable)) button->SetInteractable(interactable);
    bool cancel = false;
    if (r.Read("cancel", cancel)) button->SetCancel(cancel);
    float armDelay = 0;
    if (r.Read("armDelay", armDelay)) button->SetArmDelay(armDelay);
    // A popup's own way out: the button hides the enclosing node of that name. Its binding
    // is named after it ("Hide.activateWindowMoney") so the driver can press it too.
    std::string hides;
    if (r.Read("hides", hides)) {
        GameObject* target = nullptr;
        for (Transform* t = obj.transform(); t != nullptr && target == nullptr; t = t->parent()) {
            if (t->gameObject()->name == hides) target = t->gameObject();
        }
        if (target == nullptr) {
            r.Report("hides", "names no node this button lies in");
            return;
        }
        button->Bind("Hide." + hides, [ref = Ref<GameObject>(target)] {
            if (GameObject* t = ref.Get()) t->SetActive(false);
        });
        return;
    }
    std::string op;
    if (!r.Read("op", op)) return;  // decorative: shows its press and calls nothing
    int arg = 0;
    const bool hasArg = r.Read("arg", arg);
    const UiOperations::Entry* entry = ctx.ops.Find(op);
    if (entry == nullptr) {
        Log::ErrorF(s.where, ": no operation '", op, "'; the button does nothing");
    } else if (entry->takesArg != hasArg) {
        Log::ErrorF(s.where, ": '", op, entry->takesArg ? "' needs an \"arg\"" : "' takes no \"arg\"");
    }
    UiOperations::Call call = entry != nullptr ? entry->call : UiOperations::Call();
    std::function<void()> click;
    if (call) click = [call, hasArg, arg] { call(hasArg ? std::optional<int>(arg) : std::nullopt); };
    if (hasArg) {
        button->Bind(op, arg, click);
    } else {
        button->Bind(op, click);
    }
}

void AddSlider(UiReader& node, GameObject& obj, const NodeContext& ctx) {
    Section s = Open(node, "slider");
    if (s.value == nullptr) return;
    UiReader r(*s.value, s.where, &ctx.style);
    auto* slider = obj.AddComponent<Slider>();
    float lo = 0, hi = 1, value = 0;
    r.Read("min", lo);
    r.Read("max", hi);
    slider->SetRange(lo, hi);
    bool whole = false;
    if (r.Read("whole", whole)) slider->SetWholeNumbers(whole);
    if (r.Read("value", value)) slider->SetValueWithoutNotify(value);
    std::string op;
    if (!r.Read("op", op)) return;
    const UiOperations::Entry* entry = ctx.ops.Find(op);
    if (entry == nullptr) {
        Log::ErrorF(s.where, ": no operation '", op, "'; moving the slider does nothing");
        return;
    }
    // The operation reads the slider itself, as the volume controls do.
    UiOperations::Call call = entry->call;
    slider->onValueChanged.push_back([call](float) { call(std::nullopt); });
}

void AddGroup(UiReader& node, GameObject& obj, const NodeContext& ctx) {
    Section s = Open(node, "group");
    if (s.value == nullptr) return;
    UiReader r(*s.value, s.where, &ctx.style);
    auto* group = obj.AddComponent<CanvasGroup>();
    float alpha = 1;
    if (r.Read("alpha", alpha)) group->SetAlpha(alpha);
    bool flag = true;
    if (r.Read("interactable", flag)) group->SetInteractable(flag);
    flag = true;
    if (r.Read("blocksRaycasts", flag)) group->SetBlocksRaycasts(flag);
    flag = false;
    if (r.Read("ignoreParent", flag)) group->SetIgnoreParentGroups(flag);
}

void AddCanvas(UiReader& node, GameObject& obj, const NodeContext& ctx) {
    Section s = Open(node, "canvas");
    if (s.value == nullptr) return;
    UiReader r(*s.value, s.where, &ctx.style);
    auto* canvas = obj.AddComponent<Canvas>();
    int order = 0;
    if (r.Read("sortingOrder", order)) canvas->SetSortingOrder(order);
    auto* scaler = obj.AddComponent<CanvasScaler>();
    Vec2 reference{1080, 1920};
    if (r.Read("reference", reference)) {
        if (reference.x > 0 && reference.y > 0) {
            scaler->SetReferenceResolution(reference);
        } else {
            r.Report("reference", "must be a width and a height above 0");
        }
    }
    float match = 0;
    if (r.Read("match", match)) scaler->SetMatchWidthOrHeight(match);
}

void AddParticles(UiReader& node, GameObject& obj, const NodeContext& ctx) {
    const json* v = node.Take("particles");
    if (v == nullptr) return;
    const std::string where = node.where() + ".particles";
    ParticleSettings settings;
    // A style effect by name, or settings of its own over a named "effect".
    if (v->is_string()) {
        if (std::optional<ParticleSettings> named = ctx.style.Effect(v->get<std::string>())) {
            settings = *named;
        } else {
            Log::ErrorF(where, ": names no effect of style.json; the effect keeps its defaults");
        }
    } else if (v->is_object()) {
        UiReader r(*v, where, &ctx.style);
        std::string base;
        if (r.Read("effect", base)) {
            if (std::optional<ParticleSettings> named = ctx.style.Effect(base)) {
                settings = *named;
            } else {
                r.Report("effect", "names no effect of style.json");
            }
        }
        ReadParticleSettings(r, settings);
    } else {
        Log::ErrorF(where, ": must be an effect name or an object; the effect keeps its defaults");
    }
    obj.AddComponent<ParticleEffect>()->main = settings;
}

void AddScroll(UiReader& node, GameObject& obj, const NodeContext& ctx, std::string& contentName) {
    Section s = Open(node, "scroll");
    if (s.value == nullptr) return;
    UiReader r(*s.value, s.where, &ctx.style);
    auto* scroll = obj.AddComponent<ScrollView>();
    r.Read("vertical", scroll->vertical);
    r.Read("horizontal", scroll->horizontal);
    r.Read("sensitivity", scroll->scrollSensitivity);
    if (!r.Read("content", contentName)) r.Report("content", "must name the child that scrolls");
}

}  // namespace mi
