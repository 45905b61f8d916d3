// The components a window node may carry, each read from its own key by a table: the block's
// values first, then the component made from them.

#include <optional>

#include "app/windows/UiOperations.h"
#include "app/windows/UiStyle.h"
#include "app/windows/WindowNodes.h"
#include "app/windows/WindowText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/json/SettingsTable.h"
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

// The object value of a component key; nullopt when the node has none (or one that is no
// object, reported).
std::optional<JsonReader> Open(JsonReader& node, std::string_view key) {
    // Tested first so an absent key stays silent. Callers treat absent and unusable alike: they
    // return before adding the component.
    if (!node.Has(key)) return std::nullopt;
    JsonReader block = node.Child(key);
    if (!block.present()) return std::nullopt;
    return block;
}

// Filled in two passes by AddImage, because two of the defaults depend on the sprite and on the
// node, and must be in place before the file's own keys are read.
struct ImageBlock {
    std::string sprite;
    Color color{1, 1, 1, 1};
    // A picture only decorates unless the file says it takes touches (a window's backdrop
    // that keeps taps off the board, a button's face): the default depends on the node.
    bool raycast = false;
    // A picture keeps its shape, a drawn panel ("ui:...") stretches: depends on the sprite.
    bool preserveAspect = false;
    std::string fill;  // "horizontal" or "vertical": a bar that fills
    // Passed on only when fillAmountGiven is set, so an image whose file gives no amount keeps the
    // component's own value; fromEnd works the same way.
    float fillAmount = 1;
    bool fillAmountGiven = false;
    bool fromEnd = false;
    bool fromEndGiven = false;
};
// Empty, the default, is a plain picture.
constexpr std::string_view kFills[] = {"", "horizontal", "vertical"};
// A table of its own so the sprite is known before kImageRows is read.
constexpr Setting<ImageBlock> kImageSpriteRows[] = {
    Field<&ImageBlock::sprite>("sprite"),
};
constexpr Setting<ImageBlock> kImageRows[] = {
    Field<&ImageBlock::color>("color"),
    Field<&ImageBlock::raycast>("raycast"),
    Field<&ImageBlock::preserveAspect>("preserveAspect"),
    Field<&ImageBlock::fill>("fill", OneOf(kFills), {}, "must be horizontal or vertical"),
    Flagged<&ImageBlock::fillAmount, &ImageBlock::fillAmountGiven>("fillAmount", Between(0, 1), "the share of the bar shown"),
    Flagged<&ImageBlock::fromEnd, &ImageBlock::fromEndGiven>("fromEnd"),
};

struct LabelBlock {
    // Borrowed from the NodeContext. It must be set before kLabelStyleRows is read, since
    // ReadNamedStyle dereferences it without a check.
    const UiStyle* named = nullptr;  // where the "style" name is looked up
    TextStyle style;
    std::string id, text;
    // The flags tell an empty string in the file from a key that is not there, which the strings
    // alone cannot.
    bool idGiven = false, textGiven = false;
};
void ReadNamedStyle(JsonReader& r, LabelBlock& b, const Setting<LabelBlock>&) {
    std::string name;
    if (!r.Read("style", name)) return;
    if (std::optional<TextStyle> named = b.named->Text(name)) {
        // Replaces the whole style, so this has to run before any single style key is read; a
        // later run would wipe those keys out.
        b.style = *named;
    } else {
        r.Report("style", "names no text style of style.json");
    }
}
// The named style first: the label's own keys change one thing of it.
constexpr Setting<LabelBlock> kLabelStyleRows[] = {
    Custom<LabelBlock>("style", ReadNamedStyle),
};
constexpr Setting<LabelBlock> kLabelTextRows[] = {
    Flagged<&LabelBlock::id, &LabelBlock::idGiven>("id"),
    Flagged<&LabelBlock::text, &LabelBlock::textGiven>("text"),
};

// The first three fields are overwritten with the new button's own values before the table is
// read, so an absent key leaves the component as it was.
struct ButtonBlock {
    bool interactable = true;
    bool cancel = false;
    float armDelay = 0;
    std::string hides;
    std::string op;
    int32_t arg = 0;
    // Needed because 0 is a valid argument: without the flag, "arg": 0 and no "arg" would look the
    // same.
    bool argGiven = false;
};
constexpr Setting<ButtonBlock> kButtonRows[] = {
    Field<&ButtonBlock::interactable>("interactable"),
    Field<&ButtonBlock::cancel>("cancel"),
    Field<&ButtonBlock::armDelay>("armDelay", Between(0, 60), "seconds the control takes no click after it appears"),
    Field<&ButtonBlock::hides>("hides"),
    Field<&ButtonBlock::op>("op"),
    Flagged<&ButtonBlock::arg, &ButtonBlock::argGiven>("arg"),
};

struct SliderBlock {
    float min = 0, max = 1, value = 0;
    bool valueGiven = false;
    bool whole = false;
    std::string op;
};
constexpr Setting<SliderBlock> kSliderRows[] = {
    Field<&SliderBlock::min>("min"),
    Field<&SliderBlock::max>("max"),
    Field<&SliderBlock::whole>("whole"),
    Flagged<&SliderBlock::value, &SliderBlock::valueGiven>("value"),
    Field<&SliderBlock::op>("op"),
};

// AddGroup fills this by position from the component. Keep the field order in step with that
// initializer: three of the four are bools, so a swap would still compile.
struct GroupBlock {
    float alpha = 1;
    bool interactable = true, blocksRaycasts = true, ignoreParent = false;
};
constexpr Setting<GroupBlock> kGroupRows[] = {
    Field<&GroupBlock::alpha>("alpha", Between(0, 1), "an alpha"),
    Field<&GroupBlock::interactable>("interactable"),
    Field<&GroupBlock::blocksRaycasts>("blocksRaycasts"),
    Field<&GroupBlock::ignoreParent>("ignoreParent"),
};

// Filled by position in AddCanvas, from both the canvas and its scaler, so the field order matters
// here too.
struct CanvasBlock {
    int32_t sortingOrder = 0;
    Vec2 reference{1080, 1920};
    float match = 0;
};
constexpr Setting<CanvasBlock> kCanvasRows[] = {
    Field<&CanvasBlock::sortingOrder>("sortingOrder"),
    Field<&CanvasBlock::reference>("reference", AboveZero(), "the screen the layout is made for",
                                   "must be a width and a height above 0"),
    Field<&CanvasBlock::match>("match", Between(0, 1), "0 follows the reference width, 1 its height"),
};

// AddScroll fills this by position from the new ScrollView, with the content name left empty.
struct ScrollBlock {
    bool vertical = true, horizontal = false;
    float sensitivity = 60;
    std::string content;
};
constexpr Setting<ScrollBlock> kScrollRows[] = {
    Field<&ScrollBlock::vertical>("vertical"),
    Field<&ScrollBlock::horizontal>("horizontal"),
    Field<&ScrollBlock::sensitivity>("sensitivity"),
    Field<&ScrollBlock::content>("content"),
};

// A particle block's base: a style effect by name; the settings of its own go over it.
struct EffectBase {
    const UiStyle* named = nullptr;
    ParticleSettings settings;
};
void ReadBaseEffect(JsonReader& r, EffectBase& b, const Setting<EffectBase>&) {
    std::string base;
    if (!r.Read("effect", base)) return;
    if (std::optional<ParticleSettings> named = b.named->Effect(base)) {
        // A whole replacement, as with label styles: the block's own settings must be read after
        // it.
        b.settings = *named;
    } else {
        r.Report("effect", "names no effect of style.json");
    }
}
constexpr Setting<EffectBase> kParticleBaseRows[] = {
    Custom<EffectBase>("effect", ReadBaseEffect),
};

}  // namespace

void AddImage(JsonReader& node, GameObject& obj, const NodeContext&) {
    std::optional<JsonReader> r = Open(node, "image");
    if (!r) return;
    ImageBlock b;
    ReadSettings(*r, kImageSpriteRows, b);
    // Both tests are needed for the default to hold whichever is added first: the Button component
    // may already be there, or the node may still only carry its key.
    b.raycast = obj.GetComponent<Button>() != nullptr || node.Has("button");
    // rfind with position 0 is a starts-with test. "icon:speed" gives true, a sprite starting with
    // "ui:" gives false, and so does no sprite at all.
    b.preserveAspect = !b.sprite.empty() && b.sprite.rfind("ui:", 0) != 0;
    // Second pass, over the defaults just worked out: a "raycast" or "preserveAspect" in the file
    // wins over them.
    ReadSettings(*r, kImageRows, b);
    auto* image = obj.AddComponent<Image>();
    // With no sprite the setter is skipped and the image is still made, coloured by "color".
    if (!b.sprite.empty()) image->SetSprite(Sprite(b.sprite));
    image->SetColor(b.color);
    image->SetRaycastTarget(b.raycast);
    image->SetPreserveAspect(b.preserveAspect);
    if (!b.fill.empty()) {
        image->SetType(Image::Type::Filled);
        // Two branches are enough, because kFills accepts no words but these two and the empty
        // one, which is ruled out above.
        image->SetFillMethod(b.fill == "horizontal" ? Image::FillMethod::Horizontal : Image::FillMethod::Vertical);
    }
    if (b.fillAmountGiven) image->SetFillAmount(b.fillAmount);
    if (b.fromEndGiven) image->SetFillFromEnd(b.fromEnd);
}

void AddLabel(JsonReader& node, GameObject& obj, const NodeContext& ctx) {
    std::optional<JsonReader> r = Open(node, "label");
    if (!r) return;
    LabelBlock b;
    b.named = &ctx.style;
    ReadSettings(*r, kLabelStyleRows, b);
    // Goes over the named style key by key. With a named style of size 40 and bold on, a label
    // that sets only its size to 60 stays bold.
    ReadTextStyle(*r, b.style);
    ReadSettings(*r, kLabelTextRows, b);
    auto* label = obj.AddComponent<TextLabel>();
    label->SetFontSize(b.style.size);
    label->SetBold(b.style.bold);
    label->SetColor(b.style.color);
    label->SetAlignment(b.style.align);
    label->SetBestFit(b.style.bestFit);
    label->SetMinFontSize(b.style.minSize);
    // Giving both is reported but not fatal: the id is used and the literal dropped.
    if (b.idGiven && b.textGiven) r->Report("text", "goes with no \"id\": a translated label takes its text from the id");
    if (b.idGiven) {
        ApplyTextId(obj, *label, b.id);
    } else {
        // A literal is a number or a placeholder the game overwrites; words need an id.
        label->SetText(b.text);
    }
}

void AddButton(JsonReader& node, GameObject& obj, const NodeContext& ctx) {
    std::optional<JsonReader> r = Open(node, "button");
    if (!r) return;
    auto* button = obj.AddComponent<Button>();
    ButtonBlock b;
    // Seeds the block from the component, so the setters below can run unconditionally without
    // changing what the file leaves out.
    b.interactable = button->interactable();
    b.cancel = button->cancel();
    b.armDelay = button->armDelay();
    ReadSettings(*r, kButtonRows, b);
    button->SetInteractable(b.interactable);
    button->SetCancel(b.cancel);
    button->SetArmDelay(b.armDelay);
    // A popup's own way out: the button hides the enclosing node of that name. Its binding
    // is named after it ("Hide.activateWindowMoney") so the driver can press it too.
    if (!b.hides.empty()) {
        GameObject* target = nullptr;
        // The walk starts at the button's own node and climbs, so the nearest match wins and a
        // button may hide itself. The object must therefore be named and parented before AddButton
        // runs. For a button at activateWindowMoney/frame/close, "hides": "activateWindowMoney" is
        // met on the third step.
        for (Transform* t = obj.transform(); t != nullptr && target == nullptr; t = t->parent()) {
            if (t->gameObject()->name == b.hides) target = t->gameObject();
        }
        // "hides" wins over "op": the operation is never looked up on this path.
        if (!b.op.empty()) r->Report("op", "goes with no \"hides\": the button hides its node and calls nothing");
        if (target == nullptr) {
            r->Report("hides", "names no node this button lies in");
            return;
        }
        // The click holds a Ref rather than the raw pointer and checks it at each press, so a
        // target that no longer resolves is passed over.
        button->Bind("Hide." + b.hides, [ref = Ref<GameObject>(target)] {
            if (GameObject* t = ref.Get()) t->SetActive(false);
        });
        return;
    }
    if (b.op.empty()) return;  // decorative: shows its press and calls nothing
    const UiOperations::Entry* entry = ctx.ops.Find(b.op);
    // An unknown operation is reported, yet the code goes on to bind its name with an empty click.
    if (entry == nullptr) {
        Log::ErrorF(r->path(), ": no operation '", b.op, "'; the button does nothing");
    } else if (entry->takesArg != b.argGiven) {
        Log::ErrorF(r->path(), ": '", b.op, entry->takesArg ? "' needs an \"arg\"" : "' takes no \"arg\"");
    }
    // A copy, empty when there is no entry; the test below then leaves the click empty as well.
    UiOperations::Call call = entry != nullptr ? entry->call : UiOperations::Call();
    std::function<void()> click;
    // Copied out of the block because the click outlives this function, and the block does not.
    const bool hasArg = b.argGiven;
    const int32_t arg = b.arg;
    if (call) click = [call, hasArg, arg] { call(hasArg ? std::optional<int>(arg) : std::nullopt); };
    // The two overloads keep the argument in the binding: buttons that share one operation but
    // differ in "arg" are bound with different values.
    if (hasArg) {
        button->Bind(b.op, arg, click);
    } else {
        button->Bind(b.op, click);
    }
}

void AddSlider(JsonReader& node, GameObject& obj, const NodeContext& ctx) {
    std::optional<JsonReader> r = Open(node, "slider");
    if (!r) return;
    auto* slider = obj.AddComponent<Slider>();
    SliderBlock b;
    // Only this field is seeded from the component. Without "min" and "max" in the file the range
    // is set to 0..1, whatever the slider started with.
    b.whole = slider->wholeNumbers();
    ReadSettings(*r, kSliderRows, b);
    // Range and whole-number rule go in before the value, so the value is set on a slider that
    // already has its final limits.
    slider->SetRange(b.min, b.max);
    slider->SetWholeNumbers(b.whole);
    if (b.valueGiven) slider->SetValueWithoutNotify(b.value);
    if (b.op.empty()) return;
    const UiOperations::Entry* entry = ctx.ops.Find(b.op);
    if (entry == nullptr) {
        Log::ErrorF(r->path(), ": no operation '", b.op, "'; moving the slider does nothing");
        return;
    }
    // The operation reads the slider itself, as the volume controls do.
    UiOperations::Call call = entry->call;
    // Attached last, after the starting value is set, so building the window cannot run the
    // operation through this listener.
    slider->onValueChanged.push_back([call](float) { call(std::nullopt); });
}

void AddGroup(JsonReader& node, GameObject& obj, const NodeContext&) {
    std::optional<JsonReader> r = Open(node, "group");
    if (!r) return;
    auto* group = obj.AddComponent<CanvasGroup>();
    // Starts from the component's current values, in the order of GroupBlock's fields; keys the
    // file leaves out are written back unchanged.
    GroupBlock b{group->alpha(), group->interactable(), group->blocksRaycasts(), group->ignoreParentGroups()};
    ReadSettings(*r, kGroupRows, b);
    group->SetAlpha(b.alpha);
    group->SetInteractable(b.interactable);
    group->SetBlocksRaycasts(b.blocksRaycasts);
    group->SetIgnoreParentGroups(b.ignoreParent);
}

void AddCanvas(JsonReader& node, GameObject& obj, const NodeContext&) {
    std::optional<JsonReader> r = Open(node, "canvas");
    if (!r) return;
    auto* canvas = obj.AddComponent<Canvas>();
    // The scaler always comes with the canvas, as two of the three keys are settings of the
    // scaler.
    auto* scaler = obj.AddComponent<CanvasScaler>();
    CanvasBlock b{canvas->sortingOrder(), scaler->referenceResolution(), scaler->matchWidthOrHeight()};
    ReadSettings(*r, kCanvasRows, b);
    canvas->SetSortingOrder(b.sortingOrder);
    scaler->SetReferenceResolution(b.reference);
    scaler->SetMatchWidthOrHeight(b.match);
}

void AddParticles(JsonReader& node, GameObject& obj, const NodeContext& ctx) {
    // Taken raw instead of through Open, because a plain string is also a valid value here.
    const json* v = node.Take("particles");
    if (v == nullptr) return;
    const std::string where = JoinPath(node.path(), "particles");
    // These defaults are what every failing branch below falls back on.
    ParticleSettings settings;
    // A style effect by name, or settings of its own over a named "effect".
    if (v->is_string()) {
        if (std::optional<ParticleSettings> named = ctx.style.Effect(v->get<std::string>())) {
            settings = *named;
        } else {
            Log::ErrorF(where, ": names no effect of style.json; the effect keeps its defaults");
        }
    } else if (v->is_object()) {
        // Built by hand, since Open was not used; it gets the node's voice and the style so that
        // its reports and names work as in other blocks.
        JsonReader r(v, where, node.voice(), &ctx.style);
        EffectBase base{&ctx.style, settings};
        // The order gives the precedence: defaults, then the named effect, then the block's own
        // settings. Reading the base last would undo the block's keys.
        ReadSettings(r, kParticleBaseRows, base);
        settings = base.settings;
        ReadParticleSettings(r, settings);
    } else {
        Log::ErrorF(where, ": must be an effect name or an object; the effect keeps its defaults");
    }
    // Reached from each branch, so a bad value still yields an effect, with default settings.
    obj.AddComponent<ParticleEffect>()->main = settings;
}

void AddScroll(JsonReader& node, GameObject& obj, const NodeContext&, std::string& contentName) {
    std::optional<JsonReader> r = Open(node, "scroll");
    if (!r) return;
    auto* scroll = obj.AddComponent<ScrollView>();
    ScrollBlock b{scroll->vertical, scroll->horizontal, scroll->scrollSensitivity, {}};
    ReadSettings(*r, kScrollRows, b);
    scroll->vertical = b.vertical;
    scroll->horizontal = b.horizontal;
    scroll->scrollSensitivity = b.sensitivity;
    // Handed back as a name because the child does not exist yet. When the node has no "scroll"
    // the caller's string is left untouched.
    contentName = b.content;
    // The scroll view stays on the node even so; the caller just gets an empty name.
    if (b.content.empty()) r->Report("content", "must name the child that scrolls");
}

}  // namespace mi
