/*
 * Builds the world's payable objects from the areas' content and connects each cost to its prop
 * and to the save. Build walks the spawned areas, and BuildPayable creates the cost, the built
 * look and the pay pad with its board, then attaches a building, a recruitment spot or a plain
 * prop that subscribes to the cost's events. Build then adds a save adapter in the data set the
 * content names, or starts the cost itself when there is no save manager. The subscriptions must
 * exist before a cost starts, because its saved state is reported through them.
 */
#include "world/UnlockablesScene.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/FoundationTypeNames.h"
#include "foundation/GameReport.h"
#include "foundation/PersistentDataBehaviourRoot.h"
#include "foundation/PersistentDataManager.h"
#include "foundation/PlayerLevelManager.h"
#include "foundation/menus/MenuLayout.h"
#include "world/Building.h"
#include "world/CharacterRecruitmentSpot.h"
#include "heroes/HeroTypeNames.h"
#include "world/CostSlot.h"
#include "world/EnvironmentArea.h"
#include "world/EnvironmentManager.h"
#include "world/PayableSpot.h"
#include "world/UnlockByResourceSaveLink.h"
#include "world/UnlockScreen.h"
#include "world/WorldCanvasMenu.h"
#include "world/UnlockableProp.h"

namespace {

engine::GameObject& Box(const std::string& name, engine::Transform& parent, engine::Vector3 localPosition,
                        engine::Vector3 size, engine::Color color) {
    engine::GameObject& box = engine::Primitives::Create(engine::PrimitiveType::Box, name, color, &parent);
    box.GetTransform().SetLocalPosition(localPosition);
    box.GetTransform().SetLocalScale(size);
    return box;
}

// A billboarded world-space canvas of `size` units at 1 cm per unit, `height` metres above `parent`.
engine::ui::RectTransform& WorldCanvas(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                                       float height) {
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create(name);
    // Parented before the position and scale are set below, so both are local to the parent.
    rect.GetTransform().SetParent(&parent, false);
    auto& canvas = rect.GetGameObject().AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    canvas.SetBillboard(true);
    rect.GetGameObject().AddComponent<engine::ui::GraphicRaycaster>();
    rect.SetSizeDelta(size);
    rect.GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    rect.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    return rect;
}

// The pay board: the name, one slot per resource and the pay button. It stands over the spot being bought
// (`ahead` metres beyond the pad), so the models paid from the pad fly below it into the spot.
void BuildBoard(const AreaPayable& payable, engine::Transform& pad, float ahead, PayableSpot& spot, UnlockByResource& cost) {
    int slots = payable.SlotCount();
    // Each slot takes 150 units and the margin 40, with a minimum of 380: two slots need 340 and
    // get 380, three get 490. At the canvas scale of 0.01 that is 4.9 m.
    float width = std::max(380.0f, 150.0f * static_cast<float>(slots) + 40.0f);
    engine::ui::RectTransform& board = WorldCanvas("Board", pad, {width, 250.0f}, 3.4f);
    // Replaces the position WorldCanvas has set: the height stays 3.4 and the offset towards the
    // building is added.
    board.GetTransform().SetLocalPosition({0.0f, 3.4f, ahead});
    MenuLayout::Fill(board, MenuLayout::PanelColor(), false);
    MenuLayout::Label(board, "Name", payable.propName, {0.0f, 85.0f}, {width - 20.0f, 60.0f}, 44.0f);
    for (int i = 0; i < slots; ++i) {
        // Centres the row on the board: two slots sit at -75 and 75, three at -150, 0 and 150.
        float x = (static_cast<float>(i) - static_cast<float>(slots - 1) * 0.5f) * 150.0f;
        engine::ui::RectTransform& slotRect = MenuLayout::Box(board, "Slot " + std::to_string(i), {x, 5.0f}, {140.0f, 80.0f});
        auto& slot = slotRect.GetGameObject().AddComponent<CostSlot>();
        engine::ui::RectTransform& iconRect = MenuLayout::Box(slotRect, "Icon", {-42.0f, 0.0f}, {56.0f, 56.0f});
        auto& icon = iconRect.GetGameObject().AddComponent<engine::ui::Image>();
        icon.SetRaycastTarget(false);
        slot.icon.Reset(&icon);
        slot.text.Reset(&MenuLayout::Label(slotRect, "Amount", "", {26.0f, 0.0f}, {90.0f, 70.0f}, 40.0f,
                                           engine::Color::White(), engine::ui::TextAnchor::MiddleLeft));
        // The bar exists only in progress mode, where UnlockByResource fills it with the paid
        // share. In the other mode slot.fill stays unset.
        if (payable.showProgress) {
            engine::ui::RectTransform& barRect = MenuLayout::Box(slotRect, "Fill", {0.0f, -38.0f}, {130.0f, 10.0f});
            auto& bar = MenuLayout::Fill(barRect, MenuLayout::ConfirmColor(), false);
            bar.SetType(engine::ui::ImageType::Filled);
            bar.SetFillMethod(engine::ui::FillMethod::Horizontal);
            slot.fill.Reset(&bar);
        }
        // The order matters, as UnlockByResource matches slots to cost entries by index.
        cost.resourceUIs.emplace_back(&slot);
    }
    auto& button = MenuLayout::MakeButton(board, "Pay", "PAY", {0.0f, -80.0f}, {180.0f, 64.0f}, MenuLayout::ConfirmColor());
    cost.button.Reset(&button);
    spot.board.Reset(&board.GetGameObject());
    auto& fade = board.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    board.GetGameObject().AddComponent<WorldCanvasMenu>().canvasGroup.Reset(&fade);
    // Starts hidden. The cost redraws its slots when the spot's toggle reports the board as shown.
    board.GetGameObject().SetActive(false);
}

// Whatever content names the set by, its adapters go into one data set per key, after the other sets.
PersistentDataBehaviourRoot* SaveSet(const std::string& key, PersistentDataManager& data,
                                     std::map<std::string, PersistentDataBehaviourRoot*>& sets,
                                     UnlockablesScene::Objects& objects) {
    // Answers a repeated key without going through the manager's list again.
    if (auto it = sets.find(key); it != sets.end()) return it->second;
    // A set that is already registered under this key is joined, so that one key does not end up
    // with two roots. It is not added to objects.saveSets, which lists the sets created here.
    for (const auto& handle : data.persistentDataControllers)
        if (PersistentDataBehaviourRoot* root = handle.Get(); root != nullptr && root->dataSetUniqueKey == key) {
            sets[key] = root;
            return root;
        }
    // A new set sits under the manager's object and goes to the end of its list. It is also
    // entered in the map, so the next payable with the same key shares it.
    engine::GameObject& object = engine::GameObject::Create(key, &data.GetGameObject().GetTransform());
    auto& root = object.AddComponent<PersistentDataBehaviourRoot>();
    root.dataSetUniqueKey = key;
    data.persistentDataControllers.emplace_back(&root);
    sets[key] = &root;
    objects.saveSets.emplace_back(&root);
    return &root;
}

} // namespace

// Returns with the cost not yet started: the caller must initialize it, directly or through a save
// adapter, once the handlers attached here are in place. A null screen only means that a plain
// prop is not presented when it is bought.
UnlockableProp& UnlockablesScene::BuildPayable(const AreaPayable& payable, engine::Vector3 worldPosition,
                                               engine::Transform* parent, UnlockScreen* screen,
                                               PlayerLevelManager* level) {
    engine::GameObject& root = engine::GameObject::Create(payable.name, parent);
    root.GetTransform().SetPositionAndRotation(worldPosition, engine::Quaternion::Euler(0.0f, payable.rotationY, 0.0f));
    engine::Transform& transform = root.GetTransform();
    auto& cost = root.AddComponent<UnlockByResource>();
    cost.neededResources = payable.cost;
    cost.takeFrequencyTicker = Ticker(payable.takeInterval);
    cost.showProgress = payable.showProgress;

    // The built look: the building's body with a darker roof.
    engine::GameObject& built = engine::GameObject::Create("Built", &transform);
    // Positions are box centres, so half the height rests the body on the ground: a height of 3
    // puts it at 1.5. The roof is 0.4 thick, so its centre lies 0.2 above the top, here at 3.2,
    // and it is a tenth wider than the body.
    Box("Body", built.GetTransform(), {0.0f, payable.size.y * 0.5f, 0.0f}, payable.size, payable.color);
    Box("Roof", built.GetTransform(), {0.0f, payable.size.y + 0.2f, 0.0f},
        {payable.size.x * 1.1f, 0.4f, payable.size.z * 1.1f}, engine::Color(payable.color.r * 0.7f, payable.color.g * 0.7f, payable.color.b * 0.7f, 1.0f));
    // Hidden until paid. A building receives it in a list to activate and a plain prop shows it
    // from its own handler.
    built.SetActive(false);

    // Paid models fly into where the building rises, low enough to be seen under its board.
    engine::GameObject& takePoint = engine::GameObject::Create("TakePoint", &transform);
    // Half the body's height but at most 0.8: a height of 1 gives 0.5, a height of 3 gives 0.8.
    takePoint.GetTransform().SetLocalPosition({0.0f, std::min(payable.size.y * 0.5f, 0.8f), 0.0f});
    cost.takePoint.Reset(&takePoint.GetTransform());

    // The pay pad with its board, in front of where the building will stand.
    engine::GameObject& pad = engine::GameObject::Create("PayPad", &transform);
    // Puts the pad one pay radius in front of the front face: a depth of 4 and a radius of 1.5
    // give -(2 + 1.5) = -3.5. A larger building therefore pushes its pad further out.
    float padZ = -(payable.size.z * 0.5f + payable.payRadius);
    pad.GetTransform().SetLocalPosition({0.0f, 0.0f, padZ});
    Box("Pad", pad.GetTransform(), {0.0f, 0.03f, 0.0f}, {payable.payRadius * 1.6f, 0.06f, payable.payRadius * 1.6f},
        {0.95f, 0.85f, 0.3f, 1.0f});
    // Placed relative to the building, then moved under the pad, so hiding the pad hides the
    // outline of the future building as well.
    Box("Outline", transform, {0.0f, 0.02f, 0.0f}, {payable.size.x, 0.04f, payable.size.z}, {0.8f, 0.8f, 0.8f, 1.0f})
        .GetTransform()
        .SetParent(&pad.GetTransform(), true);
    auto& spot = pad.AddComponent<PayableSpot>();
    spot.payRadius = payable.payRadius;
    spot.showDistance = payable.showDistance;
    spot.taker.Reset(&cost);
    // The negated offset leads from the pad back to the building's centre: with the pad at -3.5
    // the board stands 3.5 ahead of it.
    BuildBoard(payable, pad.GetTransform(), -padZ, spot, cost);

    // Each branch below sets this to the component that reacts to the cost; the shared lines at
    // the end fill in its name and its link to the cost.
    UnlockableProp* prop = nullptr;
    if (payable.kind == AreaPayable::Kind::Building) {
        auto& building = root.AddComponent<Building>();
        building.buildingType = payable.buildingType;
        building.requiredLevel = payable.requiredLevel;
        building.playerLevel.Reset(level);
        // The locked look: a grey slab with the level it waits for.
        engine::GameObject& locked = engine::GameObject::Create("LevelLocked", &transform);
        Box("Slab", locked.GetTransform(), {0.0f, 0.1f, 0.0f}, {payable.size.x, 0.2f, payable.size.z},
            {0.45f, 0.45f, 0.48f, 1.0f});
        engine::ui::RectTransform& sign = WorldCanvas("Sign", locked.GetTransform(), {300.0f, 150.0f}, 2.2f);
        MenuLayout::Fill(sign, {0.1f, 0.1f, 0.12f, 0.85f}, false);
        MenuLayout::Label(sign, "Caption", "LEVEL", {0.0f, 45.0f}, {300.0f, 50.0f}, 36.0f);
        building.requiredLevelText.Reset(
            &MenuLayout::Label(sign, "Level", "", {0.0f, -20.0f}, {300.0f, 90.0f}, 64.0f, {1.0f, 0.8f, 0.3f, 1.0f}));
        locked.SetActive(false);
        // The slab, the pad and the built look are handed to the building in three lists, one for
        // each state. No code here switches them on for it.
        building.activateOnLevelLocked.emplace_back(&locked);
        building.activateOnLevelUnlocked.emplace_back(&pad);
        building.activateOnAllResourcesReceived.emplace_back(&built);
        // A built pub, training ground or quest centre carries a button over its roof that opens its menu
        // again (the menu attachment wires it to the menu).
        if (payable.buildingType == BuildingType::CharacterRecruitmentPub ||
            payable.buildingType == BuildingType::TrainingGround || payable.buildingType == BuildingType::QuestCenter) {
            // A child of the built look, so the button is hidden along with it. The board hangs
            // 1.4 above the top of the body, clear of the roof, which ends at 0.4.
            engine::ui::RectTransform& board =
                WorldCanvas("OpenBoard", built.GetTransform(), {260.0f, 90.0f}, payable.size.y + 1.4f);
            building.openButton.Reset(
                &MenuLayout::MakeButton(board, "Open", "OPEN", {0.0f, 0.0f}, {240.0f, 80.0f}, MenuLayout::ConfirmColor()));
        }
        // Bound to the building: a handler is dropped once the building is gone.
        cost.OnInitialized.Subscribe(building, [&building](bool paid) { building.Initialize(paid); });
        cost.OnReceivedAllResources.Subscribe(building, [&building] { building.OnAllResourcesReceived(); });
        cost.OnCompletedForFirstTime.Subscribe(building, [&building] { building.UnlockedForTheFirstTime(); });
        prop = &building;
    } else if (payable.kind == AreaPayable::Kind::RecruitmentSpot) {
        auto& spotProp = root.AddComponent<CharacterRecruitmentSpot>();
        spotProp.characterType = HeroTypeNames::Find(payable.hero);
        spotProp.gainCharacterCurrency = payable.heroCards;
        spotProp.characterSpawnRoot.Reset(&transform);
        spotProp.panData.panTimer = Ticker(2.5f);
        // The camp: a bedroll and a crate beside the lying hero.
        engine::GameObject& camp = engine::GameObject::Create("Camp", &transform);
        Box("Bedroll", camp.GetTransform(), {0.0f, 0.05f, 0.0f}, {2.2f, 0.1f, 1.0f}, {0.35f, 0.45f, 0.3f, 1.0f});
        Box("Crate", camp.GetTransform(), {1.5f, 0.35f, 0.6f}, {0.7f, 0.7f, 0.7f}, payable.color);
        // Starts hidden and is handed to the spot as its props root.
        camp.SetActive(false);
        spotProp.propsRoot.Reset(&camp);
        // The handlers below capture handles, so a spot or pad destroyed in the meantime is
        // skipped instead of being reached through a dangling reference.
        engine::Handle<CharacterRecruitmentSpot> handle(&spotProp);
        engine::Handle<engine::GameObject> padHandle(&pad);
        cost.OnInitialized.Subscribe(spotProp, [handle](bool paid) {
                if (CharacterRecruitmentSpot* s = handle.Get()) s->Initialize(paid);
            });
        // This event also comes at start-up for a cost that was paid in an earlier session, so a
        // loaded camp loses its pad just as a newly paid one does.
        cost.OnReceivedAllResources.Subscribe(spotProp, [handle, padHandle] {
                if (engine::GameObject* p = padHandle.Get()) p->SetActive(false);
                if (CharacterRecruitmentSpot* s = handle.Get()) s->Unlock();
            });
        prop = &spotProp;
    } else {
        prop = &root.AddComponent<UnlockableProp>();
        engine::Handle<engine::GameObject> padHandle(&pad), builtHandle(&built);
        // Swaps the pad for the built look, both at the moment of payment and when a paid cost is
        // loaded.
        cost.OnReceivedAllResources.Subscribe(*prop, [padHandle, builtHandle] {
                if (engine::GameObject* p = padHandle.Get()) p->SetActive(false);
                if (engine::GameObject* b = builtHandle.Get()) b->SetActive(true);
            });
        engine::Handle<UnlockScreen> screenHandle(screen);
        engine::Handle<UnlockableProp> propHandle(prop);
        // Bound to the first-time event and not to the one above; otherwise each load would
        // present props bought long ago again.
        cost.OnCompletedForFirstTime.Subscribe(*prop, [screenHandle, propHandle] {
                if (UnlockScreen* s = screenHandle.Get())
                    if (UnlockableProp* p = propHandle.Get()) s->SetPropAndShow(*p);
            });
    }
    // Set after the handlers are attached but before any can run, as the cost has not been
    // started. The unlock screen reads the name from here.
    prop->propName = payable.propName;
    prop->unlockByResource.Reset(&cost);
    return *prop;
}

UnlockablesScene::Objects UnlockablesScene::Build(EnvironmentManager& environment, PersistentDataManager* data,
                                                  UnlockScreen* screen, PlayerLevelManager* level) {
    Objects objects;
    std::map<std::string, PersistentDataBehaviourRoot*> sets;
    for (const auto& handle : environment.spawnedAreas) {
        EnvironmentArea* area = handle.Get();
        if (area == nullptr) continue;
        engine::GameObject* buildings = area->buildingsRoot.Get();
        for (const AreaPayable& payable : area->content.payables) {
            // The content's position belongs to its area and is turned into a world point here.
            // Without a buildings root the payable goes under the area itself.
            UnlockableProp& prop = BuildPayable(payable, area->WorldPoint(payable.position),
                                                buildings != nullptr ? &buildings->GetTransform() : &area->GetTransform(),
                                                screen, level);
            objects.props.emplace_back(&prop);
            // Added together with the prop, even when nothing will be saved, because Report pairs
            // the two lists by index.
            objects.keys.push_back(payable.save);
            // Without a manager there is no adapter to start the cost, so it starts here with the
            // full price, as if nothing had been paid.
            if (data == nullptr) {
                engine::Log::Warning(payable.source + ": no persistent-data manager; the cost is not saved");
                prop.unlockByResource->SetNeededResourcesAndInitialize(payable.cost);
                continue;
            }
            PersistentDataBehaviourRoot* set = SaveSet(payable.save.set, *data, sets, objects);
            // The adapter lives under its save set while the cost stays with the prop in the area;
            // the link's Initialize joins the two.
            engine::GameObject& adapterObject = engine::GameObject::Create(payable.name, &set->GetGameObject().GetTransform());
            auto& link = adapterObject.AddComponent<UnlockByResourceSaveLink>();
            // Set and id together name the record, so two payables with the same pair would point
            // to the same one.
            link.id = payable.save.id;
            link.cost = prop.unlockByResource;
        }
    }
    // The report section runs after this call has returned, so it owns a shared copy of the lists
    // and does not depend on what the caller does with the result. The copied handles still follow
    // the live props.
    auto shared = std::make_shared<Objects>(objects);
    GameReport::Current().AddSection("unlockables", [shared] { return Report(*shared); });
    return objects;
}

engine::OrderedJson UnlockablesScene::Report(const Objects& objects) {
    engine::OrderedJson list = engine::OrderedJson::array();
    for (size_t i = 0; i < objects.props.size(); ++i) {
        const UnlockableProp* prop = objects.props[i].Get();
        const UnlockByResource* cost = prop != nullptr ? prop->unlockByResource.Get() : nullptr;
        // A prop or cost destroyed since the build is left out, so the report can be shorter than
        // the list of props. The key is still taken at the prop's own index.
        if (cost == nullptr) continue;
        engine::OrderedJson entry = engine::OrderedJson::object();
        entry["set"] = objects.keys[i].set;
        entry["id"] = objects.keys[i].id;
        engine::OrderedJson remaining = engine::OrderedJson::object();
        // Reads the cost as it stands now, not the price in the content; with nothing left to pay
        // the object stays empty.
        for (const ResourceAmountPair& pair : cost->neededResources)
            remaining[FoundationTypeNames::CollectableTypeName(pair.collectableType)] = pair.amount;
        entry["remaining"] = std::move(remaining);
        const auto* building = dynamic_cast<const Building*>(prop);
        // A building answers for itself, as it also has a required level; the other props count as
        // unlocked once their cost is complete.
        entry["unlocked"] = building != nullptr ? building->IsUnlocked() : cost->IsCompleted();
        list.push_back(std::move(entry));
    }
    return list;
}
