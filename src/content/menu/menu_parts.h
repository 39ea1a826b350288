// The pieces of the menu scene's builders, shared by their files: what one build knows and the
// widgets every panel uses. Buttons are named after the first operation their press runs, with
// its argument after a colon ("SelectLevels:3", "Buy:3", "True_Back:MainMenu_Pannel"); panels and
// widgets a component holds after its field.
#pragma once

#include <string>

#include "content/dialog_widgets.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"

namespace thumparo {

class Andriod_Sharing;
class Button;
class MenuManager;
class Text;

struct MenuBuild {
  Engine& engine;
  MenuManager& menu;
  Andriod_Sharing& sharing;
  Transform& canvas;
};

namespace menu_colors {
inline constexpr Color kSky{0.33f, 0.6f, 0.95f, 1};
inline constexpr Color kSkyDeep{0.22f, 0.42f, 0.85f, 1};
inline constexpr Color kGo{0.30f, 0.78f, 0.38f, 1};
inline constexpr Color kWarm{1.0f, 0.62f, 0.18f, 1};
inline constexpr Color kCool{0.30f, 0.55f, 0.95f, 1};
inline constexpr Color kStop{0.92f, 0.32f, 0.32f, 1};
inline constexpr Color kQuiet{0.62f, 0.64f, 0.70f, 1};
inline constexpr Color kShade{0.02f, 0.03f, 0.08f, 0.6f};
inline constexpr Color kInk{0.16f, 0.17f, 0.22f, 1};
}  // namespace menu_colors

// "Op", or "Op:argument" with the argument's number, text or object name.
std::string ButtonName(const std::string& operation, const OperationArg& argument = {});

// A button drawn as `sprite` in `color` with a caption, named after `operation` and bound to it.
Button& OperationButton(Engine& engine, Transform& parent, Component& target,
                        const std::string& operation, const OperationArg& argument,
                        const widgets::Box& box, const std::string& sprite, const Color& color,
                        const std::string& caption, int fontSize = 56);
// A round button with an icon and a small caption under it.
Button& IconButton(Engine& engine, Transform& parent, Component& target,
                   const std::string& operation, const OperationArg& argument, Vec2 position,
                   const std::string& icon, const Color& color, const std::string& caption,
                   float across = 150);
// The round back arrow at the top left of a panel.
Button& BackArrow(Engine& engine, Transform& panel, Component& target, const std::string& operation,
                  const OperationArg& argument = {});

// A full-screen panel with its own background that swallows the pointer; hidden.
UiRect& Panel(MenuBuild& build, const std::string& name, const Color& background);
// A card in the middle of `parent` with a title along its top.
Transform& Card(Engine& engine, Transform& parent, Vec2 position, Vec2 size,
                const std::string& title);
// A big white title with a soft shadow.
void Title(Engine& engine, Transform& parent, const std::string& words, float y, int fontSize);
// A cash note and the label after it, on a dark plate.
Text& CashPlate(Engine& engine, Transform& parent, const std::string& labelName,
                const widgets::Box& box);

// The panels, in drawing order (menu_panels.cpp, menu_settings.cpp, menu_levels.cpp,
// menu_shop.cpp). The main panel returns its cash label, which the shop keeps up to date; the
// mode panel's character button opens the shop, which is built before it.
void BuildPrivacyPanel(MenuBuild& build);
Text& BuildMainPanel(MenuBuild& build);
void BuildShopPanel(MenuBuild& build, Text& menuCashLabel);
void BuildModePanel(MenuBuild& build);
void BuildLevelPanel(MenuBuild& build);
void BuildSettingsPanel(MenuBuild& build);
void BuildExitPanel(MenuBuild& build);
void BuildLoadingPanels(MenuBuild& build);

}  // namespace thumparo
