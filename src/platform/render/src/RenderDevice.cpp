// RenderDevice: the measuring fallback of devices that have no cheaper way.
#include "platform/render/RenderDevice.h"

#include "platform/render/Texture.h"

namespace eng {

bool RenderDevice::MeasureText(const std::string& fontPath, int pixelSize, const std::string& utf8, int& w, int& h) {
    std::shared_ptr<Texture> t = RenderText(fontPath, pixelSize, utf8, Color::white());
    if (!t) return false;
    w = t->width();
    h = t->height();
    return true;
}

}  // namespace eng
