#pragma once
// Screen size in pixels and the safe area (the part not covered by notches or system bars). A window
// sets them from its drawable size; headless runs use a virtual screen (default 1080x1920).
#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    /// Sets the size; the safe area becomes the whole screen less the safe-area insets.
    static void SetSize(int width, int height);
    static Rect SafeArea() { return _safeArea; }
    static void SetSafeArea(Rect area) { _safeArea = area; }
    /// [Units: pixels] the edges covered by notches and system bars, kept over size changes (a device's
    /// cut-outs do not move when its window is sized anew); negative values count as 0.
    static void SetSafeAreaInsets(int left, int bottom, int right, int top);
    /// Parses "LEFT,BOTTOM,RIGHT,TOP" (for example "0,48,0,96"): four whole numbers from 0 to 16384.
    static bool ParseInsets(const char* text, int& left, int& bottom, int& right, int& top);
    static float Dpi() { return _dpi; }
    static void SetDpi(float dpi) { _dpi = dpi; }
    /// Parses "WxH" (for example "1080x1920"); false on bad text or sizes outside 1..16384.
    static bool ParseSize(const char* text, int& width, int& height);

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline Rect _safeArea{0, 0, 1080, 1920};
    static inline float _dpi = 400.0f;
    static inline int _insets[4] = {0, 0, 0, 0};  // left, bottom, right, top
};

} // namespace engine
