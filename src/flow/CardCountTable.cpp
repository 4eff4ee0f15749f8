// Count tables: their shape, the block countdown, and their stored text, written and read in
// the compact form directly since the tables are rewritten at every draw.
#include "flow/CardCountTable.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/log/Log.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/record/Record.hpp"

namespace holdout {

namespace {

// The record as the record reader takes it: the table under its stored field name.
struct StoredTable {
    std::vector<CardCountTable::cardCount> cnt;
    static void describe(platform::Fields<StoredTable>& f) { f.field("cnt", &StoredTable::cnt); }
};

} // namespace

void CardCountTable::cardCount::describe(platform::Fields<cardCount>& f) {
    f.field("drawCnt", &cardCount::drawCnt);
}

// --- shape

std::vector<CardCountTable::cardCount> CardCountTable::zeroed(const Shape& shape) {
    std::vector<cardCount> table(shape.size());
    for (std::size_t g = 0; g < shape.size(); ++g)
        table[g].drawCnt.assign(shape[g], 0);
    return table;
}

bool CardCountTable::shapedLike(const Shape& shape) const {
    if (cnt.size() != shape.size()) return false;
    for (std::size_t g = 0; g < cnt.size(); ++g)
        if (cnt[g].drawCnt.size() != shape[g]) return false;
    return true;
}

void CardCountTable::copyCounts(const std::vector<cardCount>& source,
                                std::vector<cardCount>& target) {
    for (std::size_t g = 0; g < source.size() && g < target.size(); ++g) {
        std::size_t n = std::min(source[g].drawCnt.size(), target[g].drawCnt.size());
        std::copy_n(source[g].drawCnt.begin(), n, target[g].drawCnt.begin());
    }
}

bool CardCountTable::resize(const Shape& shape) {
    if (shapedLike(shape)) return false;
    std::vector<cardCount> reshaped = zeroed(shape);
    copyCounts(cnt, reshaped);
    cnt = std::move(reshaped);
    return true;
}

// --- counts

bool CardCountTable::decrement() {
    bool changed = false;
    for (cardCount& group : cnt)
        for (int& b : group.drawCnt) {
            if (b > 0) {
                --b;
                changed = true;
            } else if (b < 0) {
                b = 0;
            }
        }
    return changed;
}

// --- persistence

bool CardCountTable::load(platform::PreferenceStore& store, const char* key) {
    if (const std::u16string* stored = store.peekString(key); stored && readCompact(*stored, cnt))
        return true;
    std::string text = store.getStringUtf8(key);
    if (text.empty()) return false;
    std::string error;
    StoredTable loaded;
    if (!platform::Record::fromJson(loaded, text, &error)) {
        log::warning(std::string("CardStack: the stored '") + key + "' could not be read (" +
                     error + "); the counts start at zero.");
        return false;
    }
    cnt = std::move(loaded.cnt);
    return true;
}

void CardCountTable::save(platform::PreferenceStore& store, const char* key) {
    // Mostly nothing is blocked: the stored table is then already the one in memory.
    if (savedOnce_ && cnt == saved_ && store.hasKey(key)) return;
    store.setString(key, compactText());
    saved_ = cnt;
    savedOnce_ = true;
}

std::u16string CardCountTable::compactText() const {
    std::size_t cards = 0;
    for (const auto& group : cnt)
        cards += group.drawCnt.size();
    std::string out(16 + cnt.size() * 16 + cards * 12, '\0');
    char* p = out.data();
    auto put = [&p](std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    };
    put("{\"cnt\":[");
    for (std::size_t g = 0; g < cnt.size(); ++g) {
        if (g) *p++ = ',';
        put("{\"drawCnt\":[");
        const auto& counts = cnt[g].drawCnt;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (i) *p++ = ',';
            p = std::to_chars(p, p + 11, counts[i]).ptr;
        }
        put("]}");
    }
    put("]}");
    return std::u16string(out.data(), p); // ASCII: one code unit a byte
}

bool CardCountTable::readCompact(std::u16string_view text, std::vector<cardCount>& table) {
    std::size_t at = 0;
    auto skip = [&](std::u16string_view literal) {
        if (text.substr(at, literal.size()) != literal) return false;
        at += literal.size();
        return true;
    };
    std::vector<cardCount> read;
    if (!skip(u"{\"cnt\":[")) return false;
    if (skip(u"]}")) {
        table = std::move(read);
        return at == text.size();
    }
    while (true) {
        if (!skip(u"{\"drawCnt\":[")) return false;
        auto& counts = read.emplace_back().drawCnt;
        if (!skip(u"]")) {
            while (true) {
                bool negative = at < text.size() && text[at] == u'-';
                if (negative) ++at;
                std::size_t digits = 0;
                std::int64_t n = 0;
                while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && digits < 10) {
                    n = n * 10 + (text[at++] - u'0');
                    ++digits;
                }
                if (digits == 0 || digits == 10 || (digits > 1 && text[at - digits] == u'0'))
                    return false;
                counts.push_back(static_cast<int>(negative ? -n : n));
                if (skip(u"]")) break;
                if (!skip(u",")) return false;
            }
        }
        if (!skip(u"}")) return false;
        if (skip(u"]}")) break;
        if (!skip(u",")) return false;
    }
    if (at != text.size()) return false;
    table = std::move(read);
    return true;
}

} // namespace holdout
