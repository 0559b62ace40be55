/*
 * Lays out and shows the board that lists a cost. UpdateUI asks LayoutFor for places by the number
 * of entries, fills the labels in order and resizes the background. ToggleOnUI and ToggleOffUI
 * scale the root up or down and share one tween, which each of them stops before doing anything
 * else. Filling and toggling are independent, so the board can be updated while hidden.
 */
#include "world/ResourceTakerUIController.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

// Rows run along z and columns along x, filled one column at a time from -h. With v = 0.75, two
// entries sit at z = 0.375 and -0.375, and three at 0.75, 0 and -0.75. The background heights are
// fixed numbers, 1.75 plus 0.75 for each further row, so they do not follow a changed v.
ResourceTakerUIController::Layout ResourceTakerUIController::LayoutFor(size_t n, float h, float v) {
    using engine::Vector3;
    switch (n) {
    case 0: return {{}, false, 1.75f};
    case 1: return {{Vector3(0, 0, 0)}, false, 1.75f};
    case 2: return {{Vector3(0, 0, v / 2), Vector3(0, 0, -v / 2)}, false, 2.5f};
    case 3: return {{Vector3(0, 0, v), Vector3(0, 0, 0), Vector3(0, 0, -v)}, false, 3.25f};
    case 4:
        return {{Vector3(-h, 0, v / 2), Vector3(-h, 0, -v / 2), Vector3(h, 0, v / 2), Vector3(h, 0, -v / 2)}, true, 2.5f};
    case 5:
        return {{Vector3(-h, 0, v / 2), Vector3(-h, 0, 0), Vector3(-h, 0, -v / 2), Vector3(h, 0, v / 2), Vector3(h, 0, -v / 2)},
                true, 3.25f};
    default:
        // Six places at the most: further entries have no label.
        return {{Vector3(-h, 0, v / 2), Vector3(-h, 0, 0), Vector3(-h, 0, -v / 2), Vector3(h, 0, v / 2), Vector3(h, 0, 0),
                 Vector3(h, 0, -v / 2)},
                true, 3.25f};
    }
}

void ResourceTakerUIController::UpdateUI(const std::vector<ResourceAmountPair>& resources) {
    const Layout layout = LayoutFor(resources.size(), uiHorizontalOffset, uiVerticalOffset);
    for (size_t i = 0; i < resourceAmountUIs.size(); ++i) {
        CostSlot* label = resourceAmountUIs[i].Get();
        if (label == nullptr) continue;
        // A label needs both an entry and a place: with seven entries there are six places, so a
        // seventh label is hidden.
        const bool shown = i < resources.size() && i < layout.positions.size();
        label->SetShown(shown);
        if (!shown) continue;
        label->GetTransform().SetLocalPosition(layout.positions[i]);
        const ResourceAmountPair& entry = resources[i];
        label->SetResource(entry.collectableType);
        label->SetText(std::to_string(entry.amount));
    }
    // Despite its name the flag governs the height as well; when it is off the background keeps
    // its size.
    if (!changeBackgroundWidth) return;
    if (engine::SpriteRenderer* back = background.Get())
        back->SetSize({layout.twoColumns ? 4.0f : 3.5f, layout.backgroundHeight});
}

void ResourceTakerUIController::ToggleOnUI(bool animate) {
    engine::GameObject* root = uiRoot.Get();
    if (root == nullptr) return;
    // A hide still running would otherwise deactivate the root when it finished, after the board
    // had been shown again.
    _scaleTween.Kill();
    root->SetActive(true);
    engine::Transform& transform = root->GetTransform();
    if (!animate) {
        transform.SetLocalScale(engine::Vector3::One());
        return;
    }
    // The pop-in starts from zero even if the board was already partly or fully visible.
    transform.SetLocalScale(engine::Vector3::Zero());
    _scaleTween = engine::Tweens::Scale(transform, 1.0f, 0.5f);
}

void ResourceTakerUIController::ToggleOffUI(bool animate) {
    engine::GameObject* root = uiRoot.Get();
    if (root == nullptr) return;
    _scaleTween.Kill();
    if (!animate) {
        root->SetActive(false);
        return;
    }
    engine::Handle<engine::GameObject> handle(root);
    // The root is switched off only after shrinking, since an inactive object would not be seen to
    // shrink. The handle covers a root destroyed in the meantime.
    _scaleTween = engine::Tweens::Scale(root->GetTransform(), 0.0f, 0.5f).OnComplete([handle] {
        if (engine::GameObject* r = handle.Get()) r->SetActive(false);
    });
}

void ResourceTakerUIController::OnDestroy() { _scaleTween.Kill(); }
