// The menu's level-selection panel: one button per level scene, in a grid sized to fit them all,
// each under its lock overlay until the level is unlocked, and the loading panel the choice shows.
#include <algorithm>
#include <cmath>

#include "content/menu/menu_parts.h"
#include "content/menu/menu_scene.h"
#include "menu/level_manager.h"
#include "menu/menu_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace palette = menu_colors;
using widgets::Box;

namespace {

// The grid fills the space under the title and above the banner.
constexpr Vec2 kGridSize{1000, 1480};
constexpr float kGridTop = 740;
constexpr float kLargestCell = 220;
constexpr int kFewestColumns = 4;

struct Grid {
  int columns;
  float cell;
};

Grid GridFor(int levels) {
  const float aspect = kGridSize.x / kGridSize.y;
  const int columns = std::max(
      kFewestColumns, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(levels) * aspect))));
  const int rows = std::max(1, (levels + columns - 1) / columns);
  const float cell = std::min({kGridSize.x / static_cast<float>(columns),
                               kGridSize.y / static_cast<float>(rows), kLargestCell});
  return {columns, cell};
}

}  // namespace

void BuildLevelPanel(MenuBuild& build) {
  Engine& engine = build.engine;
  MenuManager& menu = build.menu;
  UiRect& panel = Panel(build, "Lvl_Select_Pannel", palette::kSky);
  menu.Lvl_Select_Pannel = panel.Object();
  Transform& levels = panel.GetTransform();
  auto& selection = panel.Object().AddComponent<LevelManager>();
  BackArrow(engine, levels, menu, "BackLevel_Mode");
  Title(engine, levels, "LEVELS", 830, 110);

  const int count = LevelSceneCount(engine);
  const Grid grid = GridFor(count);
  const float button = grid.cell * 0.84f;
  const float left = -grid.cell * static_cast<float>(grid.columns - 1) * 0.5f;
  // A short list stands in the middle of the space, a long one fills it from the top.
  const int rows = std::max(1, (count + grid.columns - 1) / grid.columns);
  const float top =
      kGridTop - std::max(0.0f, kGridSize.y - grid.cell * static_cast<float>(rows)) * 0.5f;
  for (int level = 1; level <= count; ++level) {
    const int column = (level - 1) % grid.columns;
    const int row = (level - 1) / grid.columns;
    const Vec2 at(left + grid.cell * static_cast<float>(column),
                  top - grid.cell * (static_cast<float>(row) + 0.5f));
    const std::string number = std::to_string(level);
    Button& choose = OperationButton(engine, levels, selection, "SelectLevels", level,
                                     {Vec2(0.5f), at, Vec2(button)}, "rounded", palette::kWarm,
                                     number, static_cast<int>(button * 0.4f));
    selection.Levels.push_back(choose);
    // Over the button, so it takes the taps while the level is locked.
    Image& lock = widgets::Picture(engine, levels, "Unlock_Levels:" + std::to_string(level - 1),
                                   {Vec2(0.5f), at, Vec2(button)}, "rounded",
                                   Color(0.2f, 0.22f, 0.3f, 0.85f));
    lock.raycastTarget = true;
    widgets::Picture(engine, lock.GetTransform(), "Icon",
                     {Vec2(0.5f), Vec2(0), Vec2(button * 0.5f)}, "lock", colors::kWhite);
    selection.Unlock_Levels.push_back(lock.Object());
  }

  UiRect& loading = widgets::Stretch(engine, levels, "Loadings");
  widgets::Blocker(engine, loading.GetTransform(), "Shade", Color(0.05f, 0.06f, 0.1f, 0.94f));
  widgets::Label(engine, loading.GetTransform(), "LoadingText",
                 {Vec2(0.5f), Vec2(0), Vec2(800, 140)}, "Loading...", 80);
  loading.Object().SetActive(false);
  selection.Loadings = loading.Object();
}

}  // namespace thumparo
