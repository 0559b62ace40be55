#include "engine/platform/Screen.h"

#include <cstdlib>
#include <string>

namespace engine {

void Screen::SetSize(int width, int height) {
    _width = width;
    _height = height;
    _safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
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
