#include "platform/sdl/DrawExecutor.h"

namespace mi::sdl {

void DrawExecutor::Run(const DrawList& list) {
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const DrawCmd& cmd : list) {
        if (cmd.clip.x != clip.x || cmd.clip.y != clip.y || cmd.clip.w != clip.w || cmd.clip.h != clip.h) {
            clip = cmd.clip;
            SDL_RenderSetClipRect(renderer_, clip.w > 0 ? &clip : nullptr);
        }
        if (cmd.fill) {
            SDL_SetRenderDrawBlendMode(renderer_, cmd.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
            SDL_RenderFillRectF(renderer_, &cmd.dst);
            continue;
        }
        if (!cmd.texture) continue;
        SDL_SetTextureColorMod(cmd.texture, cmd.color.r, cmd.color.g, cmd.color.b);
        SDL_SetTextureAlphaMod(cmd.texture, cmd.color.a);
        const SDL_Rect* src = cmd.src.w > 0 ? &cmd.src : nullptr;
        if (cmd.angle == 0 && !cmd.flipX) {
            SDL_RenderCopyF(renderer_, cmd.texture, src, &cmd.dst);
        } else {
            SDL_RenderCopyExF(renderer_, cmd.texture, src, &cmd.dst, cmd.angle, nullptr,
                              cmd.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace mi::sdl
