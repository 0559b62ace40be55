/*
 * Draws four buttons that drive the SDK core's ad calls and logs what comes of them. OnEnable
 * registers OnGui as a pass of the immediate-mode GUI and OnDisable removes it by the stored id.
 * The two full-screen ad buttons go through ShowAd, which asks for availability first and shows
 * the ad only from the success callback; the banner buttons call the core directly.
 */
#include "monetization/sdk/PexilDemoScript.h"

#include <string>

#include "engine/debug/ImmediateGui.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "monetization/sdk/Pexil.h"

namespace {

// A rectangle given as fractions of the screen from its top left, in the GUI's pixels from the bottom left.
engine::Rect FromTop(float x, float y, float width, float height) {
    // The GUI's y axis runs upwards, so the lower edge is the height minus the rectangle's bottom
    // as measured from the top. On a 1000 x 2000 screen, (0.1, 0.15, 0.8, 0.08) gives x 100, y
    // 2000 - 460 = 1540, width 800 and height 160.
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    return engine::Rect(x * w, h - (y + height) * h, width * w, height * h);
}

// The empty test comes first because word[0] is then not a letter to look up. "interstitial" gets
// "an", "rewarded" gets "a".
const char* Article(const std::string& word) { return word.empty() || std::string("aeiou").find(word[0]) == std::string::npos ? "a" : "an"; }

void ShowAd(const char* what, void (Pexil::*has)(IServicesSdk::SuccessAction, IServicesSdk::FailAction),
            void (Pexil::*show)(IServicesSdk::SuccessAction, IServicesSdk::FailAction)) {
    // The callbacks capture this string by value, so they do not depend on ShowAd's locals if they
    // run after it has returned.
    const std::string name = what;
    Pexil& core = Pexil::Instance();
    (core.*has)(
        [name, show] {
            (Pexil::Instance().*show)([name] { engine::Log::Info(std::string("PexilDemoScript: ") + Article(name) + " " + name + " ad was available"); },
                                      [name](const std::string& error) {
                                          engine::Log::Info("PexilDemoScript: no " + name + " ad was available: " + error);
                                      });
        },
        [name](const std::string& error) {
            engine::Log::Info("PexilDemoScript: no " + name + " ad was available: " + error);
        });
}

} // namespace

void PexilDemoScript::OnEnable() {
    _pass = engine::ImmediateGui::Get().Add([this](engine::ImmediateGui&) { OnGui(); }, this);
}

void PexilDemoScript::OnDisable() {
    engine::ImmediateGui::Get().Remove(_pass);
    _pass = 0;
}

void PexilDemoScript::OnGui() {
    engine::ImmediateGui& gui = engine::ImmediateGui::Get();
    // The background colour belongs to the shared GUI, so it is saved here and put back at the
    // end; otherwise the blue would carry over to whatever is drawn next.
    const engine::Color before = gui.BackgroundColor();
    gui.SetBackgroundColor(engine::Color(0, 0, 1, 1));
    // The text scales with the screen width and is cut to a whole number: 1080 pixels give 37.8,
    // so 37.
    const int fontSize = static_cast<int>(static_cast<float>(engine::Screen::Width()) * 0.035f);
    if (gui.Button(FromTop(0.1f, 0.15f, 0.8f, 0.08f), "Show Rewarded", fontSize)) {
        engine::Log::Info("PexilDemoScript: Show Rewarded clicked");
        ShowAd("rewarded", &Pexil::MEDIATION_HasRewarded, &Pexil::MEDIATION_ShowRewarded);
    }
    if (gui.Button(FromTop(0.1f, 0.25f, 0.8f, 0.08f), "Show Interstitial", fontSize)) {
        engine::Log::Info("PexilDemoScript: Show Interstitial clicked");
        ShowAd("interstitial", &Pexil::MEDIATION_HasInterstitial, &Pexil::MEDIATION_ShowInterstitial);
    }
    if (gui.Button(FromTop(0.1f, 0.35f, 0.35f, 0.08f), "Load Banner", fontSize)) {
        engine::Log::Info("PexilDemoScript: Load Banner clicked");
        Pexil::Instance().MEDIATION_ShowBanner();
    }
    if (gui.Button(FromTop(0.55f, 0.35f, 0.35f, 0.08f), "Destroy Banner", fontSize)) {
        engine::Log::Info("PexilDemoScript: Destroy Banner clicked");
        Pexil::Instance().MEDIATION_DestroyBanner();
    }
    gui.SetBackgroundColor(before);
}
