#include "editing/map_actions.h"

#include "core/document.h"
#include "core/host.h"
#include "editing/undo.h"

namespace {

class CAddMapAction : public CEditAction {
public:
    explicit CAddMapAction(map_t& other) : other_(other) {}

    std::string GetName() const override { return "Add map"; }
    undo_mode_t GetUndoMode() const override { return umNotUndoable; }
    // Merging takes what it needs of memory before anything moves into the map.
    bool FailsWithoutChange() const override { return true; }
    bool Execute() override {
        g_Map.Merge(other_);
        return true;
    }
    void Undo() override {}

private:
    map_t& other_;
};

class CChangeMapHeaderAction : public CExchangeAction {
public:
    explicit CChangeMapHeaderAction(map_header_t header) : header_(std::move(header)) {}

    std::string GetName() const override { return "Change map header"; }
    bool Execute() override {
        std::swap(g_Map.header, header_);
        std::swap(g_Map.no_header, no_header_);
        return true;
    }

private:
    map_header_t header_;
    bool no_header_ = false;  // A header that the user has filled in must be saved.
};

class CChangeLevelAction : public CExchangeAction {
public:
    CChangeLevelAction(int index, map_level_t level, int32_t zoom) : index_(index), level_(level), zoom_(zoom) {}

    std::string GetName() const override { return Format("Change level %d", index_); }
    bool Execute() override {
        std::swap(g_Map.levels.at(index_), level_);
        std::swap(g_Map.zooms.at(index_), zoom_);
        return true;
    }

private:
    int index_;
    map_level_t level_;
    int32_t zoom_;
};

class CSetExtraSectionAction : public CExchangeAction {
public:
    CSetExtraSectionAction(fstring& target, fstring text) : target_(target), text_(std::move(text)) {}

    std::string GetName() const override { return "change extra section"; }
    bool Execute() override {
        std::swap(target_, text_);
        return true;
    }

private:
    fstring& target_;
    fstring text_;
};

// Calls visit for each live element and origin of the object.
template <typename Visit>
void ForEachLivePiece(rgn_t& object, Visit visit) {
    for (rgn_origin_t& origin : object.origins) {
        if (!origin.deleted)
            visit(origin);
    }
    for (rgn_element_t& element : object.elements) {
        if (!element.deleted)
            visit(element);
    }
}

class CInsertLevelAction : public CWholeMapAction {
public:
    explicit CInsertLevelAction(int index) : index_(index) {}

    std::string GetName() const override { return Format("Insert level %d", index_); }

    bool Execute() override {
        // The two tables change together, or not at all: what takes memory comes first.
        bool& changed = TrackChanges();
        if (g_Map.levels.empty()) {
            map_levels_t levels = {{21, 21}, {20, 20}};
            std::vector<int32_t> zooms = {0, 1};
            changed = true;
            g_Map.levels = std::move(levels);
            g_Map.zooms = std::move(zooms);
            g_Map.no_header = false;
            return true;
        }
        g_Map.levels.reserve(g_Map.levels.size() + 1);
        g_Map.zooms.reserve(g_Map.zooms.size() + 1);
        changed = true;
        InsertIntoTables(g_Map.levels, g_Map.zooms);
        g_Map.ForEachLiveObject([this](rgn_t& object) {
            if (object.IsGpsItem())
                return;
            if (object.end_level != 0 && object.end_level >= index_)
                ++object.end_level;
            ForEachLivePiece(object, [this](auto& piece) { piece.level += piece.level >= index_; });
        });
        return true;
    }

private:
    // Into tables with room for one more.
    void InsertIntoTables(map_levels_t& levels, std::vector<int32_t>& zooms) const {
        constexpr uint8_t kFinestBits = 24;
        uint8_t bits = kFinestBits;
        uint32_t zoom = 0;
        if (index_ > 0) {
            map_level_t& finer = levels.at(index_ - 1);
            bits = static_cast<uint8_t>((finer.bits + levels.at(index_).bits) / 2);
            if (finer.range_bits <= bits)
                finer.range_bits = bits + 1;
            zoom = (static_cast<uint32_t>(zooms.at(index_ - 1)) + zooms.at(index_)) / 2;
        }
        levels.insert(levels.begin() + index_, {bits, bits});
        zooms.insert(zooms.begin() + index_, static_cast<int32_t>(zoom));
    }

    int index_;
};

class CRemoveLevelAction : public CWholeMapAction {
public:
    explicit CRemoveLevelAction(int index) : index_(index) {}

    std::string GetName() const override { return Format("Remove level %d", index_); }

    bool Execute() override {
        g_Map.levels.erase(g_Map.levels.begin() + index_);
        g_Map.zooms.erase(g_Map.zooms.begin() + index_);
        g_Map.ForEachLiveObject([this](rgn_t& object) {
            if (!object.IsGpsItem())
                RemoveFromObject(object);
        });
        return true;
    }

private:
    void RemoveFromObject(rgn_t& object) const {
        if (object.end_level != 0 && object.end_level >= index_)
            --object.end_level;
        ForEachLivePiece(object, [this](auto& piece) {
            piece.deleted = piece.level == index_;
            piece.level -= piece.level > index_;
        });
        if (object.CountElements() + object.CountOrigins() == 0) {
            object.SetFlag(kRgnDeleted);
            ++g_Map.objects[object.kind].dropped;
        }
    }

    int index_;
};

}  // namespace

bool IsCompatibleTypeSet(const map_t& other) {
    const std::lock_guard lock(g_MapLock);
    return other.type_set == g_Map.type_set || other.type_set == &g_NullTypeSet || g_Map.type_set == &g_NullTypeSet;
}

bool AddMap(map_t& other) {
    return PerformAction<CAddMapAction>(other);
}

bool ChangeMapHeader(const map_header_t& header) {
    return PerformAction<CChangeMapHeaderAction>(header);
}

void ChangeLevel(int index, map_level_t level, int32_t zoom) {
    PerformAction<CChangeLevelAction>(index, level, zoom);
    RedrawChangedLevels();
}

void InsertLevel(int index) {
    PerformAction<CInsertLevelAction>(index);
    RedrawChangedLevels();
}

void RemoveLevel(int index) {
    PerformAction<CRemoveLevelAction>(index);
    RedrawChangedLevels();
}

void SetExtraSection(fstring& target, fstring text) {
    PerformAction<CSetExtraSectionAction>(target, std::move(text));
}
