/*
 * Builds the demo advertisements out of ordinary interface objects and runs them. OpenDemoAdView
 * puts a DemoAdView on the root of a new canvas and gives it references to its labels and progress
 * bar; from then on Update counts down and Refresh rewrites what is shown. The countdown and the
 * close button both finish through End, which passes the result on at most once. OpenDemoBanner
 * builds a strip whose DemoBannerText keeps its words current, and PlaceDemoBanner moves that
 * strip between the screen's edges. View and banner take their words from one source shared by the
 * whole process.
 */
#include "platform/ads/DemoAdStage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/UiPointer.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"

namespace mi {
namespace {

// The stand-ins are laid out on the game's own 1080 x 1920 portrait screen.
constexpr Vec2 kReference{1080, 1920};
const Color kWhite{1, 1, 1, 1};
const Color kGold = Color::Rgba(255, 214, 64);

GameObject* Root(Runtime& rt, const char* name, int sortingOrder) {
    GameObject* root = rt.CreateObject(name);
    root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    root->AddComponent<CanvasScaler>()->SetReferenceResolution(kReference);
    // A scene without an interface pointer (a bare test scene) still takes clicks.
    if (rt.FindObjectOfType<UiPointer>() == nullptr) root->AddComponent<UiPointer>();
    return root;
}

// Both anchors are the same point of the parent, so the size delta is the object's own size and
// the position is an offset from that point; a negative y under a top anchor goes down into the
// parent.
GameObject* Child(Runtime& rt, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* obj = rt.CreateObject(name, parent->transform());
    auto* r = obj->AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return obj;
}

// Pictures let touches through unless asked otherwise, so decoration such as the cross on the
// close button does not take the click meant for the control under it.
Image* Picture(GameObject* obj, const std::string& key, Color color, bool takesTouches = false) {
    auto* image = obj->AddComponent<Image>();
    if (!key.empty()) image->SetSprite(Sprite(key));
    image->SetColor(color);
    image->SetRaycastTarget(takesTouches);
    return image;
}

TextLabel* Text(GameObject* obj, const std::string& text, int size, Color color, bool bold = true) {
    auto* label = obj->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetBestFit(true);
    return label;
}

// Held inside the function so that it exists from the first call on, whichever code asks first.
std::function<DemoAdTexts()>& TextSource() {
    static std::function<DemoAdTexts()> source;
    return source;
}

// Rounds up, so 5.2 seconds left reads 6 and 0.3 reads 1: a 0 is never shown while time remains.
// Only the first {0} is replaced, and a text without one is shown as it is.
std::string CountdownText(const DemoAdTexts& texts, float remaining) {
    if (remaining <= 0) return texts.rewarded;
    std::string text = texts.countdown;
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining)));
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, seconds);
    return text;
}

std::string BannerText(const DemoAdTexts& texts) { return texts.tag + "  ·  " + texts.banner; }

void Write(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get()) l->SetText(text);
}

}  // namespace

void SetDemoAdTexts(std::function<DemoAdTexts()> source) { TextSource() = std::move(source); }

DemoAdTexts CurrentDemoAdTexts() {
    const std::function<DemoAdTexts()>& source = TextSource();
    return source ? source() : DemoAdTexts{};
}

void DemoBannerText::Update() { Write(text, BannerText(CurrentDemoAdTexts())); }

void DemoAdView::Update() {
    if (ended_) return;
    // Unscaled: a frozen game (a tutorial step, a paused window) does not stop the video.
    remaining -= Time::unscaledDeltaTime;
    // Refreshed before the end is checked, because End gives up the object and runs the caller's
    // callback; nothing here may use the view after that.
    Refresh();
    if (remaining <= 0) End(ShowResult::Finished);
}

// Finished is possible here when the time is already up but no Update has ended the view yet, as
// with a view opened for zero seconds.
void DemoAdView::Close() { End(remaining <= 0 ? ShowResult::Finished : ShowResult::Skipped); }

// End sets ended_ before it destroys the object, so the log line appears only when something else
// took the view down.
void DemoAdView::OnDestroy() {
    if (!ended_) Log::Info("ads: the demo view ended with its scene; no result reported");
    ended_ = true;
}

void DemoAdView::Refresh() {
    const DemoAdTexts texts = CurrentDemoAdTexts();
    Write(countdownText, CountdownText(texts, remaining));
    Write(tagText, texts.tag);
    Write(titleText, texts.title);
    Write(bodyText, texts.body);
    // With 1.5 of 6 seconds left the bar is at 0.75. The clamp keeps the last frame's overshoot
    // from passing 1, and a view of no length shows a full bar instead of dividing by zero.
    if (Image* bar = progress.Get()) bar->SetFillAmount(length > 0 ? 1 - std::max(0.0f, remaining) / length : 1);
}

void DemoAdView::End(ShowResult result) {
    if (ended_) return;
    // Set before anything else, so a second call made while the object is destroyed or the result
    // is reported returns at once.
    ended_ = true;
    // Moved into a local so that the callback outlives the view, which is given up before the
    // report.
    std::function<void(ShowResult)> report = std::move(done);
    done = nullptr;
    gameObject()->runtime()->Destroy(gameObject());
    if (report) report(result);
}

DemoAdView* OpenDemoAdView(Runtime& rt, float seconds, std::function<void(ShowResult)> done) {
    Runtime::ConstructionScope scope(rt);
    GameObject* root = Root(rt, "demoAdView", kDemoAdSortingOrder);
    auto* view = root->AddComponent<DemoAdView>();
    view->done = std::move(done);
    view->length = view->remaining = seconds;

    // The backdrop takes every touch: nothing under a full-screen advertisement is reachable.
    GameObject* backdrop = rt.CreateObject("backdrop", root->transform());
    backdrop->AddComponent<RectTransform>()->Stretch();
    Picture(backdrop, "", Color{0.04f, 0.02f, 0.09f, 0.97f}, true);

    const DemoAdTexts texts = CurrentDemoAdTexts();
    // 880 of the 1080 reference units leaves 100 free on each side.
    GameObject* card = Child(rt, "card", root, {0.5f, 0.5f}, {0, 40}, {880, 1180});
    Picture(card, "ui:panel", Color::Rgba(92, 62, 178));
    // Wide enough for the tag of every language (РЕКЛАМА, WERBUNG) with room at its ends.
    GameObject* tag = Child(rt, "tag", card, {0, 1}, {190, -70}, {300, 68});
    Picture(tag, "ui:pill", kGold);
    view->tagText = Text(tag, texts.tag, 40, Color::Rgba(60, 30, 10));
    Picture(Child(rt, "icon", card, {0.5f, 1}, {0, -360}, {380, 380}), "icon:ad", kWhite)->SetPreserveAspect(true);
    view->titleText = Text(Child(rt, "title", card, {0.5f, 0.5f}, {0, -70}, {780, 90}), texts.title, 64, kWhite);
    view->bodyText = Text(Child(rt, "body", card, {0.5f, 0.5f}, {0, -235}, {760, 210}), texts.body, 36,
                          Color{1, 1, 1, 0.85f}, false);

    GameObject* track = Child(rt, "progressTrack", card, {0.5f, 0}, {0, 230}, {720, 40});
    Picture(track, "ui:bar_frame", Color{0.06f, 0.03f, 0.13f, 0.6f});
    GameObject* fill = rt.CreateObject("progress", track->transform());
    auto* fillRect = fill->AddComponent<RectTransform>();
    fillRect->Stretch();
    // Relative to the stretched size, so it must follow Stretch: the bar becomes 708 by 28 inside
    // the 720 by 40 track.
    fillRect->SetSizeDelta({-12, -12});
    Image* bar = Picture(fill, "ui:bar_fill", kGold);
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0);
    view->progress = bar;
    view->countdownText = Text(Child(rt, "countdown", card, {0.5f, 0}, {0, 130}, {720, 80}), CountdownText(texts, seconds),
                               52, kGold);

    GameObject* close = Child(rt, "close", root, {1, 1}, {-90, -150}, {120, 120});
    Picture(close, "ui:button", Color::Rgba(90, 90, 110), true);
    // The button keeps a handle, not the raw pointer, so a click that comes after the view is gone
    // does nothing.
    Ref<DemoAdView> self(view);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->Bind("AdService.CloseAd", [self] {
        if (DemoAdView* v = self.Get()) v->Close();
    });
    // The back key leaves an advertisement early, as a phone's back button does.
    closeButton->SetCancel(true);
    GameObject* cross = rt.CreateObject("icon", close->transform());
    auto* crossRect = cross->AddComponent<RectTransform>();
    crossRect->Stretch();
    crossRect->SetSizeDelta({-44, -44});
    Picture(cross, "icon:close", kWhite)->SetPreserveAspect(true);
    return view;
}

GameObject* OpenDemoBanner(Runtime& rt, BannerPosition position) {
    Runtime::ConstructionScope scope(rt);
    GameObject* root = Root(rt, "demoBanner", kDemoBannerSortingOrder);
    // Slim and above the money pill, in the strip the main scene keeps free for a banner.
    GameObject* strip = Child(rt, "strip", root, {0.5f, 1}, {0, -42}, {1000, 64});
    Picture(strip, "ui:pill", Color{0.96f, 0.95f, 1.0f, 0.92f}, true);
    auto* words = strip->AddComponent<DemoBannerText>();
    words->text = Text(Child(rt, "text", strip, {0.5f, 0.5f}, {0, 0}, {950, 50}), BannerText(CurrentDemoAdTexts()), 30,
                       Color::Rgba(70, 40, 140));
    PlaceDemoBanner(root, position);
    return root;
}

// Expects the root made by OpenDemoBanner and takes its first child as the strip, so the strip
// must stay first; a root without one is left alone. Anchor and offset change together: 42 units
// down from the top edge, or 42 up from the bottom.
void PlaceDemoBanner(GameObject* banner, BannerPosition position) {
    Transform* strip = banner->transform()->childCount() > 0 ? banner->transform()->GetChild(0) : nullptr;
    auto* rect = strip ? strip->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) return;
    const bool top = position == BannerPosition::TopCenter;
    rect->SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
    rect->SetAnchoredPosition({0, top ? -42.0f : 42.0f});
}

}  // namespace mi
