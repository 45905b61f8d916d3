#pragma once
// The controls of the bottom bar the first game's tutorial brings in one by one, and the two
// windows of the bar whose steps wait for a press inside them. The window manager (ui/)
// implements it; the tutorial holds it as an interface, since the windows lie above it.

namespace mi {

class TutorialWindows {
public:
    enum class BarWindow { Shop, Boosters };
    enum class BarButton { Upgrade, Boosters };

    virtual void DeactivateActivateTapButton(bool isActive) = 0;
    virtual void DeactivateActivateUpgradeButton(bool isActive) = 0;
    virtual void DeactivateActivateBonusButton(bool isActive) = 0;
    // The bottom bar faded and deaf to taps while the tutorial runs; undimmed, the buttons
    // that stood out of it go back in.
    virtual void SetBottomPanelDimmed(bool dimmed) = 0;
    // A button the tutorial has shown stands out of the dimmed bar.
    virtual void StandOutOfBottomPanel(BarButton button, bool standOut) = 0;
    // The shop goes away without the rest of its closing (the time scale, the busy flag).
    virtual void HideBonusWindow() = 0;
    // The window is open by itself, whatever its parents (a fight hides the whole canvas and
    // gives it back as it was).
    virtual bool IsBarWindowOpen(BarWindow window) const = 0;
    // The window is on screen, its parents included.
    virtual bool IsBarWindowShown(BarWindow window) const = 0;

protected:
    ~TutorialWindows() = default;
};

}  // namespace mi
