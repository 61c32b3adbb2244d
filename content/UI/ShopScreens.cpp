// The shop and progress screens. Map:
//   DressHand        accessory models onto a hand, with their HandAccessory components
//   ShopCell         the cell template: picture, price or video count, highlight, lock
//   BuildShop        top bar (coins, title, close), the lower panel with the grid and buttons
//   BuildProgress    the picture that fills, its percentage, titles and buttons
// Sizes are canvas units of the 1080 × 1920 reference screen.

#include "UI/ShopScreens.h"

#include "Models/Accessories.h"
#include "Models/AccessoryPictures.h"
#include "UI/GameSprites.h"
#include "UI/UIBuild.h"
#include "gameplay/HandAccessory.h"
#include "gameplay/HandAccessoryParent.h"
#include "ui/ButtonBase.h"
#include "ui/ProgressDisplay.h"
#include "ui/ProgressView.h"
#include "ui/ShopItemUi.h"
#include "ui/ShopView.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/Render/Renderer.h>
#include <Engine/Tween/Tween.h>
#include <Engine/UI/GridLayoutGroup.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>

namespace Content::UI {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

// These screens keep their own palette. Ink and Cream match the values in ScreenColors.h, but
// Violet is a different shade here, so an edit to the shared colours does not reach this file.
const Color Ink = Color::Hex(0x2B2D42);
const Color Cream = Color::Hex(0xFFF4E0);
const Color CoinGold = Color::Hex(0xFFC23A);
const Color Violet = Color::Hex(0x7B5CFF);
const Color Mint = Color::Hex(0x2EC47A);

// The hand's root: the nearest object at or above `t` with the "Palm" joint.
Engine::Transform* HandRootAbove(Engine::Transform& t) {
    // The walk starts at `t` itself and climbs one parent at a time, so with nested matches the
    // innermost one is returned.
    for (Engine::Transform* at = &t; at; at = at->Parent())
        if (at->Find("Palm"))
            return at;
    // The climb ran past the topmost parent. DressHand takes null to mean there is no hand to
    // dress.
    return nullptr;
}

// Builds one complete cell under `parent` and returns its component. BuildShop hands this function
// itself to the shop view as `itemTemplate`. The order of creation is the order of layers:
// highlight, then face, then the locked cover.
Game::UI::ShopItemUi& ShopCell(Engine::Transform& parent) {
    const Vector2 size{320.f, 170.f};
    GameObject& cell = GameObject::Create("Cell", &parent);
    cell.AddComponent<Engine::UI::RectTransform>().Place({0.5f, 0.5f}, size);
    // The highlight is 18 units larger than the cell in both directions: 338 × 188 behind 320 ×
    // 170 leaves a rim 9 units wide on each side.
    Game::UI::ShopItemUi::Parts parts;
    // The highlight rims the cell from behind.
    parts.highlight = &Image(cell.GetTransform(), "Highlight", {{0.5f, 0.5f}, size + Vector2(18.f)},
                             Color::Hex(0xFF9F1C), PanelSprite)
                           .GetGameObject();
    auto& face = Image(cell.GetTransform(), "Face", {{0.5f, 0.5f}, size}, Color::White(), PanelSprite, true);
    auto& button = face.GetGameObject().AddComponent<Game::UI::ButtonBase>();
    // The face is the animation object rather than the cell. The picture, price and video count
    // are its children and go with it, while Highlight and Locked are its siblings and stay where
    // they are.
    button.AnimationObject = &face.GetTransform();
    parts.button = &button;
    // Placement offsets run from the matching edge of the element, so disc and icon share a
    // centre: 14 + 150 / 2 and 7 + 164 / 2 both give 89 units from the left edge. Change one size
    // and its offset has to follow.
    Image(face.GetTransform(), "IconBack", {{0.f, 0.5f}, {150.f, 150.f}, {14.f, 0.f}}, Color::Hex(0xE9F3FF),
          DiscSprite);
    parts.icon =
        &Image(face.GetTransform(), "Icon", {{0.f, 0.5f}, {164.f, 164.f}, {7.f, 0.f}}, Color::White());

    // A fully transparent image that serves as a container, so that coin and amount can be
    // switched together through `priceArea`.
    auto& price =
        Image(face.GetTransform(), "Price", {{1.f, 0.5f}, {136.f, 120.f}, {-8.f, 0.f}}, Color(0, 0, 0, 0));
    Image(price.GetTransform(), "Coin", {{0.5f, 1.f}, {54.f, 54.f}, {0.f, -4.f}}, CoinGold, CoinSprite);
    parts.priceText =
        &Label(price.GetTransform(), "Amount", {{0.5f, 0.f}, {160.f, 60.f}, {0.f, 0.f}}, "0", 46.f, Ink);
    parts.priceArea = &price.GetGameObject();

    // Same anchor, size and offset as Price, so the two areas lie exactly on top of each other.
    // Both are still active when this function returns; `priceArea` and `rewardArea` let
    // ShopItemUi deal with each as a whole.
    auto& reward =
        Image(face.GetTransform(), "Reward", {{1.f, 0.5f}, {136.f, 120.f}, {-8.f, 0.f}}, Color(0, 0, 0, 0));
    Image(reward.GetTransform(), "Video", {{0.5f, 1.f}, {58.f, 58.f}, {0.f, -2.f}}, Violet, PlaySprite);
    parts.rewardText =
        &Label(reward.GetTransform(), "Count", {{0.5f, 0.f}, {160.f, 60.f}, {0.f, 0.f}}, "0/0", 46.f, Violet);
    parts.rewardArea = &reward.GetGameObject();

    // Hangs on the cell, not on the face, and is created after it with the same size, so it hides
    // picture and price together when active. It starts inactive.
    auto& locked =
        Image(cell.GetTransform(), "Locked", {{0.5f, 0.5f}, size}, Color::Hex(0xC9CDD8), PanelSprite);
    Image(locked.GetTransform(), "Lock", {{0.5f, 0.5f}, {86.f, 86.f}}, Color::Hex(0x8A90A2), LockSprite);
    parts.locked = &locked.GetGameObject();
    locked.GetGameObject().SetActive(false);

    // Added last, because SetUp takes the parts as one finished set.
    auto& item = cell.AddComponent<Game::UI::ShopItemUi>();
    item.SetUp(parts);
    return item;
}

// A button with a picture left of its label.
Game::UI::ButtonBase& IconButton(Engine::Transform& parent, const std::string& name, const Placement& at,
                                 const std::string& label, Color color, const char* sprite, Color spriteColor,
                                 Engine::UI::Text** labelOut) {
    // The button is made with an empty label at size 60; the text goes in below, after the label
    // has been moved clear of the picture.
    Game::UI::ButtonBase& button = Button(parent, name, at, "", color, 60.f);
    Image(button.GetTransform(), "Icon", {{0.f, 0.5f}, {86.f, 86.f}, {36.f, 0.f}}, spriteColor, sprite);
    // Relies on Button() calling its text child "Label". If that name changes there, this lookup
    // has to change with it.
    Engine::UI::Text* text =
        button.GetTransform().Find("Label")->GetGameObject().GetComponent<Engine::UI::Text>();
    // Makes room for the picture. On a 470-unit button the icon spans 36 to 122 from the left
    // edge, and the label, 320 wide and shifted right by 55, spans 130 to 450.
    text->GetRectTransform().Place({0.5f, 0.5f}, at.size - Vector2(150.f, 0.f), {55.f, 0.f});
    text->SetText(label);
    // Optional result: callers that change the text later pass a pointer, while the claim button
    // of the progress screen passes null because its text stays fixed.
    if (labelOut)
        *labelOut = text;
    return button;
}

// Lays out the widgets first, collecting pointers to them in `parts`, then gives the whole set to
// a ShopView on the canvas. The returned view lives on that canvas object.
Game::UI::ShopView& BuildShop(Engine::Transform& uiRoot) {
    GameObject& canvas = OverlayCanvas("ShopView", 20, &uiRoot);
    Game::UI::ShopView::Parts parts;
    const Color backing(0.13f, 0.1f, 0.3f, 0.6f);

    // Top bar: the coins on the left, the title, the close button on the right.
    auto& coins = Image(canvas.GetTransform(), "Coins", {{0.f, 1.f}, {330.f, 110.f}, {36.f, -120.f}}, backing,
                        PanelSprite);
    Image(coins.GetTransform(), "Coin", {{0.f, 0.5f}, {76.f, 76.f}, {18.f, 0.f}}, CoinGold, CoinSprite);
    parts.coinText = &Label(coins.GetTransform(), "Amount", {{0.f, 0.5f}, {220.f, 100.f}, {100.f, 0.f}}, "0",
                            62.f, Color::White());
    // Sits right under the coin counter with the same left edge and size: the counter ends at 120
    // + 110 = 230 below the top, and this begins at 240. It is hidden until a reward is shown.
    parts.rewardBurst = &Label(canvas.GetTransform(), "RewardBurst",
                               {{0.f, 1.f}, {330.f, 110.f}, {36.f, -240.f}}, "+0", 78.f, CoinGold);
    parts.rewardBurst->GetGameObject().SetActive(false);
    auto& title = Image(canvas.GetTransform(), "TitleBack", {{0.5f, 1.f}, {330.f, 110.f}, {0.f, -120.f}},
                        backing, PanelSprite);
    Label(title.GetTransform(), "Title", {{0.5f, 0.5f}, {330.f, 110.f}}, "SHOP", 70.f, Color::White());
    // The button is taller than the counter and the title, so its offset is smaller to keep one
    // centre line: 110 + 65 and 120 + 55 are both 175 below the top.
    parts.closeButton =
        &Button(canvas.GetTransform(), "CloseButton", {{1.f, 1.f}, {130.f, 130.f}, {-36.f, -110.f}}, "X",
                Color::Hex(0xFF6B6B), 70.f);

    // The lower panel: the grid, then the buy and reward buttons.
    auto& bottom = Image(canvas.GetTransform(), "Bottom", {{0.5f, 0.f}, {1080.f, 1120.f}, {0.f, 0.f}}, Cream,
                         PanelSprite, true);
    parts.bottomRect = &bottom.GetRectTransform();
    GameObject& grid = GameObject::Create("Collection", &bottom.GetTransform());
    // The pivot is given explicitly as top centre, so the grid hangs 22 units below the panel's
    // top edge and ends at 942, just above the buttons at 956.
    grid.AddComponent<Engine::UI::RectTransform>().Place({0.5f, 1.f}, {1060.f, 920.f}, {0.f, -22.f},
                                                         Vector2(0.5f, 1.f));
    auto& layout = grid.AddComponent<Engine::UI::GridLayoutGroup>();
    // The column count comes from the view, so that layout and view agree on it.
    layout.Columns = Game::UI::ShopView::Columns;
    // Must equal the size set in ShopCell. With the spacing and padding below, five rows fit: 12 +
    // 5 × 170 + 4 × 12 = 910 of the grid's 920 units.
    layout.CellSize = {320.f, 170.f};
    layout.Spacing = {22.f, 12.f};
    layout.Padding.top = 12.f;
    parts.collection = &grid.GetTransform();
    // No cell is made here. The view receives the function and can build cells under `collection`
    // as it needs them.
    parts.itemTemplate = &ShopCell;

    Engine::UI::Text* price = nullptr;
    // The two buttons mirror each other around the centre. Each is 470 wide and 262 off it, which
    // leaves 27 units on either side of the middle, a gap of 54.
    parts.buyButton =
        &IconButton(bottom.GetTransform(), "BuyButton", {{0.5f, 1.f}, {470.f, 140.f}, {-262.f, -956.f}},
                    "BUY", Mint, CoinSprite, CoinGold, &price);
    // The price and the word "BUY" share one label, so writing a price replaces the word.
    parts.buyPrice = price;
    parts.rewardedButton =
        &IconButton(bottom.GetTransform(), "RewardedButton", {{0.5f, 1.f}, {470.f, 140.f}, {262.f, -956.f}},
                    "+0", Violet, PlaySprite, Color::White(), &parts.rewardedLabel);
    // Passed as a function, which lets the view dress a hand without including the accessory
    // models.
    parts.dressHand = &DressHand;

    auto& shop = canvas.AddComponent<Game::UI::ShopView>();
    // The parts are moved away here; nothing may read them afterwards.
    shop.SetUp(std::move(parts));
    return shop;
}

// Builds the progress canvas in layers: dimmed backdrop, glow, titles, picture, buttons. Two
// components split the work: ProgressDisplay gets the pieces of the picture, and ProgressView gets
// that display with the titles and buttons.
void BuildProgress(Engine::Transform& uiRoot) {
    GameObject& canvas = OverlayCanvas("ProgressView", 16, &uiRoot);
    FullScreenImage(canvas.GetTransform(), "Dim", Color(0.12f, 0.08f, 0.3f, 0.92f), true);
    auto& glow = Image(canvas.GetTransform(), "Glow", {{0.5f, 0.56f}, {900.f, 900.f}},
                       Color(1.f, 0.85f, 0.4f, 0.16f), DiscSprite);
    Game::UI::ProgressView::Parts view;
    // The two titles share one place and both start active, so they must not be shown together.
    view.challengeTitle = &Label(canvas.GetTransform(), "ChallengeTitle", {{0.5f, 0.85f}, {1000.f, 200.f}},
                                 "NEW ITEM ON ITS WAY", 84.f, Color::White())
                               .GetGameObject();
    view.newItemTitle = &Label(canvas.GetTransform(), "NewItemTitle", {{0.5f, 0.85f}, {1000.f, 200.f}},
                               "NEW ITEM UNLOCKED!", 90.f, CoinGold)
                             .GetGameObject();

    // The picture: its outline, and the filled picture revealed from the bottom.
    const float side = 600.f;
    GameObject& display = GameObject::Create("ProgressDisplay", &canvas.GetTransform());
    display.AddComponent<Engine::UI::RectTransform>().Place({0.5f, 0.56f}, {side, side});
    Game::UI::ProgressDisplay::Parts parts;
    parts.shine = &glow.GetGameObject();
    // Shadow, outline and filled picture all pivot on their bottom centre. Outline and filled
    // picture therefore line up at the bottom, with the shadow 12 units right and down.
    parts.parent = &Image(display.GetTransform(), "Shadow", {{0.5f, 0.f}, {side, side}, {12.f, -12.f}},
                          Color(0.f, 0.f, 0.f, 0.35f), {}, false);
    parts.parent->GetRectTransform().SetPivot({0.5f, 0.f});
    parts.parent->GetRectTransform().SetAnchoredPosition({12.f, -12.f});
    parts.emptyImage = &Image(display.GetTransform(), "Outline", {{0.5f, 0.f}, {side, side}}, Color::White());
    parts.emptyImage->GetRectTransform().SetPivot({0.5f, 0.f});
    parts.emptyImage->GetRectTransform().SetAnchoredPosition({0.f, 0.f});
    GameObject& mask = GameObject::Create("Mask", &display.GetTransform());
    auto& maskRect = mask.AddComponent<Engine::UI::RectTransform>();
    // Both anchors sit on the bottom centre, so the offsets give the size directly: 640 wide and 0
    // high, which reveals nothing at first. Raising the top offset to 300 uncovers the lower half
    // of the 600-unit picture.
    maskRect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    maskRect.SetPivot({0.5f, 0.f});
    maskRect.SetOffsetMin({-side * 0.5f - 20.f, 0.f});
    maskRect.SetOffsetMax({side * 0.5f + 20.f, 0.f});
    mask.AddComponent<Engine::UI::Mask>().ShowMaskGraphic = false;
    parts.maskRect = &maskRect;
    // Keeps its full size and is fixed to the bottom of the mask, so a rising mask uncovers the
    // picture without stretching or moving it.
    parts.filledImage = &Image(mask.GetTransform(), "Filled", {{0.5f, 0.f}, {side, side}}, Color::White());
    parts.filledImage->GetRectTransform().SetPivot({0.5f, 0.f});
    parts.filledImage->GetRectTransform().SetAnchoredPosition({0.f, 0.f});
    // Anchored to the top edge of the mask, so the line travels with the fill level. Its width of
    // 640 equals that of the mask.
    parts.separator = &Image(mask.GetTransform(), "Separator",
                             {{0.5f, 1.f}, {side + 40.f, 10.f}, {0.f, -5.f}}, Color::White(), PanelSprite);
    // Sparkles inside the accessory's shape while it fills.
    auto& sparkleMask =
        Image(display.GetTransform(), "SpriteMask", {{0.5f, 0.5f}, {side, side}}, Color::White());
    // The image gives the mask its shape but is not drawn itself; otherwise a white silhouette
    // would cover the picture.
    sparkleMask.GetGameObject().AddComponent<Engine::UI::Mask>().ShowMaskGraphic = false;
    parts.spriteMask = &sparkleMask;
    GameObject& sparkles = GameObject::Create("Sparkles", &sparkleMask.GetTransform());
    sparkles.AddComponent<Engine::UI::RectTransform>().Stretch();
    const Vector2 spots[] = {{-150.f, 120.f}, {90.f, 200.f}, {180.f, -60.f}, {-60.f, -170.f}, {20.f, 40.f}};
    for (const Vector2& at : spots) {
        auto& spark = Image(sparkles.GetTransform(), "Spark", {{0.5f, 0.5f}, {46.f, 46.f}, at},
                            Color(1.f, 1.f, 0.85f, 0.9f), DiscSprite);
        // The duration depends on the spot's x, so the sparks drift out of step: x = -150 gives
        // 0.345 seconds and x = 180 gives 0.576.
        Engine::Tweens::Scale(spark.GetTransform(), 0.3f, 0.45f + 0.07f * at.x / 100.f)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetUpdate(true)
            .SetTarget(&spark);
    }
    parts.maskParticle = &sparkles;
    sparkles.SetActive(false);
    parts.progressText = &Label(display.GetTransform(), "Percent",
                                {{0.5f, 0.f}, {500.f, 150.f}, {0.f, -170.f}}, "0%", 110.f, Color::White());
    auto& progressDisplay = display.AddComponent<Game::UI::ProgressDisplay>();
    progressDisplay.SetUp(parts);
    view.progressDisplay = &progressDisplay;

    // Continue and claim take the same rectangle, so one of them has to be hidden whenever the
    // other is in use.
    view.continueButton = &Button(canvas.GetTransform(), "ContinueButton", {{0.5f, 0.16f}, {560.f, 170.f}},
                                  "CONTINUE", Mint, 66.f);
    view.claimButton = &IconButton(canvas.GetTransform(), "ClaimButton", {{0.5f, 0.16f}, {560.f, 170.f}},
                                   "CLAIM", Violet, PlaySprite, Color::White(), nullptr);
    // The zero alpha hides the button's background and leaves just the words, a quieter choice
    // than the button above.
    view.missButton = &Button(canvas.GetTransform(), "MissButton", {{0.5f, 0.07f}, {420.f, 110.f}},
                              "No, thanks", Color(1.f, 1.f, 1.f, 0.f), 52.f);
    canvas.AddComponent<Game::UI::ProgressView>().SetUp(view);
}

} // namespace

// Runs in a fixed order: find the hand, register its mesh object, build and set up each accessory,
// then cache. It does not look for models from an earlier call, so call it once per hand.
void DressHand(Game::Components::HandAccessoryParent& hap) {
    Engine::Transform* handRoot = HandRootAbove(hap.GetTransform());
    if (!handRoot) {
        Engine::Log::Warning(
            "HandAccessoryParent \"" + hap.GetGameObject().Name() +
            "\" is not on a hand (no \"Palm\" joint above it): it wears nothing. Put it under the "
            "hand's root.");
        return;
    }
    // Optional: without a "HandGeo" object the accessories are still built, and `hap` just gets no
    // hand object from here.
    if (Engine::Transform* geo = handRoot->Find("HandGeo"))
        hap.SetHandGeo(&geo->GetGameObject());
    for (std::string_view id : Models::AccessoryIds()) {
        const Models::AccessoryModel model = Models::BuildAccessory(id, *handRoot, hap.GetTransform());
        auto& accessory = model.root->AddComponent<Game::Components::HandAccessory>();
        // The id is a view into text held elsewhere, so a string of its own is made for the
        // component.
        accessory.SetUp(std::string(id), model.coversHand, model.parts);
        accessory.SetPictures(Models::ShopSpriteName(id), Models::ProgressIconWhiteName(id),
                              Models::ProgressIconName(id));
        // Models start hidden, so a freshly dressed hand shows none of them.
        model.root->SetActive(false);
    }
    // Comes after the loop because it can take in only the accessories that exist by then.
    hap.Cache();
}

Game::UI::ShopView& BuildShopScreens(Engine::Transform& uiRoot) {
    // Pictures only where something draws them; headless runs skip the renders.
    if (Engine::World* world = Engine::World::Current(); world && Engine::Render::Renderer::Of(*world))
        Models::RegisterAccessoryPictures();
    // Both screens are built after the pictures are registered. Just the shop is returned; the
    // progress screen is left on its own canvas.
    BuildProgress(uiRoot);
    return BuildShop(uiRoot);
}

} // namespace Content::UI
