/*
 * Paints the screen interface as flat rectangles and discs. Draw paints the list's elements in
 * their order, each as a label, a slider or an image, and then the pressed joysticks on top.
 * Elements are placed in fractions of the screen, 0 to 1 on both axes, while joysticks use window
 * coordinates and so need a projection of their own. Draw stores the drawable's size before
 * anything else, because DrawLabel needs it.
 */
#include "app/desktop/UiDrawer.h"

#include "app/desktop/DrawList.h"
#include "app/desktop/FilledSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenJoystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

// Font sizes are in canvas units of a screen this many pixels high, as the game's canvases are
// laid out; a larger window draws larger text.
constexpr float REFERENCE_HEIGHT = 720;

constexpr engine::Color STICK_BACKGROUND{1, 1, 1, 0.25f};
constexpr engine::Color STICK_HANDLE{1, 1, 1, 0.65f};
// The handle's radius over the background's.
constexpr float HANDLE_SIZE = 0.45f;

} // namespace

UiDrawer::UiDrawer(FlatPainter& flat, TextCache& text) : _flat(flat), _text(text) {
}

void UiDrawer::Draw(const DrawList& list, engine::Vector2 pixels, engine::Vector2 windowSize) {
    _pixels = pixels;
    for (const UiElement& element : list.screenUi) {
        DrawElement(element);
    }
    Matrix4 windowSpace = Matrix4::Orthographic(0, windowSize.x, 0, windowSize.y);
    for (const engine::ScreenJoystick* joystick : list.joysticks) {
        DrawJoystick(*joystick, windowSpace);
    }
}

void UiDrawer::DrawElement(const UiElement& element) {
    const engine::Transform& transform = element.Element().GetTransform();
    engine::Vector3 centre = transform.Position();
    engine::Vector3 box = transform.LossyScale();
    if (element.text) {
        DrawLabel(*element.text, centre, box);
    } else if (element.slider) {
        // The background takes the whole box and must come first, or it would cover the filled
        // part.
        PaintRect(centre.x, centre.y, box.x, box.y, element.slider->BackgroundColor());
        PaintFilled(centre, box, element.slider->Value(), element.slider->FillColor());
    } else {
        PaintFilled(centre, box, element.image->FillAmount(), ImageColor(*element.image));
    }
}

// A button that cannot be pressed now is drawn greyed.
engine::Color UiDrawer::ImageColor(const engine::Image& image) {
    engine::Color color = image.GetColor();
    const auto* button = image.GetGameObject().GetComponent<engine::Button>();
    if (button && !button->Interactable()) {
        // The mean of the channels, darkened, with alpha kept: (1, 0.5, 0) has the mean 0.5 and
        // becomes a grey of 0.3.
        float grey = (color.r + color.g + color.b) / 3 * 0.6f;
        color = engine::Color{grey, grey, grey, color.a};
    }
    return color;
}

void UiDrawer::PaintFilled(engine::Vector3 centre, engine::Vector3 box, float fill, engine::Color color) {
    // Rectangles are placed by their centre, so keeping the left edge fixed takes a shift as well
    // as a smaller width: half of a bar 0.4 wide is 0.2 wide, centred 0.1 further left.
    FilledSpan span = FilledSpan::FromLeft(box.x, fill);
    PaintRect(centre.x + span.shift, centre.y, span.width, box.y, color);
}

void UiDrawer::DrawLabel(const engine::Text& text, engine::Vector3 centre, engine::Vector3 box) {
    // A font size of 36 on a drawable 1080 pixels high gives 36 * 1080 / 720 = 54 pixels.
    int pixelSize = static_cast<int>(std::lround(text.FontSize() * _pixels.y / REFERENCE_HEIGHT));
    const TextTexture* label = _text.Get(text.Runs(), pixelSize, text.GetAlignment());
    if (!label) {
        return;
    }
    // The label keeps its texture's own size instead of stretching to the box: 300 pixels on a
    // drawable 1200 wide cover 0.25 of the screen.
    float width = static_cast<float>(label->width) / _pixels.x;
    float height = static_cast<float>(label->height) / _pixels.y;
    float x = centre.x;
    if (text.GetAlignment() == engine::Text::Alignment::Left) {
        // For a box 0.4 wide centred at 0.5, a label 0.1 wide gets its centre at 0.5 - 0.2 + 0.05
        // = 0.35, so both left edges lie at 0.3.
        x = centre.x - box.x / 2 + width / 2;
    } else if (text.GetAlignment() == engine::Text::Alignment::Right) {
        x = centre.x + box.x / 2 - width / 2;
    }
    PaintRect(x, centre.y, width, height, engine::Color{}, FlatPainter::Fill::Texture, label->texture);
}

void UiDrawer::DrawJoystick(const engine::ScreenJoystick& joystick, const Matrix4& windowSpace) {
    if (!joystick.IsPressed()) {
        return;
    }
    engine::Vector2 radius = joystick.Radius();
    engine::Vector2 at = joystick.BackgroundPosition();
    // The offset is scaled from canvas units before it is added to a position in window
    // coordinates.
    engine::Vector2 handle = at + joystick.HandleOffset() * joystick.CanvasScaleFactor();
    engine::Vector3 background{radius.x * 2, radius.y * 2, 1};
    _flat.Paint(windowSpace * Matrix4::Pose({at.x, at.y, 0}, {}, background), STICK_BACKGROUND,
                FlatPainter::Fill::Disc);
    _flat.Paint(windowSpace * Matrix4::Pose({handle.x, handle.y, 0}, {}, background * HANDLE_SIZE),
                STICK_HANDLE, FlatPainter::Fill::Disc);
}

void UiDrawer::PaintRect(float centreX, float centreY, float width, float height, engine::Color color,
                         FlatPainter::Fill fill, GLuint texture) {
    _flat.Paint(_screenSpace * Matrix4::Pose({centreX, centreY, 0}, {}, {width, height, 1}), color, fill,
                texture);
}
