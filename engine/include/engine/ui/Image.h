#pragma once
// A sprite (or a plain colour without one) stretched over the rectangle. The Filled type shows only
// fillAmount (0..1) of it: horizontally, vertically or radially (a clock hand sweeping 360 degrees
// from the fill origin), used by progress bars and countdown circles.
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Fill origins (SetFillOrigin takes the value of the enum that matches the method).
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
/// Where the radial sweep starts.
enum class OriginRadial { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic, public ILayoutElement {
public:
    Image() = default;

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    ImageType Type() const { return _type; }
    void SetType(ImageType type);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    /// The origin enum's value for the current method (its meaning depends on the method).
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    void SetFillOrigin(OriginHorizontal o) { SetFillOrigin(static_cast<int>(o)); }
    void SetFillOrigin(OriginVertical o) { SetFillOrigin(static_cast<int>(o)); }
    void SetFillOrigin(OriginRadial o) { SetFillOrigin(static_cast<int>(o)); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on);
    /// Sets the size to the sprite's pixel size.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) const override;

    float MinSize(Axis) const override { return 0.0f; }
    float PreferredSize(Axis axis) const override;
    float FlexibleSize(Axis) const override { return -1.0f; }

private:
    engine::Rect DrawRect() const;

    SpritePtr _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

} // namespace engine::ui
