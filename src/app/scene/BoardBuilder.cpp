/*
 * Lays the board out as a grid of tile objects under one "Board" parent. Each tile gets its place,
 * scale and background picture, then its transform and renderer go into the returned list, whose
 * order is the tile index.
 */
#include <string>

#include "app/scene/MainSceneParts.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Sprite.h"

namespace mi {

std::vector<ElementProperty> BuildBoard(Runtime& rt, const BoardConfig& config) {
    GameObject* board = rt.CreateObject("Board");
    std::vector<ElementProperty> positions;
    positions.reserve(static_cast<size_t>(config.PositionCount()));
    for (int32_t i = 0; i < config.PositionCount(); ++i) {
        // Indices run left to right, then down: with 5 columns, index 7 is row 1, column 2. The
        // column count must not be 0.
        const int32_t row = i / config.columns;
        const int32_t column = i % config.columns;
        GameObject* tile = rt.CreateObject("Position" + std::to_string(i), board->transform());
        tile->transform()->SetLocalPosition(
            {config.firstPosition.x + static_cast<float>(column) * config.cellSize,
             config.firstPosition.y - static_cast<float>(row) * config.cellSize, 0});
        tile->transform()->SetLocalScale({config.tileScale, config.tileScale, 1});
        auto* background = tile->AddComponent<SpriteRenderer>();
        background->SetSprite(Sprite(config.usualPosSprite, {220, 220}));
        background->SetSortingOrder(0);

        ElementProperty p;
        p.transformObj = tile->transform();
        p.spriteRenderer = background;
        positions.push_back(p);
    }
    return positions;
}

}  // namespace mi
