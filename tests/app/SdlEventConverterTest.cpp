// SDL event conversion: kinds, the y flip to a bottom-left origin, touch-synthesised mouse
// events dropped, and the wheel direction.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl2/SdlEventConverter.h"

namespace {

using Type = eng::InputEvent::Type;

// No window or renderer: logical pixels are window pixels (200 x 100).
const eng::SdlEventConverter kConverter(nullptr, static_cast<SDL_Renderer*>(nullptr), 200, 100);

// Builds SDL events by hand and passes them to a converter for a frame of 200 x 100 pixels.
// Convert returns true with the result in out, or false for an event the game should not get.
// Button fills in the fields of a press or release, where which tells a real mouse from one that
// SDL makes up from touches.
SDL_Event Button(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(SdlEventConverter, MouseButtonsAndMotionFlipY) {
    eng::InputEvent out;
    // 10 pixels below the top becomes 100 - 10 = 90 above the bottom.
    ASSERT_TRUE(kConverter.Convert(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 30, 10), out));
    EXPECT_EQ(out.type, Type::MouseDown);
    EXPECT_EQ(out.position, (eng::Vector2{30, 90}));
    // A y of 100 gives 0, so the flip is height minus y, not height - 1 minus y.
    ASSERT_TRUE(kConverter.Convert(Button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 0, 100), out));
    EXPECT_EQ(out.type, Type::MouseUp);
    EXPECT_EQ(out.position, (eng::Vector2{0, 0}));
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 5;
    m.motion.y = 0;
    ASSERT_TRUE(kConverter.Convert(m, out));
    EXPECT_EQ(out.type, Type::MouseMove);
    EXPECT_EQ(out.position, (eng::Vector2{5, 100}));
}

TEST(SdlEventConverter, TouchSynthesisedMouseAndOtherButtonsAreDropped) {
    eng::InputEvent out;
    EXPECT_FALSE(kConverter.Convert(Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 1, 1), out));
    EXPECT_FALSE(kConverter.Convert(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 1, 1), out));
    // Motion needs its own check, since its which is a field of another event structure than that
    // of the buttons.
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(kConverter.Convert(m, out));
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    EXPECT_FALSE(kConverter.Convert(k, out));
}

TEST(SdlEventConverter, FingersScaleFromNormalisedAndKeepTheirId) {
    struct Case { Uint32 sdl; Type want; };
    for (Case c : {Case{SDL_FINGERDOWN, Type::FingerDown}, Case{SDL_FINGERMOTION, Type::FingerMove},
                   Case{SDL_FINGERUP, Type::FingerUp}}) {
        SDL_Event e{};
        e.type = c.sdl;
        e.tfinger.fingerId = 7;
        // SDL gives finger positions as fractions of the window: x is 0.25 * 200 = 50, and y is (1
        // - 0.25) * 100 = 75 after the flip.
        e.tfinger.x = 0.25f;
        e.tfinger.y = 0.25f;  // a quarter down from the top
        eng::InputEvent out;
        ASSERT_TRUE(kConverter.Convert(e, out));
        EXPECT_EQ(out.type, c.want);
        EXPECT_EQ(out.fingerId, 7);
        EXPECT_EQ(out.position, (eng::Vector2{50, 75}));
    }
}

TEST(SdlEventConverter, WheelIsPositiveAwayFromTheUserEvenWhenFlipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Only preciseY is set and the whole-step field stays 0, so a result of 1.5 has to come from
    // the precise value.
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    eng::InputEvent out;
    ASSERT_TRUE(kConverter.Convert(e, out));
    EXPECT_EQ(out.type, Type::Wheel);
    EXPECT_FLOAT_EQ(out.wheel, 1.5f);
    // SDL reports a flipped wheel with its sign reversed, so the converter negates it and 1.5
    // becomes -1.5.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_TRUE(kConverter.Convert(e, out));
    EXPECT_FLOAT_EQ(out.wheel, -1.5f);
}

}  // namespace
