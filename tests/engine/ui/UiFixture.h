#pragma once
// Shared setup of the UI tests: a runtime, a 1080x1920 screen, and builders for canvases and widgets.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

class UiFixture : public ::testing::Test {
protected:
    UiFixture() { Screen::SetSize(1080, 1920); }
    ~UiFixture() override { Screen::SetSize(1080, 1920); }

    UiSystem& Ui() { return runtime.GetSystem<UiSystem>(); }

    EventSystem& Events() {
        if (_events == nullptr) _events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
        return *_events;
    }

    /// A screen-overlay canvas with the 1080x1920 scaler and a ray-caster.
    RectTransform& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        RectTransform& rt = RectTransform::Create(name);
        auto& canvas = rt.GetGameObject().AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        rt.GetGameObject().AddComponent<CanvasScaler>();
        rt.GetGameObject().AddComponent<GraphicRaycaster>();
        return rt;
    }

    /// A child centred on `center` (parent-local, from the parent's centre) with a size.
    static RectTransform& Panel(RectTransform& parent, const std::string& name, Vector2 center, Vector2 size) {
        RectTransform& rt = RectTransform::Create(name, &parent);
        rt.SetAnchoredPosition(center);
        rt.SetSizeDelta(size);
        return rt;
    }

    static Image& AddImage(RectTransform& rt, Color color = Color::White()) {
        auto& img = rt.GetGameObject().AddComponent<Image>();
        img.SetColor(color);
        return img;
    }

    static Button& MakeButton(RectTransform& parent, const std::string& name, Vector2 center, Vector2 size = {200, 100}) {
        RectTransform& rt = Panel(parent, name, center, size);
        AddImage(rt);
        return rt.GetGameObject().AddComponent<Button>();
    }

    /// Screen point of a canvas-local point on the default screen (1080x1920, scale 1).
    static Vector2 ScreenOf(Vector2 canvasLocal) { return canvasLocal + Vector2(540, 960); }

    Runtime runtime;

private:
    EventSystem* _events = nullptr;
};

} // namespace uitest
