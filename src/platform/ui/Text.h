// Text: a one-texture label. The string is rasterised by the render device in white at the
// pixel size it covers on screen (font size x canvas scale) and tinted by the vertex colour,
// so colour, alpha and press tints never re-render it; the texture is kept until the text,
// the size, the font or the device change. The picture sits in the rectangle by alignment
// and may overflow it.
#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

class Text : public Graphic {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    Text() { raycastTarget = false; }  // labels let the pointer through to the control below

    std::string text;                             // UTF-8 string shown
    int fontSize = 32;                            // height in canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;  // placement inside the rectangle
    std::string font = kDefaultFont;              // TTF file

    void Draw(RenderDevice& device, float alpha) override;

    void VisitFields(FieldVisitor& v) override;  // stored fields, for templates
    const char* TypeName() const override;

    int renderCount() const { return renderCount_; }  // textures made so far
    const Texture* texture() const { return texture_.get(); }  // the cached picture, if any

private:
    std::shared_ptr<Texture> texture_;  // the cached rasterised text
    std::string cachedText_;            // what texture_ shows
    std::string cachedFont_;
    int cachedPixelSize_ = 0;
    const RenderDevice* cachedDevice_ = nullptr;  // device that made texture_
    bool failed_ = false;                         // the cached key could not be rendered
    int renderCount_ = 0;                         // RenderText calls
};

}  // namespace eng
