#pragma once
// PaintingScene: what the scenes share whose task takes a list of paintings
// off the walls, one by one (CallistraxHome), or wipes them off with a wet
// rag (ChinaWall, VanderlisksAtelier). Like SceneScreen it adds no class
// identity of its own.
//
// The paintings are the description's "paintings" list with their count
// text "paintings_description". Their progress is a mask with bit i set
// once painting i is gone, which the record keeps as it is in every visit
// (not the complement the other lists store), and the task's paintings are
// done when the mask holds as many bits as the list has paintings. A count
// slot, item "paitings", tells how many are left; its hint points at the
// first one still there.
//
// The wet rag: a dry rag carried to a bucket becomes wet; a wet rag wipes
// the first painting under the point off and is carried again, dry. The
// rag is slot 0; the scene keeps its stage and its buckets.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

class PaintingScene : public SceneScreen {
public:
    bool is_caf_completed() const override { return done; }
    // The stored fields, slots and sets, then the count slot for them.
    void restore_caf_state(const StandardScreenState& state) override;

protected:
    struct Paintings {
        str count_key;
        std::list<VisualItemSet*> sets;
        // Parallel to the sets; empty when the paintings have none.
        std::list<VisualItemSet*> silhouettes;
        // Bit i: painting i is gone.
        uint32_t taken = 0;
        // The count slot, and whether it is spent once no painting is
        // left (else it stays lost).
        unsigned slot = 1;
        bool slot_spent_when_none_left = false;
    };

    // Reads the count key and the list (with its HUD silhouettes when
    // asked). More than `most` paintings panic, and none unless
    // `may_be_empty`: the task could never end.
    void read_paintings(TLuaTable& table, bool with_silhouettes, unsigned most, bool may_be_empty);
    // The stored mask of the paintings gone, with only the list's bits: a
    // stray one would count a painting still there as gone.
    uint32_t paintings_mask(uint32_t stored) const;
    unsigned paintings_left() const;
    // Every painting gone: the mask holds at least as many bits as the list
    // has paintings.
    bool all_caf_requirements_complete() const;
    VisualItemSet* first_painting_left() const;
    // The first painting in the list's order that is under the point and
    // not yet gone; -1 when none is.
    int painting_at(const TPoint& point, unsigned hit_flags) const;
    // The painting is gone: hidden, its bit set.
    void take_painting(int index);
    // The cafkid visit shows the paintings not yet gone; the others none.
    void show_paintings();
    void update_paintings_slot();
    // The count slot hints the first painting left, paid for; none left,
    // nothing. Any other slot as SceneScreen hints it.
    bool hint_caf_slot(int slot) override;
    // A record of the task not done whose paintings (or slots) say it is:
    // logged with what was found at which offset, and the task is done.
    void finish_restored_task(const char* found, size_t offset);

    // --- The wet rag ---

    enum class Rag { NOT_CARRIED, DRY, WET };
    // Where the scene's rag stands: carried dry, carried wet, or elsewhere
    // (still lying about, another item carried, or no rag in the scene).
    virtual Rag rag_state() const { return Rag::NOT_CARRIED; }
    // The scene's rag stage moves to the carried dry or wet rag.
    virtual void set_rag_wet(bool) {}
    // A dry rag's click away from the paintings: true when a bucket under
    // the point wets it (the scene keeps its water), false when none does
    // (the scene says why, when it has a requester for it).
    virtual bool dip_rag(const TPoint&) { return false; }

    // The rag's part of a click while something is carried (the HUD and
    // scene_click done already): true when it did something, one thing at
    // most. A painting under the point is wiped off by the wet rag, else
    // refused with `rag_cycle.not_wet`; else a dry rag is dipped.
    bool rag_click(const TPoint& point);

    // The rag's texts and sets. read_rag reads them from the description:
    // the text keys "dry_rag_description" and "wet_rag_description", the
    // scene set "rag_hidden" (where the rag lies) with its silhouette, and
    // the carried pictures "rag_dry" and "rag_wet".
    struct RagSets {
        str dry_key;
        str wet_key;
        VisualItemSet* hidden = nullptr;
        VisualItemSet* silhouette = nullptr;
        VisualItemSet* dry = nullptr;
        VisualItemSet* wet = nullptr;
    };
    void read_rag(TLuaTable& table);
    // The rag's slot with the text and the carried picture: lost, it shows
    // the rag's silhouette; found, none.
    void set_rag_slot(CAFItemState state, const str& text, VisualItemSet* cursor);

    struct RagCycle {
        unsigned painting_hit_flags = 7;
        // A painting touched with anything but the wet rag.
        RequesterType not_wet = 0;
        // A painting wiped off with others left (0: none).
        RequesterType wiped = 0;
    };
    RagCycle rag_cycle;
    RagSets rag;
    static constexpr int RAG_SLOT = 0;

    Paintings paintings;
    bool done = false;

private:
    void wipe_painting(int index);
};

} // namespace torvik_interactive
