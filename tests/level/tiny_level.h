// A tiny level built in code for the run's scenario tests: the essentials holder, the level
// master with three skies, the heads-up display with every widget, the level flow with bare
// dialogs and the advert objects, the camera, the boss with its model, crown, effects and rag
// doll, the ladder with its templates, the finish markers and the player, plus helpers that put
// crowd members, gates, diamonds, walls, lava, obstacles and the end triggers on the track, and a
// scripted pointer.
#pragma once

#include <string>

#include "ads/ads_show.h"
#include "ads/primary_ads_loader.h"
#include "foundation/game_essentials.h"
#include "foundation/saved_data.h"
#include "foundation/scene_loader.h"
#include "foundation/sound_haptic_manager.h"
#include "level/boss.h"
#include "level/bricks.h"
#include "level/camera_follow.h"
#include "level/camera_shake.h"
#include "level/color_point.h"
#include "level/crown.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/finish.h"
#include "level/game_master.h"
#include "level/player_animation_controller.h"
#include "level/player_collision.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level/point_cube.h"
#include "level/points_grade.h"
#include "level/simple_movement.h"
#include "level_ui/in_game.h"
#include "level_ui/level_flow.h"
#include "level_ui/ui_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tiny_fight.h"
#include "tiny_hud.h"

namespace thumparo::testing {

// The three crowd colours. BuildPlayer uses each one as the first colour of a toon material and
// the same colour times 0.6 as the second.
inline const Color kPink{1.0f, 0.4f, 0.7f, 1};
inline const Color kGreen{0.3f, 0.85f, 0.35f, 1};
inline const Color kYellow{1.0f, 0.85f, 0.2f, 1};

// Read while the level is being built and then done with: changing a value after construction has
// no effect on the level.
struct TinyLevelOptions {
  bool specialLevel = false;
  int skies = 3;
  uint64_t seed = 1;
  // This and the next value go to the level master unchanged. A test that wants no crown or
  // rainbow in its way sets them far out of reach, as the feedback tests do with 1000.
  int toObtainCrown = 3;
  int toObtainPowerUp = 5;
  RuntimePlatform platform = RuntimePlatform::Android;
  int ladderColors = 3;    // lit colours of the ladder's steps
  bool ladderWall = true;  // the scene sets the wall the ladder replaces
};

// Owns the engine and keeps references to the parts tests look at most. Construct it, call Start
// for a running level or Settle for one still waiting for the tap, add track content, then advance
// time with Frames or Seconds. Nothing moves between those calls.
class TinyLevel {
 public:
  // The order matters in places. The platform is set before any object exists. BuildCamera must
  // come before BuildPlayer, which adds the follow component to the camera and dereferences the
  // pointers BuildCamera left behind. The build scope stays open until the constructor ends, so
  // the whole level is built inside it.
  explicit TinyLevel(const TinyLevelOptions& options = {})
      : engine(MakeOptions(options)), options_(options) {
    engine.GetPlatform().SetPlatform(options.platform);
    Engine::BuildScope scope(engine);
    BuildEssentials();
    BuildMaster();
    BuildHud();
    BuildCamera();
    BuildBossAndFinish();
    BuildLadder();
    BuildPlayer();
  }

  // Runs the first frames (the contact rules take their references after 0.2 s).
  void Settle() { Frames(20); }

  // Settles, then taps to start: the run is on.
  void Start() {
    // Twenty frames are about 0.33 s, past the 0.2 s the contact rules need, so they have their
    // references before the tap sets the run going.
    Settle();
    inGame->TapToStart();
  }

  // Steps the engine by a fixed sixtieth of a second, independent of the real clock, so a test
  // sees the same times on a slow machine. A count of zero does nothing.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
  }
  // Rounds to the nearest whole frame: 0.5 s gives 30.5, cut to 30 frames, and 1.1 s gives 66.
  // Anything under half a frame runs no frame at all.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Stops the forward run, so the test places the player itself.
  void Hold() { player->myPCS = PlayerManager::PlayerControllerState::None; }
  // Call Hold first. Otherwise the forward run goes on during the three frames and carries the
  // player past the given place.
  void PlaceAt(Vec3 position) {
    player->GetTransform().SetPosition(position);
    Frames(3);  // at least one physics step sees the new place
  }

  // --- Track content ------------------------------------------------------------------------
  MaterialRef MaterialOf(const std::string& color) const {
    // Any name other than Green or Yellow gives pink, a misspelt one too. The materials belong to
    // the player, so this works once BuildPlayer has run.
    return color == "Green"    ? player->greenMat
           : color == "Yellow" ? player->yellowMat
                               : player->pinkMat;
  }

  // The colour lives in the material on the child model, and it is one of the player's own
  // materials. The Enemy component is added last, when the tag, the trigger and the model are
  // already in place.
  Enemy& AddMember(const std::string& color, Vec3 position) {
    SceneObject& object = engine.CreateObject("Member");
    object.SetTag("Enemy");
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().isTrigger = true;
    SceneObject& model = engine.CreateObject("Model", &object.GetTransform());
    model.AddComponent<SkinnedRenderer>().SetSharedMaterial(MaterialOf(color));
    return object.AddComponent<Enemy>();
  }

  // The colour is stored as the plain string, so unlike AddMember an unknown name stays as it is
  // and does not turn into pink. The trigger is 15 wide, to catch a player anywhere across the
  // track.
  ColorPoint& AddGate(const std::string& color, float z) {
    SceneObject& object = Trigger("Gate", "ColorPoint", Vec3(0, 1, z), Vec3(15, 3, 0.5f));
    auto& gate = object.AddComponent<ColorPoint>();
    gate.myColor = color;
    return gate;
  }

  Diamond& AddDiamond(Vec3 position) {
    SceneObject& object = Trigger("Diamond", "Diamond", position, Vec3(1, 1, 1));
    // The burst effect is made before the Diamond component is added, so the child is already
    // there when the component arrives.
    engine.CreateObject("Blast", &object.GetTransform())
        .AddComponent<ParticleEffect>(ParticleKind::Burst);
    return object.AddComponent<Diamond>();
  }

  // The outer object is a trigger the player can walk into, while the bricks inside it have solid
  // colliders and bodies of their own. The component gets the bodies through its list.
  Bricks& AddWall(float z) {
    SceneObject& object = Trigger("Wall", "brick", Vec3(0, 1, z), Vec3(6, 2, 0.5f));
    auto& wall = object.AddComponent<Bricks>();
    for (int i = 0; i < 3; ++i) {
      SceneObject& brick = engine.CreateObject("Brick", &object.GetTransform());
      // Puts the three bricks at x = -2, 0 and 2, spread evenly over the trigger's width of 6.
      brick.GetTransform().SetLocalPosition(Vec3(-2 + 2 * i, 0, 0));
      brick.AddComponent<BoxCollider>();
      auto& body = brick.AddComponent<Body>();
      // A kinematic body is not moved by gravity, so the bricks stay stacked until something
      // changes this flag.
      body.isKinematic = true;
      wall.brickss.emplace_back(body);
    }
    return wall;
  }

  // The strip is centred on z, not started there: AddLava(60, 30) covers 45 to 75. It is 1 high
  // and centred on the ground, so half of that lies above it.
  SceneObject& AddLava(float z, float length) {
    return Trigger("Lava", "Lava", Vec3(0, 0, z), Vec3(15, 1, length));
  }
  SceneObject& AddObstacle(float z) {
    return Trigger("Obstacle", "Obstacles", Vec3(0, 1, z), Vec3(4, 2, 1));
  }
  // Belongs before the finish trigger on the track. The run-to-the-end test puts it at 85 and the
  // finish at 95, ahead of the end points at 100 and 104.
  SceneObject& AddStopPoint(float z) {
    return Trigger("StopPoint", "StopPoint", Vec3(0, 1, z), Vec3(15, 3, 1));
  }
  SceneObject& AddFinishTrigger(float z) {
    return Trigger("Finish", "Finish", Vec3(0, 1, z), Vec3(15, 3, 1));
  }
  // Camera triggers share one tag, so the name is what tells them apart.
  SceneObject& AddCameraTrigger(const std::string& name, float z) {
    return Trigger(name, "Cam", Vec3(0, 1, z), Vec3(15, 3, 1));
  }

  // The common part of the track content: a tagged box trigger centred on the position. The object
  // keeps its default scale, so the size is in world units. The object is returned so that callers
  // can add their own component to it.
  SceneObject& Trigger(const std::string& name, const std::string& tag, Vec3 position, Vec3 size) {
    SceneObject& object = engine.CreateObject(name);
    object.SetTag(tag);
    object.GetTransform().SetPosition(position);
    auto& collider = object.AddComponent<BoxCollider>();
    collider.size = size;
    collider.isTrigger = true;
    return object;
  }

  // --- The scripted pointer, in screen pixels ----------------------------------------------
  PointerInput& Pointer() { return engine.GetInput(); }
  float ScreenWidth() const { return static_cast<float>(engine.ScreenWidth()); }

  // --- What happened -------------------------------------------------------------------------
  int PlaysOf(const std::string& clip) {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise. Clips are matched by name, so a name that
    // was never played simply counts as 0.
    for (const PlayRecord& play : engine.GetAudio().Plays()) count += play.clip == clip;
    return count;
  }
  Vec3 Size() const { return player->mySize; }

  // Stays the first member. Members are destroyed in reverse order, so the references below go
  // before the engine that holds their objects.
  Engine engine;
  // This and the references after it are empty until the build step that fills them has run, so a
  // build step may use only what an earlier one has set.
  Ref<GameMaster> gm;
  Ref<PlayerManager> player;
  Ref<PlayerController> controller;
  Ref<PlayerCollision> collision;
  Ref<PlayerAnimationController> animation;
  Ref<Animator> animator;
  Ref<SpriteRenderer> point;
  Ref<Crown> crown;
  Ref<InGame> inGame;
  Ref<UIManager> uiManager;
  Ref<CameraFollow> cameraFollow;
  Ref<Boss> boss;
  Ref<Animator> bossAnimator;
  Ref<Crown> bossCrown;
  Ref<PointsGrade> pointsGrade;
  Ref<Game_Manager_ZOR> gameManager;
  Ref<Finish> finish;
  // The three parts of the power-up meter from left to right in building order; the first is also
  // the display's powerUpFill.
  std::vector<Ref<Image>> meterRow;

 private:
  // Static and given the options as an argument, because it runs while the engine member is being
  // initialised. The options_ member is declared further down and has no value yet at that point.
  static EngineOptions MakeOptions(const TinyLevelOptions& options) {
    EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    PrimaryAdSettings& primary = engineOptions.settings.primaryAds;
    primary.appId = "tiny-app";
    primary.bannerUnitId = "tiny-banner";
    primary.interstitialUnitId = "tiny-interstitial";
    primary.rewardedUnitId = "tiny-rewarded";
    engineOptions.settings.secondaryAds.gameId = "1234567";
    return engineOptions;
  }

  // A clip of 400 equal samples, short and not silent. The name is what matters: PlaysOf and the
  // recording device identify a clip by it.
  static AudioClipPtr Clip(const char* name) {
    return AudioClip::FromFloat(name, std::vector<float>(400, 0.2f));
  }

  // The saved data, the scene loader and the sound manager hang below one holder object, and the
  // holder's component refers to all three. The sound manager gets separate sources for effects
  // and background music.
  void BuildEssentials() {
    SceneObject& holder = engine.CreateObject("GameEssentials");
    auto& essentials = holder.AddComponent<GameEssentials>();
    essentials.sd =
        engine.CreateObject("SavedData", &holder.GetTransform()).AddComponent<SavedData>();
    essentials.SL =
        engine.CreateObject("SceneLoader", &holder.GetTransform()).AddComponent<SceneLoader>();
    SceneObject& sounds = engine.CreateObject("SoundHapticManager", &holder.GetTransform());
    auto& manager = sounds.AddComponent<SoundHapticManager>();
    manager.audioSource =
        engine.CreateObject("Effects", &sounds.GetTransform()).AddComponent<AudioSource>();
    manager.bgAS =
        engine.CreateObject("BgMusic", &sounds.GetTransform()).AddComponent<AudioSource>();
    // Each clip here is named exactly like the field it fills, so a test can count a sound by the
    // field's name.
    manager.collectingHuman = Clip("collectingHuman");
    manager.diamondCollecting = Clip("diamondCollecting");
    manager.colorChange = Clip("colorChange");
    manager.powerUp = Clip("powerUp");
    manager.confettinBlast = Clip("confettinBlast");
    manager.punching = Clip("punching");
    manager.powerIncrease = Clip("powerIncrease");
    manager.wrongColor = Clip("wrongColor");
    manager.brickWall = Clip("brickWall");
    manager.lavaBurn = Clip("lavaBurn");
    manager.blowTaken = Clip("blowTaken");
    essentials.SHM = manager;
  }

  void BuildMaster() {
    SceneObject& object = engine.CreateObject("GameMaster");
    auto& master = object.AddComponent<GameMaster>();
    // One round adds one skybox, one fog colour and one water texture, so the three lists keep the
    // same length and an index means the same sky in each. With zero skies all three stay empty.
    for (int i = 0; i < options_.skies; ++i) {
      // Rises by 0.1 a sky, giving 0, 0.1 and 0.2 for the default three, so that the colours show
      // which sky is in use.
      const float shade = static_cast<float>(i) / 10.0f;
      master.skyboxs.push_back(
          Material::Sky("Sky" + std::to_string(i), Color(shade, 0.5f, 1, 1), Color(1, 1, 1, 1)));
      master.fogColors.push_back(Color(shade, shade, shade, 1));
      master.waterTextures.push_back(
          MakeSolidTexture("Water" + std::to_string(i), Color(0, 0, shade, 1)));
    }
    // The rainbow has a sky, fog and water of its own outside the lists, in colours that none of
    // the numbered skies use.
    master.skybox_MultColor = Material::Sky("Rainbow", Color(1, 0, 1, 1), Color(0, 1, 1, 1));
    master.fog_skboxColor = Color(0.9f, 0.2f, 0.9f, 1);
    master.waterTex = MakeSolidTexture("RainbowWater", Color(1, 0, 1, 1));
    master.toObtainCrown = options_.toObtainCrown;
    master.toObtainPowerUp = options_.toObtainPowerUp;
    // A fixed total, not tied to how many members a test puts on the track.
    master.totalCollectablePartner = 20;
    master.leftSparyConfetti = Effect(object, "LeftConfetti", ParticleKind::Confetti);
    master.rightSparyConfetti = Effect(object, "RightConfetti", ParticleKind::Confetti);
    gm = master;
  }

  // Builds from the outside in: canvas, manager, display, then the meter and the other widgets.
  // The public references are set at the end, once the display and the flow are complete.
  void BuildHud() {
    Canvas& canvas = Canvas::Create(engine, "Canvas");
    SceneObject& hud = engine.CreateObject("UIManager", &canvas.GetTransform());
    auto& manager = hud.AddComponent<UIManager>();
    SceneObject& panel = engine.CreateObject("ingameObj", &hud.GetTransform());
    auto& display = panel.AddComponent<InGame>();
    manager.ingameObj = panel;
    SceneObject& meter = engine.CreateObject("PowerUpMeter", &panel.GetTransform());
    for (int i = 0; i < 3; ++i) {
      auto& image = engine.CreateObject("Part" + std::to_string(i), &meter.GetTransform())
                        .AddComponent<Image>();
      image.color = Color(0.2f, 0.6f, 1, 1);
      meterRow.emplace_back(image);
    }
    // The first part doubles as the fill the display drives. It starts empty, and a test can set
    // its amount directly to shorten a rainbow.
    display.powerUpFill = meterRow[0];
    display.powerUpFill->SetFillAmount(0);
    AddTinyHudWidgets(engine, display);
    // The flow takes the manager because the objects for a won and a lost level are made inside
    // the flow's dialogs but belong to the manager's fields.
    gameManager = BuildFlow(manager);
    inGame = display;
    uiManager = manager;
  }

  // The level flow with bare dialogs and the advert objects, so a level's end runs through.
  Ref<Game_Manager_ZOR> BuildFlow(UIManager& manager) {
    engine.CreateObject("PrimaryAdsLoader").AddComponent<PrimaryAdsLoader>();
    engine.CreateObject("AdsShow").AddComponent<AdsShow>();
    SceneObject& object = engine.CreateObject("Game_Manager_ZOR");
    auto& flow = object.AddComponent<Game_Manager_ZOR>();
    // Makes an empty dialog below the flow, shown or hidden as asked. The menu dialog alone starts
    // shown, which is the state before the tap.
    auto dialog = [&](const char* name, bool shown) {
      SceneObject& made = engine.CreateObject(name, &object.GetTransform());
      made.SetActive(shown);
      return Ref<SceneObject>(made);
    };
    flow.GamePlay_Menu_dilogue = dialog("GamePlay_Menu_dilogue", true);
    flow.GamePlay_dilogue = dialog("GamePlay_dilogue", false);
    flow.Level_Pause_dilogue = dialog("Level_Pause_dilogue", false);
    flow.Rate_Us_dilogue = dialog("Rate_Us_dilogue", false);
    flow.Level_Complete_dilogue = dialog("Level_Complete_dilogue", false);
    flow.Level_Fail_dilogue = dialog("Level_Fail_dilogue", false);
    flow.Loading_GamePlay_dilogue = dialog("Loading_GamePlay_dilogue", false);
    // Sits below a dialog that starts hidden, so it cannot be seen before that dialog opens,
    // although it is active itself. The same goes for the failed level's object.
    manager.levelcompleteObj =
        engine.CreateObject("levelcompleteObj", &flow.Level_Complete_dilogue->GetTransform());
    manager.levelfailObj =
        engine.CreateObject("levelfailObj", &flow.Level_Fail_dilogue->GetTransform());
    auto label = [&](const char* name) {
      return Ref<Text>(engine.CreateObject(name, &object.GetTransform()).AddComponent<Text>());
    };
    flow.RandomCash_text = label("RandomCash_text");
    flow.Total_Cash_Txt_Complete = label("Total_Cash_Txt_Complete");
    flow.Total_Cash_Txt_fail = label("Total_Cash_Txt_fail");
    flow.TotalCash_GamePLay = label("TotalCash_GamePLay");
    flow.current_Levl_Text = label("current_Levl_Text");
    flow.Click_sounds =
        engine.CreateObject("Click_sounds", &object.GetTransform()).AddComponent<AudioSource>();
    flow.Click_sounds->clip = Clip("buttonClick");
    flow.Bg_Sounds =
        engine.CreateObject("Bg_Sounds", &object.GetTransform()).AddComponent<AudioSource>();
    return flow;
  }

  // Makes the camera and its viewpoints but not the follow component, whose target is the player,
  // who does not exist yet. The pointers saved at the end carry the pieces over to BuildPlayer.
  void BuildCamera() {
    SceneObject& rig = engine.CreateObject("CameraRig");
    SceneObject& object = engine.CreateObject("Main Camera", &rig.GetTransform());
    object.GetTransform().SetPosition(Vec3(0, 12, -14));
    object.AddComponent<Camera>();
    auto& shake = object.AddComponent<CameraShake>();
    // Starts switched off, so the camera is still until something enables the shake.
    shake.SetEnabled(false);
    SceneObject& stationary = engine.CreateObject("FightView");
    // Beside the track and just short of the end points, with the boss further on at z = 110.
    stationary.GetTransform().SetPosition(Vec3(8, 6, 96));
    SceneObject& end = engine.CreateObject("EndView");
    cam1Object = &engine.CreateObject("Cam1");
    cam2Object = &engine.CreateObject("Cam2");
    // Of the two camera objects the first starts active and the second hidden, so a switch between
    // them can be seen.
    cam2Object->SetActive(false);
    cameraRoot = &object;
    stationaryView = &stationary.GetTransform();
    endView = &end.GetTransform();
    cameraShake = shake;
  }

  // Keeps the boss's parts as public references and adds the two end markers. They stand at z =
  // 100 and 104, both in front of the boss at 110.
  void BuildBossAndFinish() {
    const TinyBoss fighter = BuildTinyBoss(engine);
    boss = fighter.boss;
    bossAnimator = fighter.animator;
    bossCrown = fighter.crown;
    SceneObject& markers = engine.CreateObject("Finish");
    auto& end = markers.AddComponent<Finish>();
    SceneObject& first = engine.CreateObject("FirstEndPoint", &markers.GetTransform());
    first.GetTransform().SetPosition(Vec3(0, 0, 100));
    SceneObject& last = engine.CreateObject("LastEndPoint", &markers.GetTransform());
    last.GetTransform().SetPosition(Vec3(0, 0, 104));
    end.firstEndPoint = first;
    end.lastEndPoint = last;
    finish = end;
  }

  void BuildLadder() {
    pointsGrade = BuildTinyLadder(engine, options_.ladderColors, options_.ladderWall);
  }

  // Puts the player's components on the root, and the trigger, the model, the effects and the
  // crown on child objects. It runs last because it finishes the camera as well.
  void BuildPlayer() {
    SceneObject& root = engine.CreateObject("Player");
    auto& manager = root.AddComponent<PlayerManager>();
    collision = root.AddComponent<PlayerCollision>();
    auto& control = root.AddComponent<PlayerController>();
    control.speed = 30;
    controller = control;
    // An extra component beside the usual controller, not a replacement for it. The manager's
    // isSpecialLevel is set from the same option further down, so the two agree.
    if (options_.specialLevel) root.AddComponent<SimpleMovement>();
    // Kinematic, so code that sets the position decides where the player is and gravity does not
    // pull it away.
    root.AddComponent<Body>().isKinematic = true;
    SceneObject& trigger = engine.CreateObject("myCollider", &root.GetTransform());
    auto& capsule = trigger.AddComponent<CapsuleCollider>();
    capsule.isTrigger = true;
    // One unit up from the feet, the height at which members, gates and walls are placed. The
    // run-end test checks that this point never sinks to 0.5 or lower.
    capsule.center = Vec3(0, 1, 0);

    // MaterialOf hands out these same materials for crowd members. The model further down starts
    // with the pink one, so at first a pink member matches the player and a green or yellow one
    // does not.
    manager.greenMat = Material::Toon("Green", kGreen, kGreen * 0.6f);
    manager.pinkMat = Material::Toon("Pink", kPink, kPink * 0.6f);
    manager.yellowMat = Material::Toon("Yellow", kYellow, kYellow * 0.6f);
    manager.raindowMat = Material::Toon("Rainbow", Color(1, 1, 1, 1), Color(0.5f, 0.5f, 0.5f, 1));
    manager.darkGreen = Color(0.1f, 0.4f, 0.1f, 1);
    manager.darkPink = Color(0.5f, 0.1f, 0.3f, 1);
    manager.darkYellow = Color(0.5f, 0.4f, 0.1f, 1);
    // A quarter a step, so four steps add 1. The feedback tests count on that when they take four
    // growth steps from the smallest size to the full one.
    manager.increaseRate = Vec3(0.25f);
    manager.mulRate = 2;
    manager.damageRate = 0.5f;
    manager.isSpecialLevel = options_.specialLevel;
    manager.positivePoint = MakeSprite("plus");
    manager.negativePoint = MakeSprite("minus");
    // The effects are children of the player's root, so they travel with the player along the
    // track.
    manager.greenEffect = Effect(root, "GreenEffect", ParticleKind::Sparkle);
    manager.pinkEffect = Effect(root, "PinkEffect", ParticleKind::Sparkle);
    manager.yellowEffec = Effect(root, "YellowEffect", ParticleKind::Sparkle);
    manager.rightPunchEffect = Effect(root, "RightPunch", ParticleKind::Burst);
    manager.leftPunchEffect = Effect(root, "LeftPunch", ParticleKind::Burst);
    manager.kickPunchEffect = Effect(root, "KickPunch", ParticleKind::Burst);
    manager.speedEffect = Effect(root, "Speed", ParticleKind::SpeedLines);
    manager.lavaEffect = Effect(root, "Lava", ParticleKind::Lava);

    SceneObject& model = engine.CreateObject("Model", &root.GetTransform());
    model.AddComponent<SkinnedRenderer>().SetSharedMaterial(manager.pinkMat);
    // The animator and the animation controller share the model object, not the root where the
    // manager is.
    animator = model.AddComponent<Animator>(AnimatorController::Player());
    animation = model.AddComponent<PlayerAnimationController>();
    point = engine.CreateObject("Point", &root.GetTransform()).AddComponent<SpriteRenderer>();

    SceneObject& crownObject = engine.CreateObject("Crown", &root.GetTransform());
    // The same box as the boss's crown, but on an unscaled parent, so this crown starts 2.2 above
    // the ground in the world too.
    crownObject.GetTransform().SetLocalPosition(Vec3(0, 2.2f, 0));
    crownObject.AddComponent<BoxCollider>().size = Vec3(0.6f, 0.3f, 0.6f);
    crownObject.AddComponent<Body>().isKinematic = true;
    manager.crown = crownObject.AddComponent<Crown>();
    crown = manager.crown;
    player = manager;

    // Completes the camera now that there is a target. The dereferences below need the pointers
    // from BuildCamera and would be null dereferences if the two steps changed places.
    auto& follow = cameraRoot->AddComponent<CameraFollow>();
    follow.target = root;
    follow.speed = 40;
    follow.stationaryObj = *stationaryView;
    follow.endObj = *endView;
    follow.cameraShake = cameraShake;
    follow.cam1 = *cam1Object;
    follow.cam2 = *cam2Object;
    cameraFollow = follow;
  }

  // Makes an effect on a child object of its own, so one parent can carry many effects under
  // different names.
  Ref<ParticleEffect> Effect(SceneObject& parent, const std::string& name, ParticleKind kind) {
    return engine.CreateObject(name, &parent.GetTransform()).AddComponent<ParticleEffect>(kind);
  }

  TinyLevelOptions options_;
  // Plain pointers that only bridge the gap between BuildCamera and BuildPlayer. The engine holds
  // the objects, so nothing is freed here.
  SceneObject* cameraRoot = nullptr;
  SceneObject* cam1Object = nullptr;
  SceneObject* cam2Object = nullptr;
  Transform* stationaryView = nullptr;
  Transform* endView = nullptr;
  Ref<thumparo::CameraShake> cameraShake;
};

}  // namespace thumparo::testing
