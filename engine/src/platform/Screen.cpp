/*
 * Holds the screen size and the safe area left inside four edge insets, and reads sizes and insets
 * from text. A new size and new insets both end in SetSize, which rebuilds the safe area from the
 * stored insets, so the two may arrive in either order. The parsers write their outputs only after
 * the whole text has passed, so a refused text leaves the caller's values alone.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine {

void Screen::SetSize(int width, int height) {
    _width = width;
    _height = height;
    // Insets wider than the screen leave an empty safe area at the middle rather than a negative one.
    const int left = std::min(_insets[0], width), bottom = std::min(_insets[1], height);
    // Width 100 with left 30 and right 80 gives max(0, 100 - 30 - 80) = 0.
    const int w = std::max(0, width - left - _insets[2]), h = std::max(0, height - bottom - _insets[3]);
    _safeArea = Rect(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(w), static_cast<float>(h));
}

void Screen::SetSafeAreaInsets(int left, int bottom, int right, int top) {
    _insets[0] = std::max(0, left);
    _insets[1] = std::max(0, bottom);
    _insets[2] = std::max(0, right);
    _insets[3] = std::max(0, top);
    SetSize(_width, _height);
}

bool Screen::ParseInsets(const char* text, int& left, int& bottom, int& right, int& top) {
    if (text == nullptr) return false;
    int values[4] = {0, 0, 0, 0};
    const std::string s(text);
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The last field runs to the end of the text, so a fifth value leaves a comma in it and
        // fails the digit check.
        size_t end = i < 3 ? s.find(',', at) : s.size();
        if (end == std::string::npos || end == at || end - at > 5) return false;
        for (size_t k = at; k < end; ++k)
            if (s[k] < '0' || s[k] > '9') return false;
        values[i] = std::atoi(s.substr(at, end - at).c_str());
        if (values[i] > 16384) return false;
        at = end + 1;
    }
    left = values[0];
    bottom = values[1];
    right = values[2];
    top = values[3];
    return true;
}

bool Screen::ParseSize(const char* text, int& width, int& height) {
    if (text == nullptr) return false;
    std::string s(text);
    size_t x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (i != x && (s[i] < '0' || s[i] > '9')) return false;
    if (x > 5 || s.size() - x - 1 > 5) return false;
    int w = std::atoi(s.substr(0, x).c_str());
    int h = std::atoi(s.substr(x + 1).c_str());
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

} // namespace engine
