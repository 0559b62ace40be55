/*
 * Runs a two-button dialog whose texts and callbacks are supplied anew for each showing. Build
 * creates the widgets and stores their handles, Initialize subscribes to the buttons, and
 * SetAndShow fills in the content and opens the menu. A click closes the dialog and then runs the
 * matching callback.
 */
#include "foundation/menus/DialogBoxMenu.h"

#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"

void DialogBoxMenu::Initialize() {
    // A second pass would subscribe the buttons again, and one click would then be handled twice.
    if (IsInitialized()) return;
    MenuBehaviour::Initialize();
    engine::Handle<DialogBoxMenu> self(this);
    if (engine::ui::Button* confirm = confirmButton.Get())
        confirm->OnClick().Subscribe(*this, [self] {
                if (DialogBoxMenu* menu = self.Get()) menu->OnConfirmClicked();
            });
    if (engine::ui::Button* cancel = cancelButton.Get())
        cancel->OnClick().Subscribe(*this, [self] {
                if (DialogBoxMenu* menu = self.Get()) menu->OnCancelClicked();
            });
}

// Either callback may be empty; its button then just closes the dialog.
void DialogBoxMenu::SetAndShow(const DialogBoxData& data, std::function<void()> confirm, std::function<void()> cancel) {
    if (engine::ui::Text* text = confirmText.Get()) text->SetText(data.firstButtonText);
    if (engine::ui::Text* text = cancelText.Get()) text->SetText(data.secondButtonText);
    if (engine::ui::Text* text = headerText.Get()) text->SetText(data.header);
    if (engine::ui::Text* text = messageText.Get()) text->SetText(data.message);
    onClickedConfirm = std::move(confirm);
    onClickedCancel = std::move(cancel);
    OpenMenu();
}

void DialogBoxMenu::OnConfirmClicked() {
    // Taken first: the callback may show the dialog again with new callbacks.
    std::function<void()> callback = onClickedConfirm;
    // Closing comes before the callback, since closing afterwards would shut a dialog the callback
    // had just reopened.
    CloseMenu();
    if (callback) callback();
}

void DialogBoxMenu::OnCancelClicked() {
    // The local copy stays intact even if the callback replaces the member through SetAndShow.
    std::function<void()> callback = onClickedCancel;
    CloseMenu();
    if (callback) callback();
}

void DialogBoxMenu::OnDestroy() {
    // Matches the subscriptions made in Initialize with this object as owner.
    if (engine::ui::Button* b = confirmButton.Get()) b->OnClick().UnsubscribeOwner(this);
    if (engine::ui::Button* b = cancelButton.Get()) b->OnClick().UnsubscribeOwner(this);
    MenuBehaviour::OnDestroy();
}

DialogBoxMenu& DialogBoxMenu::Build(UiRoot& ui) {
    DialogBoxMenu& menu = ui.AddMenu<DialogBoxMenu>("DialogBox");
    const MenuEntry entry = ui.content.EntryOr("DialogBox");
    engine::ui::RectTransform& panel = MenuLayout::Box(UiRoot::RectOf(menu), "Panel", {0.0f, 0.0f}, {900.0f, 700.0f});
    MenuLayout::Fill(panel, MenuLayout::PanelColor(), true);
    menu.headerText.Reset(&MenuLayout::Label(panel, "Header", entry.title, {0.0f, 250.0f}, {820.0f, 110.0f}, 64.0f));
    menu.messageText.Reset(&MenuLayout::Label(panel, "Message", entry.message, {0.0f, 40.0f}, {820.0f, 280.0f}, 46.0f));
    auto& confirm = MenuLayout::MakeButton(panel, "Confirm", entry.confirmText, {200.0f, -250.0f}, {360.0f, 130.0f},
                                           MenuLayout::ConfirmColor());
    auto& cancel = MenuLayout::MakeButton(panel, "Cancel", entry.cancelText, {-200.0f, -250.0f}, {360.0f, 130.0f},
                                          MenuLayout::CancelColor());
    // Initialize skips empty button handles, so these must be set before it runs.
    menu.confirmButton.Reset(&confirm);
    menu.cancelButton.Reset(&cancel);
    // The captions are kept apart from the buttons so that SetAndShow can replace the texts set
    // here from the content entry.
    menu.confirmText.Reset(MenuLayout::Caption(confirm));
    menu.cancelText.Reset(MenuLayout::Caption(cancel));
    return menu;
}
