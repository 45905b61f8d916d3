#include "platform/sdl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ScrollView.h"
#include "platform/render/Slider.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"
#include "platform/render/UiLayout.h"
#include "platform/sdl/ArtLibrary.h"

namespace mi::sdl {
namespace {

// Texts not drawn for this many frames give their texture back (a closed window's labels).
constexpr long kTextKeepFrames = 600;
// Zero size means "not clipped", which is why a clip that hides everything needs a separate mark,
// w 0 with h -1.
constexpr SDL_Rect kNoClip{0, 0, 0, 0};

// Rounds to the nearest step after clamping, so 0.5 gives 128 and values above 1 stay at 255
// instead of wrapping.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c, float alpha = 1) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)}; }

// t is not clamped: 0 gives a, 1 gives b, and a value outside that range would overshoot.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Rec. 709 weights applied to the stored channel values. They add up to 1, so white gives 1 and
// the thresholds used for rims and shadows lie between 0 and 1.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The "empty" mark also answers false here, so code that must tell hidden from unclipped asks
// ClipIsEmpty first.
bool HasClip(const SDL_Rect& r) { return r.w > 0 || r.h > 0; }

// An unclipped side puts no limit on the other, so the other is returned as it is. Two real clips
// give their overlap: {0,0,100,100} with {50,50,100,100} becomes {50,50,50,50}.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    if (!HasClip(a)) return b;
    if (!HasClip(b)) return a;
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, -1};  // nothing shows; w 0 h -1 marks "empty"
    return out;
}

bool ClipIsEmpty(const SDL_Rect& r) { return r.h < 0; }

// Pixel edges are kept within a range no screen comes near, so a picture blown up far
// past the screen still has bounds that fit an int.
constexpr double kFarPixels = 1 << 22;

// Clamped before the cast, because converting a double outside the int range is undefined. The
// difference of two edges also still fits.
int PixelEdge(double v) { return static_cast<int>(std::clamp(v, -kFarPixels, kFarPixels)); }

SDL_Rect RoundOut(const SDL_FRect& r) {
    const int x0 = PixelEdge(std::floor(r.x)), y0 = PixelEdge(std::floor(r.y));
    const int x1 = PixelEdge(std::ceil(static_cast<double>(r.x) + r.w)),
              y1 = PixelEdge(std::ceil(static_cast<double>(r.y) + r.h));
    return {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
}

// Scale of an interface object relative to its canvas, from every local scale under it.
Vec2 CanvasLocalScale(const GameObject* obj, const GameObject* canvasObj) {
    Vec2 s{1, 1};
    // The canvas's own scale is left out, and with a null canvas the walk runs up to the root.
    // Signs are dropped, so a mirrored parent does not produce a negative size.
    for (const Transform* t = obj->transform(); t && t->gameObject() != canvasObj; t = t->parent()) {
        s.x *= std::abs(t->localScale().x);
        s.y *= std::abs(t->localScale().y);
    }
    return s;
}

// Where a block of w x h goes inside box for an anchor.
SDL_FRect Align(const SDL_FRect& box, float w, float h, TextAnchor a) {
    // Starts centred on both axes, and each switch then moves one axis to an edge. A block 50 wide
    // in a box 200 wide starts 75 in; one larger than the box sticks out equally on both sides.
    float x = box.x + (box.w - w) / 2, y = box.y + (box.h - h) / 2;
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            x = box.x;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            x = box.x + box.w - w;
            break;
        default:
            break;
    }
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            y = box.y;
            break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            y = box.y + box.h - h;
            break;
        default:
            break;
    }
    return {x, y, w, h};
}

// Text pixel sizes are kept to a few steps so a label that grows and shrinks (a pulse)
// reuses its texture, scaled, instead of rendering every frame.
int QuantizePixelSize(float px) {
    const int p = std::max(1, static_cast<int>(std::lround(px)));
    if (p <= 24) return p;
    // Integer division rounds up to an even size, so 25 becomes 26 and 64 stays 64.
    if (p <= 64) return (p + 1) / 2 * 2;
    // Larger sizes go to the nearest multiple of 4: 69 becomes 68 and 70 becomes 72.
    return (p + 2) / 4 * 4;
}

struct Frame {
    int width = 0, height = 0;
};
// Set by Build before any pass runs, since Push culls against it. Being per thread, it keeps
// drawers on different threads from overwriting each other's size.
thread_local Frame currentFrame;

// Appends unless the command can be seen nowhere.
void Push(DrawList& out, const DrawCmd& cmd) {
    // Written as !(w > 0) rather than w <= 0 so that a NaN size is refused as well.
    if (ClipIsEmpty(cmd.clip) || cmd.color.a == 0 || !(cmd.dst.w > 0) || !(cmd.dst.h > 0)) return;
    // A place or size that is not a number (a transform divided by zero) shows nothing.
    if (!std::isfinite(cmd.dst.x) || !std::isfinite(cmd.dst.y) || !std::isfinite(cmd.dst.w) ||
        !std::isfinite(cmd.dst.h) || !std::isfinite(cmd.angle)) {
        return;
    }
    // A turned rectangle reaches at most half its diagonal from its centre, and half the longer
    // side added beyond each edge always covers that. For 100 x 40 the half diagonal is about 54,
    // while the test allows 100 sideways and 70 up and down.
    const float reach = cmd.angle == 0 ? 0.0f : std::max(cmd.dst.w, cmd.dst.h) * 0.5f;
    if (cmd.dst.x + cmd.dst.w + reach < 0 || cmd.dst.y + cmd.dst.h + reach < 0 ||
        cmd.dst.x - reach > static_cast<float>(currentFrame.width) ||
        cmd.dst.y - reach > static_cast<float>(currentFrame.height)) {
        return;
    }
    if (HasClip(cmd.clip)) {
        SDL_Rect b = RoundOut(cmd.dst);
        // The bounds describe the unturned rectangle, so a turned command is kept even when they
        // miss the clip; some of it may still swing into view.
        if (!SDL_HasIntersection(&b, &cmd.clip) && cmd.angle == 0) return;
    }
    out.push_back(cmd);
}

// The caller owns the returned surface. Null means SDL could not create it, and Background then
// falls back to a flat fill.
SDL_Surface* MakeGradient(int w, int h, Color top, Color bottom) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // A 4x4 ordered dither hides the banding a long, soft gradient shows in 8 bits.
    static const float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // A single row has no span to divide by, so it takes the top colour.
        const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
        // Eased so most of the screen sits in the soft middle of the two colours.
        const Color c = Mix(top, bottom, t * t * (3 - 2 * t) * 0.6f + t * 0.4f);
        // Rows are stepped by pitch, which is in bytes and may be larger than w * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // The offset runs from 0.03 to 0.97 and is added before the value is cut to an
            // integer. A channel at 100.25 becomes 101 in 4 of the 16 cells and 100 in the others,
            // averaging out right, while exactly 100 stays 100 everywhere.
            const float d = (bayer[y & 3][x & 3] + 0.5f) / 16.0f;
            auto ch = [d](float v) {
                return static_cast<uint32_t>(std::clamp(static_cast<int>(v * 255 + d), 0, 255));
            };
            row[x] = 0xff000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
        }
    }
    SDL_UnlockSurface(s);
    // Alpha is 255 in every pixel, so a plain copy gives the same picture as blending.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    return s;
}

}  // namespace

// Smallest upright pixel box around the command, turned about its centre and cut to its clip. A
// zero rectangle here means that nothing is visible, not that there is no clip.
SDL_Rect CmdBounds(const DrawCmd& cmd) {
    SDL_FRect r = cmd.dst;
    if (cmd.angle != 0) {
        const double a = cmd.angle * 3.14159265358979323846 / 180.0;
        const float c = static_cast<float>(std::abs(std::cos(a))),
                    s = static_cast<float>(std::abs(std::sin(a)));
        // Extents of the turned box: 100 x 20 at 90 degrees becomes 20 x 100 around the same
        // centre. The absolute sine and cosine make this hold for every quadrant.
        const float w = r.w * c + r.h * s, h = r.w * s + r.h * c;
        r = {r.x + r.w / 2 - w / 2, r.y + r.h / 2 - h / 2, w, h};
    }
    SDL_Rect b = RoundOut(r);
    if (HasClip(cmd.clip)) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&b, &cmd.clip, &out)) return {0, 0, 0, 0};
        return out;
    }
    return b;
}

// The art library, text renderer and config are kept by reference and must outlive the drawer.
SceneDrawer::SceneDrawer(SDL_Renderer* renderer, ArtLibrary& art, TextRenderer& text, const ArtConfig& config)
    : renderer_(renderer), art_(art), text_(text), config_(config) {}

// Has to run while the renderer still exists, because destroying an SDL renderer frees its
// textures too.
SceneDrawer::~SceneDrawer() {
    for (auto& [key, e] : texts_) {
        TextRenderer::Release(e.texture);
    }
    if (gradient_) SDL_DestroyTexture(gradient_);
    if (gradientSurface_) SDL_FreeSurface(gradientSurface_);
}

void SceneDrawer::Build(Runtime& rt, int width, int height, DrawList& out) {
    // Advanced before anything is drawn, so that Text stamps its entries with this frame and
    // SweepTexts can measure their age against it.
    ++frame_;
    out.clear();
    currentFrame = {width, height};
    Background(rt, width, height, out);
    // Without a main camera the world is left out, but background and interface are still built.
    if (Camera* camera = Camera::main()) World(rt, *camera, out);
    Interface(rt, {static_cast<float>(width), static_cast<float>(height)}, out);
    SweepTexts();
}

void SceneDrawer::Background(Runtime&, int width, int height, DrawList& out) {
    Color base = Color::Rgba(58, 44, 82);
    if (Camera* camera = Camera::main()) base = camera->backgroundColor();
    // Forced to full alpha because the background is sent as opaque; a see-through camera colour
    // has nothing beneath it to show.
    base.a = 1;
    // Without colours of its own the gradient is the camera's colour, brighter at the top
    // and deeper at the bottom, so the hue the scene chose stays.
    auto scaled = [](Color c, float k) {
        // Channels are capped at 1. With factor 1.55 a channel of 0.4 becomes 0.62, while 0.8
        // would reach 1.24 and stops at 1.
        return Color{std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), 1};
    };
    const Color top = config_.backgroundTop.value_or(scaled(base, 1.55f));
    const Color bottom = config_.backgroundBottom.value_or(scaled(base, 0.6f));
    // The picture is rebuilt only when the size or an end colour changes. If the surface could not
    // be made, the next frame tries again.
    if (!gradientSurface_ || gradientW_ != width || gradientH_ != height || !(gradientTop_ == top) ||
        !(gradientBottom_ == bottom)) {
        if (gradient_) SDL_DestroyTexture(gradient_);
        if (gradientSurface_) SDL_FreeSurface(gradientSurface_);
        // Four pixels wide, one dither period: a software target fills each row from it
        // without reading a whole screen of pixels every frame.
        gradientSurface_ = MakeGradient(4, height, top, bottom);
        gradient_ = renderer_ && gradientSurface_ ? SDL_CreateTextureFromSurface(renderer_, gradientSurface_)
                                                  : nullptr;
        if (gradient_) SDL_SetTextureBlendMode(gradient_, SDL_BLENDMODE_NONE);
        // New pixels get a new id, so anything comparing ids sees the change even if the new
        // surface lands at the address of the freed one.
        gradientId_ = NewPixelsId();
        gradientW_ = width;
        gradientH_ = height;
        gradientTop_ = top;
        gradientBottom_ = bottom;
        // Follows the gradient: 55 percent of the way from the bottom colour to black, so a
        // channel of 0.4 becomes 0.18.
        bar_ = ToSdl(Mix(bottom, Color{0, 0, 0, 1}, 0.55f));
    }
    DrawCmd cmd;
    cmd.texture = gradient_;
    cmd.surface = gradientSurface_;
    cmd.pixelsId = gradientId_;
    cmd.dst = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    cmd.opaque = true;
    cmd.repeatX = true;
    if (!gradientSurface_) {
        cmd.fill = true;
        cmd.color = ToSdl(top);
    }
    // Added directly rather than through Push, so the list always begins with the background.
    out.push_back(cmd);
}

void SceneDrawer::World(Runtime& rt, Camera& camera, DrawList& out) {
    if (camera.UnitsPerPixel() <= 0) return;
    std::vector<WorldItem>& items = worldItems_;
    items.clear();
    size_t seq = 0;
    rt.FindObjectsOfType(sprites_);
    for (SpriteRenderer* sr : sprites_) {
        if (!sr->enabled() || sr->sprite().empty() || sr->color().a <= 0) continue;
        items.push_back({sr->sortingOrder(), sr->transform()->position().z, seq++, WorldItem::kSprite, sr});
    }
    rt.FindObjectsOfType(meshes_);
    for (TextMesh* tm : meshes_) {
        if (!tm->enabled() || tm->text().empty() || tm->color().a <= 0) continue;
        items.push_back({tm->sortingOrder(), tm->transform()->position().z, seq++, WorldItem::kText, tm});
    }
    rt.FindObjectsOfType(effects_);
    for (ParticleEffect* fx : effects_) {
        if (!fx->enabled() || fx->particleCount() == 0 || ui::RootCanvas(fx->gameObject())) continue;
        items.push_back({fx->sortingOrder, fx->transform()->position().z, seq++, WorldItem::kParticles, fx});
    }
    // Higher orders on top; within an order, farther from the camera (larger z) first, and
    // in the order found when equal. The sequence number makes it a total order, so the sort
    // needs no buffer of its own (a z that is not a number sorts as 0, and is not drawn).
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        const float az = std::isnan(a.z) ? 0.0f : a.z, bz = std::isnan(b.z) ? 0.0f : b.z;
        if (az != bz) return az > bz;
        return a.seq < b.seq;
    });
    for (const WorldItem& it : items) {
        switch (it.kind) {
            case WorldItem::kSprite:
                WorldSprite(*static_cast<const SpriteRenderer*>(it.c), camera, out);
                break;
            case WorldItem::kText:
                WorldText(*static_cast<const TextMesh*>(it.c), camera, out);
                break;
            case WorldItem::kParticles:
                WorldParticles(*static_cast<const ParticleEffect*>(it.c), camera, out);
                break;
        }
    }
}

void SceneDrawer::WorldSprite(const SpriteRenderer& sr, const Camera& camera, DrawList& out) {
    const Transform* t = sr.transform();
    const Vec3 s = t->lossyScale();
    const float upp = camera.UnitsPerPixel();
    const Vec2 size = sr.sprite().size();
    // World units to pixels: a sprite 2 units wide at scale 1.5 with 0.01 units per pixel is 300
    // pixels wide. Mirroring is taken out here and handled through flipX and the angle.
    const float w = size.x * std::abs(s.x) / upp, h = size.y * std::abs(s.y) / upp;
    const Vec3 at = camera.WorldToScreenPoint(t->position());
    const Art& art = art_.Find(sr.sprite().key);
    DrawCmd cmd;
    cmd.texture = art.texture;
    cmd.surface = art.surface;
    cmd.pixelsId = art.pixelsId;
    cmd.dst = {at.x - w / 2, at.y - h / 2, w, h};
    // The world turns counter-clockwise with y up; the screen clockwise with y down.
    cmd.angle = -t->eulerAngles().z;
    // The flag and a negative x scale each mirror the picture, so both together cancel out.
    cmd.flipX = sr.flipX() != (s.x < 0);
    // A vertical mirror equals a horizontal mirror plus a half turn, so flipX and the angle are
    // enough to express it.
    if (s.y < 0) {
        cmd.angle += 180;
        cmd.flipX = !cmd.flipX;
    }
    cmd.angle = std::fmod(cmd.angle, 360.0);
    // Snapped to exactly zero because Push and CmdBounds compare with 0 to treat the rectangle as
    // unturned, and degree arithmetic rarely lands there precisely.
    if (std::abs(cmd.angle) < 1e-3) cmd.angle = 0;
    cmd.color = ToSdl(sr.color());
    Push(out, cmd);
}

void SceneDrawer::WorldText(const TextMesh& tm, const Camera& camera, DrawList& out) {
    const Transform* t = tm.transform();
    const Vec3 s = t->lossyScale();
    const float exact = tm.LineHeight() * std::abs(s.y) / camera.UnitsPerPixel();
    if (exact < 2) return;
    TextStyle style;
    style.pixelSize =
        std::clamp(QuantizePixelSize(exact), TextRenderer::kMinPixelSize, TextRenderer::kMaxPixelSize);
    // Labels stand over the board art: bold, with a dark rim, they read on any picture.
    style.bold = true;
    style.alignment = tm.anchor();
    style.outline = std::max(1, style.pixelSize / 10);
    const TextTexture& tex = Text(&tm, tm.gameObject()->Id(), tm.version(), tm.text(), style, FitBox{});
    if (!tex.surface) return;
    const float k = exact / static_cast<float>(style.pixelSize);
    const float w = static_cast<float>(tex.width) * k * std::abs(s.x) / std::max(std::abs(s.y), 1e-6f);
    const float h = static_cast<float>(tex.height) * k;
    const Vec3 at = camera.WorldToScreenPoint(t->position());
    // The anchor names the point of the text block that sits on the object's position.
    SDL_FRect box = Align({at.x - w, at.y - h, 2 * w, 2 * h}, w, h, tm.anchor());
    switch (tm.anchor()) {
        case TextAnchor::UpperLeft:
            box.x = at.x;
            box.y = at.y;
            break;
        case TextAnchor::UpperCenter:
            box.y = at.y;
            break;
        case TextAnchor::UpperRight:
            box.x = at.x - w;
            box.y = at.y;
            break;
        case TextAnchor::MiddleLeft:
            box.x = at.x;
            break;
        case TextAnchor::MiddleRight:
            box.x = at.x - w;
            break;
        case TextAnchor::LowerLeft:
            box.x = at.x;
            box.y = at.y - h;
            break;
        case TextAnchor::LowerCenter:
            box.y = at.y - h;
            break;
        case TextAnchor::LowerRight:
            box.x = at.x - w;
            box.y = at.y - h;
            break;
        default:
            break;
    }
    DrawCmd cmd;
    cmd.texture = tex.texture;
    cmd.surface = tex.surface;
    cmd.pixelsId = tex.pixelsId;
    cmd.dst = box;
    cmd.angle = -t->eulerAngles().z;
    if (std::abs(cmd.angle) < 1e-3) cmd.angle = 0;
    const Color c = tm.color();
    if (tex.outline) {
        // The rim is larger by the outline on every side; centred on the fill it lines up.
        DrawCmd rim = cmd;
        rim.texture = tex.outline;
        rim.surface = tex.outlineSurface;
        rim.pixelsId = tex.outlinePixelsId;
        const float ow = static_cast<float>(tex.outlineWidth) * (w / static_cast<float>(tex.width));
        const float oh = static_cast<float>(tex.outlineHeight) * k;
        rim.dst = {box.x + (box.w - ow) / 2, box.y + (box.h - oh) / 2, ow, oh};
        const Color dark = Luminance(c) > 0.4f ? Color::Rgba(34, 20, 58) : Color::Rgba(255, 255, 255);
        rim.color = ToSdl(dark, 0.8f * c.a);
        Push(out, rim);
    }
    cmd.color = ToSdl(c);
    Push(out, cmd);
}

void SceneDrawer::WorldParticles(const ParticleEffect& fx, const Camera& camera, DrawList& out) {
    // One lookup serves the whole effect, and an empty key falls back to the dot picture.
    const Art& art = art_.Find(fx.main.spriteKey.empty() ? std::string("fx:dot") : fx.main.spriteKey);
    const float upp = camera.UnitsPerPixel();
    for (const Particle& p : fx.particles()) {
        const Vec3 at = camera.WorldToScreenPoint(p.position);
        // Particles are square and unturned. Their positions are already in world space, so the
        // effect's own transform is not applied again.
        const float d = p.size / upp;
        DrawCmd cmd;
        cmd.texture = art.texture;
        cmd.surface = art.surface;
        cmd.pixelsId = art.pixelsId;
        cmd.dst = {at.x - d / 2, at.y - d / 2, d, d};
        cmd.color = ToSdl(p.color);
        Push(out, cmd);
    }
}

void SceneDrawer::Interface(Runtime& rt, Vec2 screen, DrawList& out) {
    ui::DrawOrder(rt, drawOrder_);
    // The draw order goes down each tree parents first, so the objects above the one at hand
    // are the path kept here: whatever is not its parent's line is done with.
    clipPath_.clear();
    for (GameObject* obj : drawOrder_) {
        const Transform* parent = obj->transform()->parent();
        const GameObject* above = parent ? parent->gameObject() : nullptr;
        while (!clipPath_.empty() && clipPath_.back().obj != above) clipPath_.pop_back();
        const SDL_Rect clip = clipPath_.empty() ? kNoClip : clipPath_.back().clip;
        const Rect r = ui::ScreenRect(obj, screen);
        const SDL_FRect rect{r.x, r.y, r.width, r.height};
        const ScrollView* scroll = obj->GetComponent<ScrollView>();
        clipPath_.push_back({obj, scroll && scroll->enabled() ? Intersect(clip, RoundOut(rect)) : clip});
        if (ClipIsEmpty(clip)) continue;

        const float alpha = CanvasGroup::EffectiveAlpha(obj);
        if (alpha <= 0.002f) continue;
        const Canvas* canvas = ui::RootCanvas(obj);
        const float k = canvas ? canvas->ScaleFactor(screen) : 1.0f;
        const Vec2 scale = CanvasLocalScale(obj, canvas ? canvas->gameObject() : nullptr);

        if (const Image* image = obj->GetComponent<Image>(); image && image->enabled()) {
            UiImage(*image, rect, alpha, k, scale, clip, out);
        }
        if (const Slider* slider = obj->GetComponent<Slider>(); slider && slider->enabled()) {
            UiSlider(*slider, rect, alpha, clip, out);
        }
        if (const TextLabel* label = obj->GetComponent<TextLabel>(); label && label->enabled()) {
            UiText(*label, rect, alpha, k, scale, clip, out);
        }
        if (const ParticleEffect* fx = obj->GetComponent<ParticleEffect>(); fx && fx->enabled()) {
            UiParticles(*fx, rect, alpha, k, clip, out);
        }
    }
}

void SceneDrawer::Sliced(const std::string& key, const SDL_FRect& dst, float border, SDL_Color color,
                         const SDL_Rect& clip, DrawList& out) {
    const Art& art = art_.Find(key);
    DrawCmd base;
    base.texture = art.texture;
    base.surface = art.surface;
    base.pixelsId = art.pixelsId;
    base.color = color;
    base.clip = clip;
    // Without a border the art is stretched as a single piece, with src left at its default.
    if (art.slice <= 0 || border <= 0) {
        base.dst = dst;
        Push(out, base);
        return;
    }
    // Corners keep their shape: never more than half the rectangle on either side.
    const float b = std::min({border, dst.w / 2, dst.h / 2});
    const int s = static_cast<int>(art.slice);
    // Cut positions in the source: art 64 wide with a slice of 16 is cut at 0, 16, 48 and 64.
    const int sx[4] = {0, s, art.width - s, art.width};
    const int sy[4] = {0, s, art.height - s, art.height};
    // The same cuts on screen. With a width of 200 and b of 10 the columns are 10, 180 and 10
    // wide, so only the middle one stretches with the control.
    const float dx[4] = {dst.x, dst.x + b, dst.x + dst.w - b, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + b, dst.y + dst.h - b, dst.y + dst.h};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            DrawCmd cmd = base;
            cmd.src = {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            cmd.dst = {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // Art exactly twice its slice has no middle, so that source piece is empty and is
            // skipped. Pieces with no size on screen are dropped by Push.
            if (cmd.src.w <= 0 || cmd.src.h <= 0) continue;
            Push(out, cmd);
        }
    }
}

void SceneDrawer::UiImage(const Image& image, const SDL_FRect& rect, float alpha, float canvasScale,
                          Vec2 scale, const SDL_Rect& clipIn, DrawList& out) {
    Color c = image.color();
    // The tint comes from a button on the same object, not from one further up.
    if (const Button* b = image.gameObject()->GetComponent<Button>(); b && b->enabled()) {
        c = Multiply(c, b->CurrentTint());
    }
    const SDL_Color color = ToSdl(c, alpha);
    if (color.a == 0) return;
    SDL_FRect dst = rect;
    const Sprite& sprite = image.sprite();
    if (image.preserveAspect() && !sprite.empty() && sprite.pixelSize.x > 0 && sprite.pixelSize.y > 0) {
        const float aspect = sprite.pixelSize.x / sprite.pixelSize.y;
        // The largest size of this aspect that fits: aspect 2 in a 100 x 100 rectangle gives 100 x
        // 50, centred with 25 free above and below.
        const float w = std::min(rect.w, rect.h * aspect), h = w / aspect;
        dst = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
    }
    SDL_Rect clip = clipIn;
    // A partial fill narrows the clip and leaves dst alone, so the picture is uncovered rather
    // than squeezed. At 0.25, a picture 200 wide shows its first 50 pixels, or its last 50 when
    // filled from the end.
    if (image.type() == Image::Type::Filled) {
        const float f = image.fillAmount();
        if (f <= 0) return;
        SDL_FRect part = dst;
        if (image.fillMethod() == Image::FillMethod::Horizontal) {
            part.w = dst.w * f;
            if (image.fillFromEnd()) part.x = dst.x + dst.w - part.w;
        } else {
            part.h = dst.h * f;
            if (!image.fillFromEnd()) part.y = dst.y + dst.h - part.h;  // vertical fills from the bottom
        }
        if (f < 1) clip = Intersect(clip, RoundOut(part));
        if (ClipIsEmpty(clip)) return;
    }
    // An image without a sprite is a plain rectangle in its colour.
    if (sprite.empty()) {
        DrawCmd cmd;
        cmd.fill = true;
        cmd.dst = dst;
        cmd.color = color;
        cmd.clip = clip;
        Push(out, cmd);
        return;
    }
    const Art& art = art_.Find(sprite.key);
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    // The slice is taken at 100 pixels per unit: 16 with canvas scale 1.5 gives 24 screen pixels,
    // and a sprite at 200 per unit half that. The smaller of the two scales is used for both
    // directions so that corners stay square.
    const float border = art.slice * canvasScale * (100 / ppu) * std::min(scale.x, scale.y);
    Sliced(sprite.key, dst, border, color, clip, out);
}

void SceneDrawer::UiSlider(const Slider& slider, const SDL_FRect& rect, float alpha, const SDL_Rect& clip,
                           DrawList& out) {
    const float a = alpha * (slider.interactable() ? 1.0f : 0.5f);
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const ui::SliderParts parts = ui::SliderLayout({rect.x, rect.y, rect.w, rect.h});
    const float track = parts.thickness, knob = parts.knob;
    const SDL_FRect bar{parts.trackX, rect.y + (rect.h - track) / 2, parts.trackWidth, track};
    Sliced("ui:bar", bar, track / 2, ToSdl(Color::Rgba(40, 24, 70, 90), a), clip, out);
    // Never narrower than the bar is thick, so both end caps keep their full size. With a track 10
    // thick and 200 long, a value of 0.02 would give 4 pixels and is drawn as 10.
    const float fillW = std::max(track, bar.w * t);
    Sliced("ui:bar", {bar.x, bar.y, fillW, track}, track / 2, ToSdl(Color::Rgba(255, 190, 60), a), clip, out);
    const float kx = bar.x + bar.w * t;
    DrawCmd shade;
    const Art& circle = art_.Find("ui:circle");
    shade.texture = circle.texture;
    shade.surface = circle.surface;
    shade.pixelsId = circle.pixelsId;
    shade.clip = clip;
    // The shadow is the knob's own circle, lowered by 6 percent of its size and listed first; the
    // cap is a copy moved back up by the same amount.
    shade.dst = {kx - knob / 2, rect.y + (rect.h - knob) / 2 + knob * 0.06f, knob, knob};
    shade.color = ToSdl(Color::Rgba(40, 24, 70, 70), a);
    Push(out, shade);
    DrawCmd cap = shade;
    cap.dst.y -= knob * 0.06f;
    cap.color = ToSdl(Color{1, 1, 1, 1}, a);
    Push(out, cap);
}

void SceneDrawer::UiText(const TextLabel& label, const SDL_FRect& rect, float alpha, float canvasScale,
                         Vec2 scale, const SDL_Rect& clip, DrawList& out) {
    if (label.text().empty() || scale.x <= 0 || scale.y <= 0) return;
    const Color c = label.color();
    if (c.a * alpha <= 0) return;
    // Rendered at the size the canvas gives, then stretched by any scale on the way down,
    // so a pulsing button keeps one texture. Sizes past what glyphs are rendered at are
    // stretched too.
    const float asked = std::max(1.0f, static_cast<float>(label.fontSize()) * canvasScale);
    TextStyle style;
    style.pixelSize = std::clamp(static_cast<int>(std::lround(std::min(asked, 1e6f))), TextRenderer::kMinPixelSize,
                                 TextRenderer::kMaxPixelSize);
    const float grow = asked / static_cast<float>(style.pixelSize);
    scale = {scale.x * grow, scale.y * grow};
    const float boxW = rect.w / scale.x, boxH = rect.h / scale.y;
    style.bold = label.bold();
    // The box comes back from the scaled rect a hair off its whole pixels (150 as
    // 149.99998); a twentieth of a pixel of slack keeps a pulsing label on one texture.
    auto wholePixels = [](float v) { return std::max(1, static_cast<int>(std::floor(std::min(v, 1e6f) + 0.05f))); };
    style.wrapWidth = wholePixels(boxW);
    style.alignment = label.alignment();
    FitBox fit;
    if (label.bestFit() && canvasScale > 0) {
        // Fitted in canvas units: the lines and the size do not hang on the window's size,
        // where small pixel sizes round their line heights up and shrank texts that fit.
        // boxW is in pixels of the asked size; canvas units are grow / canvasScale of those.
        fit = {wholePixels(boxW * grow / canvasScale), wholePixels(boxH * grow / canvasScale), label.fontSize(),
               label.BestFitFloor(), canvasScale / grow};
    }
    const TextTexture* tex = &Text(&label, label.gameObject()->Id(), label.version(), label.text(), style, fit);
    if (!tex->surface) return;
    const float w = static_cast<float>(tex->width) * scale.x, h = static_cast<float>(tex->height) * scale.y;
    DrawCmd cmd;
    cmd.texture = tex->texture;
    cmd.surface = tex->surface;
    cmd.pixelsId = tex->pixelsId;
    cmd.dst = Align(rect, w, h, label.alignment());
    cmd.clip = clip;
    if (Luminance(c) > 0.55f) {
        DrawCmd shadow = cmd;
        const float off = std::max(1.0f, static_cast<float>(style.pixelSize) * scale.y / 16);
        shadow.dst.y += off;
        shadow.color = {30, 18, 50, Byte(0.35f * c.a * alpha)};
        Push(out, shadow);
    }
    cmd.color = ToSdl(c, alpha);
    Push(out, cmd);
}

void SceneDrawer::UiParticles(const ParticleEffect& fx, const SDL_FRect& rect, float alpha, float canvasScale,
                              const SDL_Rect& clip, DrawList& out) {
    // Particles of an interface effect are in canvas units around the control's centre.
    const Art& art = art_.Find(fx.main.spriteKey.empty() ? std::string("fx:dot") : fx.main.spriteKey);
    // Positions include the effect's own place, so it is subtracted to leave the offset from the
    // centre. Canvas y points up and screen y down, hence the minus: 10 units above at scale 2 is
    // 20 pixels higher.
    const Vec3 origin = fx.transform()->position();
    const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
    for (const Particle& p : fx.particles()) {
        const float d = p.size * canvasScale;
        DrawCmd cmd;
        cmd.texture = art.texture;
        cmd.surface = art.surface;
        cmd.pixelsId = art.pixelsId;
        cmd.dst = {cx + (p.position.x - origin.x) * canvasScale - d / 2,
                   cy - (p.position.y - origin.y) * canvasScale - d / 2, d, d};
        cmd.color = ToSdl(p.color, alpha);  // faded with the groups above it
        cmd.clip = clip;
        Push(out, cmd);
    }
}

const TextTexture& SceneDrawer::Text(const void* component, ObjectId owner, uint64_t version,
                                     const std::string& text, const TextStyle& style, const FitBox& fit) {
    TextEntry& e = texts_[component];
    e.lastFrame = frame_;
    // The version says nothing changed; a colour or alpha change moves it without
    // touching the text, which the comparison catches before any rendering.
    if (e.rendered && e.owner == owner && e.style == style && e.fit == fit &&
        (e.version == version || e.text == text)) {
        e.version = version;
        return e.texture;
    }
    TextRenderer::Release(e.texture);
    e.owner = owner;
    e.version = version;
    e.style = style;
    e.fit = fit;
    e.text = text;
    TextStyle real = style;
    std::string shown = text;
    if (fit.width > 0) {
        TextStyle reference = style;
        reference.pixelSize = fit.size;
        e.fitted = text_.Fit(text, reference, fit.width, fit.height, fit.floor);
        const TextFit& fitted = e.fitted;
        // The lines broken at the reference are drawn as they are; the drawn size is the
        // fitted one scaled to the screen, kept to what asked for at most.
        real.pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(fitted.pixelSize) * fit.scale)),
                                    TextRenderer::kMinPixelSize, style.pixelSize);
        real.wrapWidth = 0;
        shown.clear();
        for (const std::string& line : fitted.lines) {
            if (!shown.empty()) shown += '\n';
            shown += line;
        }
    }
    e.texture = text_.Render(shown, real);
    e.rendered = true;
    ++textRenders_;
    return e.texture;
}

const TextFit* SceneDrawer::FittedText(const TextLabel* label) const {
    auto it = texts_.find(label);
    if (it == texts_.end() || it->second.fit.width == 0) return nullptr;
    return &it->second.fitted;
}

size_t SceneDrawer::textBytes() const {
    size_t n = 0;
    for (const auto& [key, e] : texts_) {
        for (const SDL_Surface* s : {e.texture.surface, e.texture.outlineSurface}) {
            if (s) n += static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
        }
    }
    return n;
}

void SceneDrawer::SweepTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        const bool gone = handles::Resolve(it->second.owner) == nullptr;
        // An entry last used in frame 100 is released in frame 701; one whose owner is gone goes
        // at once.
        if (gone || frame_ - it->second.lastFrame > kTextKeepFrames) {
            TextRenderer::Release(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace mi::sdl
