#pragma once
// Turns the scene into a draw list: the background, then the world as the main camera
// sees it (sprites, text meshes and particles by sorting order), then every interface
// canvas over it. Reads components only. Text textures are kept per component and
// re-rendered only when the component's version moved and what it shows really changed.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/sdl/ArtConfig.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/TextRenderer.h"

namespace mi {
class Camera;
class Component;
class GameObject;
class Image;
class ParticleEffect;
class Runtime;
class Slider;
class SpriteRenderer;
class TextLabel;
class TextMesh;
}  // namespace mi

namespace mi::sdl {

class ArtLibrary;

class SceneDrawer {
public:
    // Without a renderer only surfaces are made (a software target).
    SceneDrawer(SDL_Renderer* renderer, ArtLibrary& art, TextRenderer& text, const ArtConfig& config);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // The frame for a content area of width x height pixels.
    void Build(Runtime& rt, int width, int height, DrawList& out);
    // Colour of the bars beside a letterboxed picture.
    SDL_Color barColor() const { return bar_; }

    // Texts rendered since start, and the textures held now (tests, benchmarks).
    long textRenders() const { return textRenders_; }
    // How the latest drawing of a best-fit label fitted it: its size at the reference canvas
    // and its lines; nullptr for a label not drawn or not fitted.
    const TextFit* FittedText(const TextLabel* label) const;
    size_t textTextures() const { return texts_.size(); }
    // The bytes of their pixels (benchmarks).
    size_t textBytes() const;

private:
public:
    // A best-fit label's box and sizes in canvas units, where its lines are broken, so a
    // window of any size shows the same lines (only scaled); `scale` is canvas units to pixels.
    struct FitBox {
        int width = 0, height = 0;
        int size = 0, floor = 0;
        float scale = 1;
        friend bool operator==(const FitBox& a, const FitBox& b) = default;
    };

private:
    struct TextEntry {
        ObjectId owner;
        uint64_t version = 0;
        TextStyle style;
        FitBox fit;  // width 0: the size as given, wrapped at the style's width
        TextFit fitted;
        std::string text;
        TextTexture texture;  // no pixels for text that shows nothing (only spaces)
        bool rendered = false;
        long lastFrame = 0;
    };

    // A world object in the order it is drawn.
    struct WorldItem {
        enum Kind { kSprite, kText, kParticles };
        int order;
        float z;
        size_t seq;
        Kind kind;
        const Component* c;
    };
    // Where an interface object's children are cut off (a scroll view's viewport).
    struct ClipOf {
        const GameObject* obj;
        SDL_Rect clip;
    };

    void Background(Runtime& rt, int width, int height, DrawList& out);
    void World(Runtime& rt, Camera& camera, DrawList& out);
    void Interface(Runtime& rt, Vec2 screen, DrawList& out);

    void WorldSprite(const SpriteRenderer& sr, const Camera& camera, DrawList& out);
    void WorldText(const TextMesh& tm, const Camera& camera, DrawList& out);
    void WorldParticles(const ParticleEffect& fx, const Camera& camera, DrawList& out);
    void UiImage(const Image& image, const SDL_FRect& rect, float alpha, float canvasScale, Vec2 objectScale,
                 const SDL_Rect& clip, DrawList& out);
    void UiSlider(const Slider& slider, const SDL_FRect& rect, float alpha, const SDL_Rect& clip,
                  DrawList& out);
    void UiText(const TextLabel& label, const SDL_FRect& rect, float alpha, float canvasScale,
                Vec2 objectScale, const SDL_Rect& clip, DrawList& out);
    void UiParticles(const ParticleEffect& fx, const SDL_FRect& rect, float alpha, float canvasScale,
                     const SDL_Rect& clip, DrawList& out);

    // The art drawn into dst, nine-sliced when the art has a border (border given in pixels).
    void Sliced(const std::string& key, const SDL_FRect& dst, float border, SDL_Color color,
                const SDL_Rect& clip, DrawList& out);
    const TextTexture& Text(const void* component, ObjectId owner, uint64_t version, const std::string& text,
                            const TextStyle& style, const FitBox& fit);
    // Drops the texts of components that are gone or have not been drawn for a while.
    void SweepTexts();

    SDL_Renderer* renderer_;
    ArtLibrary& art_;
    TextRenderer& text_;
    const ArtConfig& config_;
    std::unordered_map<const void*, TextEntry> texts_;
    // Lists of every frame, kept so that drawing a frame calls the heap no more once they
    // have grown to the scene's size.
    std::vector<SpriteRenderer*> sprites_;
    std::vector<TextMesh*> meshes_;
    std::vector<ParticleEffect*> effects_;
    std::vector<WorldItem> worldItems_;
    std::vector<GameObject*> drawOrder_;
    std::vector<ClipOf> clipPath_;
    long frame_ = 0;
    long textRenders_ = 0;

    SDL_Surface* gradientSurface_ = nullptr;
    SDL_Texture* gradient_ = nullptr;  // the same on a renderer
    uint64_t gradientId_ = 0;
    int gradientW_ = 0, gradientH_ = 0;
    Color gradientTop_, gradientBottom_;
    SDL_Color bar_{20, 16, 30, 255};
};

}  // namespace mi::sdl
