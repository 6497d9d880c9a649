#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/themes/CardThemes.h"
#include "game/Enums.h"
#include "interface/layer/Element.h"
#include "interface/layer/Image.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"

// The pictures of the how-to-play pages: small cards drawn with the player's card art, arrows
// and tap marks over a patch of table. Pictures are laid out in picture pixels from their
// top-left corner, like the windows.
namespace quillory::lindrel {
class ConfigData;
}

namespace quillory::lindrel::tutorial {

// Where the pictures' cards take their images from: the faces of the current front theme and
// the image of the current back theme, as asset names of the "themes" bundle.
class CardArt {
public:
    // No art: every card draws its own face of shapes.
    CardArt() = default;
    CardArt(std::optional<FrontCardTheme> front, std::optional<BackCardTheme> back)
        : m_Front(std::move(front)), m_Back(std::move(back)) {}

    // The art of the player's themes in `config` (ft_6 and bc_25 until chosen, or without
    // settings), read only while something can draw it: without the shared texture cache
    // (headless) it is none. A missing "themes" bundle leaves it none as well.
    static CardArt Current(const ConfigData* config);

    // Asset names; empty when the theme has none.
    std::string Face(CardSuit suit, int rank0) const;
    std::string Back() const;

private:
    std::optional<FrontCardTheme> m_Front;
    std::optional<BackCardTheme> m_Back;
};

// One card at 5:7. With art it shows the theme's image; without, a white face with its index
// (or a plain back), so a picture reads the same with or without a renderer.
class TutorialCard final : public ui::Element {
public:
    TutorialCard(CardSuit suit, int rank0, bool faceUp);

    CardSuit Suit() const { return m_Suit; }
    int Rank0() const { return m_Rank0; }
    bool FaceUp() const { return m_FaceUp; }
    // Takes the card's image from `art`.
    void Apply(const CardArt& art);
    // The asset shown (empty: the face of shapes).
    const std::string& Asset() const { return m_Asset; }
    // A gold outline around the card: the cards a page talks about.
    void SetHighlighted(bool on);

private:
    CardSuit m_Suit;
    int m_Rank0;
    bool m_FaceUp;
    std::string m_Asset;
    ui::Panel* m_Glow = nullptr;
    ui::Panel* m_Body = nullptr;
    ui::Image* m_Art = nullptr;
    ui::Label* m_Index = nullptr;
};

// A thick arrow from one picture point to another along a gentle curve (`bend`: how far the
// curve's middle leaves the straight line, to the arrow's left; negative bends to the right),
// drawn in gold with a dark edge so that it reads over cards and table alike.
class TutorialArrow final : public ui::Element {
public:
    TutorialArrow(ui::Vec2 from, ui::Vec2 to, float bend, float thickness = 14.0f);
    void Draw(ui::DrawContext& context) const override;

private:
    ui::Vec2 m_From, m_To;
    float m_Bend;
    float m_Thickness;
};

// Where a finger taps: a filled dot inside two fading rings.
class TapMark final : public ui::Element {
public:
    TapMark() : Element("Tap") { SetBlocksPointer(false); }
    void Draw(ui::DrawContext& context) const override;
};

// A chevron pointing left or right, for the page buttons: drawn, so that it needs no glyph in
// the language's font.
class Chevron final : public ui::Element {
public:
    Chevron(bool pointsRight, engine::Color color);
    void SetColor(engine::Color color) { m_Color = color; }
    void Draw(ui::DrawContext& context) const override;

private:
    bool m_Right;
    engine::Color m_Color;
};

// The pictures, each built into `picture` (a patch of table `size` large) with its cards added
// to `cards` so that they can take new art.
struct Picture {
    ui::Element* root = nullptr;
    std::vector<TutorialCard*> cards;
};
// A full run of one suit, King to Ace, and the run gone to the foundation.
void BuildGoalPicture(ui::Element& picture, ui::Vec2 size, Picture& out);
// A run of one suit moving onto a card one rank higher.
void BuildMovePicture(ui::Element& picture, ui::Vec2 size, Picture& out);
// A tap on the stock dealing one card onto every column.
void BuildStockPicture(ui::Element& picture, ui::Vec2 size, Picture& out);
// The HUD's hint, undo and wand buttons with their names (the keys of the captions).
void BuildHelpPicture(ui::Element& picture, ui::Vec2 size, Picture& out, const char* hintKey,
                      const char* undoKey, const char* wandKey);
// Eight finished runs on the foundation.
void BuildWinPicture(ui::Element& picture, ui::Vec2 size, Picture& out);

// The card's width for a card `height` tall.
inline float CardWidth(float height) {
    return height * 5.0f / 7.0f;
}

}  // namespace quillory::lindrel::tutorial
