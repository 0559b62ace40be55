#pragma once
// The generic confirm dialog: a header, a message and two buttons, each closing the dialog and then
// running its callback.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/menus/MenuBehaviour.h"

class UiRoot;

class DialogBoxMenu : public MenuBehaviour {
public:
    struct DialogBoxData {
        std::string header;
        std::string message;
        std::string firstButtonText;   ///< the confirm caption
        std::string secondButtonText;  ///< the cancel caption
    };

    engine::Handle<engine::ui::Text> headerText;
    engine::Handle<engine::ui::Text> messageText;
    engine::Handle<engine::ui::Button> confirmButton;
    engine::Handle<engine::ui::Button> cancelButton;
    engine::Handle<engine::ui::Text> confirmText;
    engine::Handle<engine::ui::Text> cancelText;
    std::function<void()> onClickedConfirm;
    std::function<void()> onClickedCancel;

    void Initialize() override;
    /// Fills the texts, keeps the callbacks (the cancel one may be empty) and opens the dialog.
    void SetAndShow(const DialogBoxData& data, std::function<void()> confirm, std::function<void()> cancel);
    void OnConfirmClicked();
    void OnCancelClicked();

    /// The "DialogBox" menu of the content, laid out under the UI root.
    static DialogBoxMenu& Build(UiRoot& ui);

protected:
    void OnDestroy() override;
};
