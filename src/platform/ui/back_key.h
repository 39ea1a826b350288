// The back key (Esc on the desktop, a phone's back button): each press does the first of the
// scene's steps whose widget a finger could reach now (UiSystem::Reaches), so it never presses
// what a loading cover or a dialog on top hides. A step either clicks its widget, a button, as
// a tap would, or, with an action of its own, runs that while its widget shows (the rate
// dialog's "later" whichever of its buttons is up; the pause of the screen before a run, which
// has no pause button). The steps run in the order given: the dialog on top first.
//
// While a full-screen advert is up the key only closes it, as its close button would, once it
// offers that button and has stood for the time a press needs (AdNetworks::OverlayTakesPress).
// A press that finds nothing to do does nothing. Read once a frame, in OnFrame.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

namespace thumparo {

struct BackStep {
  std::string widget;  // an object's name
  UiEvent action;      // empty: click the widget; else run this while the widget shows
};

// A step that clicks the button `widget`.
BackStep ClickStep(std::string widget);
// A step that runs `operation` on `target` while `widget` shows.
BackStep RunStep(std::string widget, Ref<Component> target, std::string operation);

class BackKey : public Component {
 public:
  std::vector<BackStep> steps;

  void OnFrame() override;
  // What a press of the key does now; true when it did something.
  bool Back();
};

}  // namespace thumparo
