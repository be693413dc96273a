// DecodingRenderDevice: the part of a drawing device that turns picture files and text into
// RGBA8 pixels (ImageFile, TextRasterizer) and hands them to CreateTexture, with the error
// lines naming the file or font. The SDL renderer device and the software device share it.
#pragma once

#include "platform/render/RenderDevice.h"
#include "platform/render/TextRasterizer.h"

namespace eng {

class DecodingRenderDevice : public RenderDevice {
public:
    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;
    std::shared_ptr<Texture> RenderText(const std::string& fontPath, int pixelSize, const std::string& utf8,
                                        Color color) override;
    bool MeasureText(const std::string& fontPath, int pixelSize, const std::string& utf8, int& w, int& h) override;

protected:
    TextRasterizer& text() { return text_; }
    // False (with an error naming the texture) when rgba does not hold w x h pixels.
    static bool CheckPixels(int w, int h, const std::vector<std::uint8_t>& rgba, const std::string& label);

private:
    TextRasterizer text_;  // fonts opened for RenderText
};

}  // namespace eng
