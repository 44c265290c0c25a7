// One instruction of the guide: its hint, which inputs it lets through while it is current, what it
// highlights, and when its goal is reached. Each kind saves its own settings under "Type" and its keys.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/ResourcesAmount.h"
#include "campaign/guide/GuideElement.h"
#include "core/DataContainer.h"
#include "core/ids/ActionId.h"
#include "core/ids/StringId.h"
#include "rules/GuideHooks.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::Logic::Guide {

// The hooks below take GuideManager by reference, or by const reference where they just read it,
// so this declaration is enough here and the two headers need not include each other.
class GuideManager;
using Actions::ActionId;
using UI::Strings::StringId;
using TilePairs = std::vector<std::pair<int, int>>;

// "c,r" pairs joined by ";"; reading drops empty parts and splits each at its first ",".
std::string WriteTilePairs(const TilePairs& pairs);
// Text such as "3,4;;5,6" gives two pairs, (3,4) and (5,6), because the empty part between the
// semicolons is dropped.
TilePairs ReadTilePairs(const std::string& text);

// Base of the step kinds. The defaults let tiles, tabs and actions through but answer false to
// attack actions and closed hints, so a new kind overrides just the hooks where it differs.
// Serialize and Make are the public, non-virtual way to save and restore; a kind takes part in
// them through Type, Write and Read.
class GuideStep {
  public:
    static constexpr double HighlightSeconds = 5.0;
    // Make hands out derived steps as unique_ptr<GuideStep>, so they are deleted through this
    // base; without a virtual destructor that would be undefined behaviour.
    virtual ~GuideStep() = default;

    double Shown = 0;
    bool MarkedForCompletion = false;

    // True: already satisfied, the guide moves on at once.
    virtual bool Activate(GuideManager& guide);
    // Does nothing by default. Each concrete kind below gets an override, either its own or the
    // one in EndTurnWaitGuideStep.
    virtual void Complete(GuideManager& /*guide*/) {}
    virtual bool OnTileSelect(GuideManager& /*guide*/, TileInfo* /*tile*/) { return true; }
    // Returns a verdict, whereas OnActionExecuted returns nothing: an action can be refused here,
    // but afterwards a step can merely react to it.
    virtual bool OnActionExecuting(GuideManager& /*guide*/, ActionId /*action*/) { return true; }
    virtual void OnActionExecuted(GuideManager& /*guide*/, ActionId /*action*/) {}
    // False unless overridden, and ShowHintGuideStep is the one kind here that answers true.
    virtual bool OnHintClosed(GuideManager& /*guide*/) { return false; }
    virtual bool OnTabSelect(GuideManager& /*guide*/, TabId /*tab*/) { return true; }
    // Unlike the tile, tab and action hooks this one refuses by default; a new kind that should
    // accept attack actions has to override it, as AssignTroopsGuideStep does.
    virtual bool OnAttackAction(GuideManager& /*guide*/, AttackAction /*action*/) { return false; }
    virtual void OnTick(GuideManager& /*guide*/) {}
    // The step relies on the ones before it: a restored guide steps back over it.
    virtual bool HasPrerequisites() const { return false; }

    DataContainer Serialize() const;
    // Null for a record of an unknown kind; a record lacking a key of its kind throws DataFormatError.
    static std::unique_ptr<GuideStep> Make(const DataContainer& record);

    // This string ties a saved record to its class. Renaming it makes Make return null for records
    // saved under the old name.
    virtual std::string Type() const = 0;

  protected:
    // Write and Read must agree on their keys. A key added to both makes Make throw for records
    // saved before the change, unless Read fetches it through a getter that takes a default.
    virtual void Write(DataContainer& record) const = 0;
    virtual void Read(const DataContainer& record) = 0;
    bool WasShownForThreshold(const GuideManager& guide) const;
    // Takes the guide as const and is itself non-const, so what it resets belongs to the step and
    // not to the guide.
    void ResetShown(const GuideManager& guide);
    // The element once, without the veil, after a refused input or the wait.
    void HighlightOnce(GuideManager& guide, GuideElement element);
    bool highlighted_ = false;
};

// Leaves the tile, tab and action hooks at their defaults, so those inputs still pass while the
// hint is up.
class ShowHintGuideStep : public GuideStep {
  public:
    StringId Hint{};
    GuideElement Highlight = GuideElement::None;
    bool CanClose = true;
    bool ShowSkip = false;

    bool Activate(GuideManager& guide) override;
    void Complete(GuideManager& guide) override;
    bool OnHintClosed(GuideManager&) override { return true; }
    std::string Type() const override { return "ShowHint"; }

  protected:
    void Write(DataContainer& record) const override;
    void Read(const DataContainer& record) override;
};

// Keeps the default HasPrerequisites, so a restored guide can settle on this step instead of
// stepping back over it.
class SelectTileGuideStep : public GuideStep {
  public:
    StringId Hint{}, Instruction{};
    GuideTileType TileType = GuideTileType::Specific;
    TilePairs SpecificTiles;

    bool Activate(GuideManager& guide) override;
    void Complete(GuideManager& guide) override;
    bool OnTileSelect(GuideManager& guide, TileInfo* tile) override;
    bool OnActionExecuting(GuideManager& guide, ActionId action) override;
    bool OnTabSelect(GuideManager& guide, TabId tab) override;
    void OnTick(GuideManager& guide) override;
    std::string Type() const override { return "SelectTile"; }

  protected:
    void Write(DataContainer& record) const override;
    void Read(const DataContainer& record) override;

  private:
    void HintTiles(GuideManager& guide, bool centre);
    // Plain pointers that the vector never frees: the tiles must stay alive for as long as they
    // are listed here.
    std::vector<TileInfo*> locked_;
};

class SelectTabGuideStep : public GuideStep {
  public:
    StringId Hint{}, Instruction{};
    TabId Tab = TabId::None;
    GuideElement Highlight = GuideElement::None;
    bool Veiled = false;

    bool Activate(GuideManager& guide) override;
    void Complete(GuideManager& guide) override;
    bool OnTabSelect(GuideManager& guide, TabId tab) override;
    bool OnTileSelect(GuideManager& guide, TileInfo* tile) override;
    bool OnActionExecuting(GuideManager& guide, ActionId action) override;
    void OnTick(GuideManager& guide) override;
    // With the steps SelectTile, SelectTab and ExecuteAction for a build, a guide restored at the
    // third steps back over it and over this kind, and lands on SelectTile.
    bool HasPrerequisites() const override { return true; }
    std::string Type() const override { return "SelectTab"; }

  protected:
    void Write(DataContainer& record) const override;
    void Read(const DataContainer& record) override;
};

class ExecuteActionGuideStep : public GuideStep {
  public:
    StringId Hint{}, Instruction{};
    // The default also decides HasPrerequisites: a step left at EndTurn reports none, so Action
    // has to be read from the record before that question is asked.
    ActionId Action = ActionId::EndTurn;
    bool ImmediateConstructionCompletion = false;
    GuideElement Highlight = GuideElement::None;
    bool Veiled = false;

    bool Activate(GuideManager& guide) override;
    void Complete(GuideManager& guide) override;
    bool OnActionExecuting(GuideManager& guide, ActionId action) override;
    void OnActionExecuted(GuideManager& guide, ActionId action) override;
    bool OnTileSelect(GuideManager& guide, TileInfo* tile) override;
    bool OnTabSelect(GuideManager& guide, TabId tab) override;
    void OnTick(GuideManager& guide) override;
    // Ending the turn needs no tile or tab chosen beforehand, so such a step can be resumed by
    // itself; other actions rely on the earlier steps.
    bool HasPrerequisites() const override { return Action != ActionId::EndTurn; }
    std::string Type() const override { return "ExecuteAction"; }

  protected:
    void Write(DataContainer& record) const override;
    void Read(const DataContainer& record) override;
};

// Progress by input can come through OnAttackAction alone, as the other three input hooks are
// fixed to refuse.
class AssignTroopsGuideStep : public GuideStep {
  public:
    StringId Hint{}, Instruction{};
    GuideElement Highlight = GuideElement::None;
    bool Soldiers = false;
    bool Generals = false;

    bool Activate(GuideManager& guide) override;
    void Complete(GuideManager& guide) override;
    bool OnAttackAction(GuideManager& guide, AttackAction action) override;
    // This refusal and the next two ignore their arguments, so a refused input gets no highlight
    // or other response from the step.
    bool OnTileSelect(GuideManager&, TileInfo*) override { return false; }
    bool OnTabSelect(GuideManager&, TabId) override { return false; }
    bool OnActionExecuting(GuideManager&, ActionId) override { return false; }
    bool HasPrerequisites() const override { return true; }
    std::string Type() const override { return "AssignTroops"; }

  protected:
    void Write(DataContainer& record) const override;
    void Read(const DataContainer& record) override;
};

struct CombinedBuildGuideStepBuild {
    // A tile type, despite sharing its name with GuideStep::Type(), which returns the kind of a
    // step.
    GuideTileType Type = GuideTileType::Specific;
    ActionId Action = ActionId::EndTurn;
    int Count = 0;
    bool Completed = false;
    TilePairs SpecificTiles;

    DataContainer Serialize() const;
    void Deserialize(const DataContainer& record);
};

// Holds several builds in one step, each with its own Count and Completed flag, so progress is
// kept per build and not for the step as a whole.
class CombinedBuildGuideStep : public GuideStep {
  public:
    StringId Hint{}, Instruction{};
    std::vector<CombinedBuildGuideStepBuild> Builds;

    bool Activate(GuideManager& guide) override;
    void Complete(GuideManager& guide) override;
    bool OnTileSelect(GuideManager& guide, TileInfo* tile) override;
    bool OnTabSelect(GuideManager& guide, TabId tab) override;
    bool OnActionExecuting(GuideManager& guide, ActionId action) override;
    void OnActionExecuted(GuideManager& guide, ActionId action) override;
    void OnTick(GuideManager& guide) override;
    std::string Type() const override { return "CombinedBuild"; }

    // The element of a build button; None for an action without one.
    static GuideElement ElementOf(ActionId action);

  protected:
    void Write(DataContainer& record) const override;
    void Read(const DataContainer& record) override;

  private:
    // Returns a fresh list on each call. Unlike SelectTileGuideStep, this class stores no tile
    // pointers between calls.
    std::vector<TileInfo*> OpenTiles(GuideManager& guide) const;
    void ApplyHighlight(GuideManager& guide);
    void RemoveHighlight(GuideManager& guide);
};

// The two waiting kinds share their inputs: only the end of the turn is let through.
class EndTurnWaitGuideStep : public GuideStep {
  public:
    // Final say on the input hooks lies here, while a derived kind supplies Activate, Done, Type,
    // Write and Read.
    bool OnActionExecuting(GuideManager& guide, ActionId action) override;
    void OnActionExecuted(GuideManager& guide, ActionId action) override;
    bool OnTileSelect(GuideManager& guide, TileInfo* tile) override;
    bool OnTabSelect(GuideManager& guide, TabId tab) override;
    void OnTick(GuideManager& guide) override;
    void Complete(GuideManager& guide) override;

  protected:
    // Const, so asking whether the wait is over leaves the step unchanged and may be repeated.
    virtual bool Done(GuideManager& guide) const = 0;
};

class EndTurnTillResourceGuideStep : public EndTurnWaitGuideStep {
  public:
    StringId HintFormat{}, Instruction{};
    int HintArg1 = 0, HintArg2 = 0;
    ResourcesAmount Resources;

    bool Activate(GuideManager& guide) override;
    std::string Type() const override { return "EndTurnTillResource"; }

  protected:
    bool Done(GuideManager& guide) const override;
    void Write(DataContainer& record) const override;
    void Read(const DataContainer& record) override;
};

// Stores nothing but its two texts, so Done has to take the state of the construction from the
// guide it is given.
class EndTurnTillConstructionFinishedGuideStep : public EndTurnWaitGuideStep {
  public:
    StringId Hint{}, Instruction{};

    bool Activate(GuideManager& guide) override;
    std::string Type() const override { return "EndTurnTillConstructionFinished"; }

  protected:
    bool Done(GuideManager& guide) const override;
    void Write(DataContainer& record) const override;
    void Read(const DataContainer& record) override;
};

}  // namespace Tremvoll::Kestrune::Logic::Guide
