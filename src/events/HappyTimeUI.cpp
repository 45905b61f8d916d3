#include "events/HappyTimeUI.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"

namespace mi {

void HappyTimeUI::OnEnable() { StartCoroutine(AnimIn()); }

void HappyTimeUI::OnDisable() {
    if (RectTransform* back = backImage.Get()) {
        Tweener::Kill(back);
        back->SetAnchoredPosition({0, positionOut});
    }
    for (const Ref<Image>& light : lights) {
        if (Image* l = light.Get()) Tweener::Kill(l);
    }
    EffectsOff();
}

void HappyTimeUI::EffectsOff() {
    for (const Ref<GameObject>& effect : effects) {
        if (GameObject* e = effect.Get()) e->SetActive(false);
    }
}

Routine HappyTimeUI::AnimIn() {
    if (RectTransform* back = backImage.Get()) {
        Tweener::AnchorPosY(back, positionIn, animInDuration).SetEase(Ease::OutBounce);
    }
    for (size_t i = 0; i < effects.size(); ++i) {
        if (i > 0) co_await WaitSeconds{0.5f};
        if (GameObject* e = effects[i].Get()) e->SetActive(true);
    }
    co_await WaitSeconds{0.5f};
    StartCoroutine(AnimLights());
}

void HappyTimeUI::AnimOut() {
    RectTransform* back = backImage.Get();
    EffectsOff();
    if (back == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    const Ref<GameObject> banner(gameObject());
    Tweener::AnchorPosY(back, positionOut, animInDuration).SetEase(Ease::InBack).OnComplete([banner] {
        if (GameObject* b = banner.Get()) b->SetActive(false);
    });
}

void HappyTimeUI::Restart() {
    StopAllCoroutines();
    if (RectTransform* back = backImage.Get()) Tweener::Kill(back);
    StartCoroutine(AnimIn());
}

// Lights at odd places on and those at even places off, or the other way round.
void HappyTimeUI::FadeLights(bool oddOn, float seconds) {
    for (size_t i = 0; i < lights.size(); ++i) {
        const bool odd = i % 2 == 1;
        Image* l = lights[i].Get();
        if (l == nullptr) continue;
        // The newest fade wins; one still running would pull the other way.
        Tweener::Kill(l);
        Tweener::Fade(l, odd == oddOn ? 1.0f : 0.0f, seconds);
    }
}

// A chase round the lights, then the odd and the even ones blinking in turn, a quick blink
// and a slow one alternating, for as long as the banner shows.
Routine HappyTimeUI::AnimLights() {
    for (const Ref<Image>& light : lights) {
        Image* l = light.Get();
        if (l == nullptr) continue;
        Tweener::Fade(l, 1.0f, 0.2f);
        co_await WaitSeconds{0.3f};
        if ((l = light.Get()) != nullptr) Tweener::Fade(l, 0.0f, 0.2f);
    }
    for (int k = 0; gameObject()->activeInHierarchy(); ++k) {
        const bool even = k % 2 == 0;
        FadeLights(even, 0.1f);
        co_await WaitSeconds{even ? 0.1f : 0.3f};
        FadeLights(!even, 0.1f);
    }
}

void HappyTimeUI::SetMoney(const std::string& textMoney) {
    if (TextLabel* t = timer.Get()) t->SetText(textMoney);
}

}  // namespace mi
