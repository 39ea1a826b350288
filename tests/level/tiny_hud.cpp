/*
 * Fills the display's widget fields with bare objects placed below the display itself, so the
 * display has something to write to in a test. Two small helpers create and name an image or a
 * label, and the rest assigns them and sets the starting state. The power-up meter is not made
 * here: the tiny level builds it and sets that field before calling in.
 */
#include "tiny_hud.h"

#include "level_ui/in_game.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo::testing {

void AddTinyHudWidgets(Engine& engine, InGame& display) {
  Transform& within = display.GetTransform();
  auto image = [&](const char* name) -> Ref<Image> {
    return engine.CreateObject(name, &within).AddComponent<Image>();
  };
  auto label = [&](const char* name) -> Ref<Text> {
    auto& text = engine.CreateObject(name, &within).AddComponent<Text>();
    // A known starting text, so a test can tell a label the display has written from one it has
    // left alone.
    text.text = "scene text";
    return text;
  };
  display.partnerImg = image("partnerImg");
  display.levelFillImg = image("levelFillImg");
  display.levelFillImg->SetFillAmount(0);
  display.handImg = image("handImg");
  display.handImgII = image("handImgII");
  display.playerHealthBar = image("playerHealthBar");
  display.bossHealthBar = image("bossHealthBar");
  display.flashImg = image("flashImg");
  // Switches off the image component and leaves its object active, whereas the panels below are
  // hidden as whole objects.
  display.flashImg->SetEnabled(false);
  display.lvlTxt = label("lvlTxt");
  display.taptap = label("taptap");
  display.totalDiamondsTxt = label("totalDiamondsTxt");
  display.unlockKickPoweTxt = label("unlockKickPoweTxt");
  display.unlockMultXPowerTxt = label("unlockMultXPowerTxt");
  display.kickPowerTxt = label("kickPowerTxt");
  display.multXPowerTxt = label("multXPowerTxt");
  display.diamondsTxt = label("diamondsTxt");
  display.partnersTxt = label("partnersTxt");
  display.playingPanel = &engine.CreateObject("playingPanel", &within);
  display.playingPanel->SetActive(false);
  display.fightingPanel = &engine.CreateObject("fightingPanel", &within);
  display.fightingPanel->SetActive(false);
  // The purchase buttons are bare rectangles with no image or label, enough to give the display
  // their place on screen.
  display.kickButton = engine.CreateObject("KickPowerUp_Up", &within).AddComponent<UiRect>();
  display.multXButton = engine.CreateObject("MultXPowerUp_Up", &within).AddComponent<UiRect>();
}

}  // namespace thumparo::testing
