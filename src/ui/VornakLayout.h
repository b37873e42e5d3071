// SPDX-License-Identifier: MIT
// The design of the window Vornak: every control's kind, container, caption, place and size.
#pragma once

#include <QRect>
#include <QtGlobal>

#include <array>
#include <stdexcept>
#include <string_view>

namespace Gui {

// Places and sizes are kept in twips; 15 twips make one device-independent pixel, so
// Qt's high-DPI scaling keeps the design on any screen.
inline constexpr int TwipsPerPixel = 15;
inline constexpr int ClientWidthTwips = 9540;
inline constexpr int ClientHeightTwips = 6195;

inline constexpr const char* WindowName = "Vornak";
// The English captions and accessible names are the source texts; the window shows them
// through Vornak::tr, whose context the marks below name.
inline constexpr const char* DesignCaption = QT_TRANSLATE_NOOP("Gui::Vornak", "Password generator");

enum class ControlKind { Frame, DropDownList, Label, TextBox, CheckBox, OutputBox, Button };

struct ControlDesign {
    const char* name;
    ControlKind kind;
    const char* container;        // nullptr: the window itself
    const char* caption;          // or the initial text, which is not translated; nullptr for none
    int left, top, width, height; // twips, within the container
    int tabIndex;
    const char* accessibleName; // nullptr where the caption names it, or a buddy label does
    const char* buddy;          // a label's field
    bool autoSize;              // a label that takes the size of its caption
};

inline constexpr std::array<ControlDesign, 15> VornakControls{{
    {"Frame1", ControlKind::Frame, nullptr, QT_TRANSLATE_NOOP("Gui::Vornak", "Specify password type"), 0, 0, 9495, 1455,
     0, nullptr, nullptr, false},
    {"Combo1", ControlKind::DropDownList, "Frame1", nullptr, 120, 240, 2535, 315, 5,
     QT_TRANSLATE_NOOP("Gui::Vornak", "Password type"), nullptr, false},
    {"Label2", ControlKind::Label, "Frame1", QT_TRANSLATE_NOOP("Gui::Vornak", "Amount password symbols: "), 120, 765,
     1950, 195, 8, nullptr, "Pass_Len", true},
    {"Pass_Len", ControlKind::TextBox, "Frame1", "#", 2160, 720, 495, 285, 9,
     QT_TRANSLATE_NOOP("Gui::Vornak", "Amount password symbols"), nullptr, false},
    {"Label1", ControlKind::Label, "Frame1", QT_TRANSLATE_NOOP("Gui::Vornak", "Amount passwords: "), 600, 1125, 1425,
     195, 6, nullptr, "Amount_Pass", true},
    {"Amount_Pass", ControlKind::TextBox, "Frame1", "5", 2160, 1080, 495, 285, 7,
     QT_TRANSLATE_NOOP("Gui::Vornak", "Amount passwords"), nullptr, false},
    {"Check1", ControlKind::CheckBox, "Frame1",
     QT_TRANSLATE_NOOP("Gui::Vornak", "Calculate MD5 sum of generated passwords"), 2760, 1080, 4215, 255, 10, nullptr,
     nullptr, false},
    {"Label3", ControlKind::Label, "Frame1", QT_TRANSLATE_NOOP("Gui::Vornak", "Password: "), 2760, 270, 855, 255, 13,
     nullptr, "txtPassword", false},
    {"txtPassword", ControlKind::TextBox, "Frame1", "", 3600, 255, 5775, 285, 11,
     QT_TRANSLATE_NOOP("Gui::Vornak", "Password"), nullptr, false},
    {"Label4", ControlKind::Label, "Frame1", QT_TRANSLATE_NOOP("Gui::Vornak", "MD5 hash: "), 2760, 615, 855, 255, 14,
     nullptr, "txtHash", false},
    {"txtHash", ControlKind::TextBox, "Frame1", "", 3600, 600, 5775, 285, 12,
     QT_TRANSLATE_NOOP("Gui::Vornak", "MD5 hash"), nullptr, false},
    {"Output", ControlKind::OutputBox, nullptr, "", 0, 1560, 9495, 4095, 1,
     QT_TRANSLATE_NOOP("Gui::Vornak", "Generated passwords"), nullptr, false},
    {"Command1", ControlKind::Button, nullptr, QT_TRANSLATE_NOOP("Gui::Vornak", "Generate"), 120, 5760, 1335, 375, 2,
     nullptr, nullptr, false},
    {"Command3", ControlKind::Button, nullptr, QT_TRANSLATE_NOOP("Gui::Vornak", "Save to file"), 1680, 5760, 1335, 375,
     4, nullptr, nullptr, false},
    {"Command2", ControlKind::Button, nullptr, QT_TRANSLATE_NOOP("Gui::Vornak", "Exit"), 8160, 5760, 1335, 375, 3,
     nullptr, nullptr, false},
}};

// The design is drawn on whole pixels; a value off the grid is a typing error in the table.
inline constexpr bool OnPixelGrid()
{
    for (const ControlDesign& c : VornakControls)
        if (c.left % TwipsPerPixel || c.top % TwipsPerPixel || c.width % TwipsPerPixel || c.height % TwipsPerPixel)
            return false;
    return ClientWidthTwips % TwipsPerPixel == 0 && ClientHeightTwips % TwipsPerPixel == 0;
}
static_assert(OnPixelGrid());

// The design of the control of that name; a name not in the table is a programming error.
inline constexpr const ControlDesign& VornakControlNamed(std::string_view name)
{
    for (const ControlDesign& c : VornakControls)
        if (name == c.name)
            return c;
    throw std::invalid_argument("VornakControlNamed: no such control");
}

inline constexpr int TwipsToPixels(int twips) { return twips / TwipsPerPixel; }

inline constexpr QRect DesignRect(const ControlDesign& control)
{
    return QRect(TwipsToPixels(control.left), TwipsToPixels(control.top), TwipsToPixels(control.width),
                 TwipsToPixels(control.height));
}

} // namespace Gui
