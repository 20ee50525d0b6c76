#include "dump/field_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

#include "fields/field_catalogue.h"
#include "map/record_view.h"

namespace tessary::dump {

namespace {

using fields::RecordArea;

// The longest value: a signed 64-bit number with its sign.
constexpr std::size_t kNumberRoom = 20;

// A line is assembled in a buffer of this size on the stack, then appended in one piece: a
// large map has nearly a million fields to print.
constexpr std::size_t kLineRoom = 8192;

// " name=" of a field, in a fixed room so that copying it is a copy of constant size.
struct Prefix {
    std::array<char, 24> room{};
    std::size_t size = 0;
};

// An area's fields with their prefixes made once.
struct AreaText {
    std::span<const fields::FieldInfo> fields;
    std::vector<Prefix> prefixes;
    std::size_t longest = 0;  // the longest text the area's fields can make
};

AreaText MakeAreaText(ObjectKind kind, RecordArea area) {
    AreaText text;
    text.fields = fields::Catalogue(kind, area);
    for (const fields::FieldInfo& field : text.fields) {
        const std::string prefix = " " + std::string(field.name) + "=";
        Prefix made;
        if (prefix.size() > made.room.size()) {
            throw std::logic_error("a field's name is too long for its prefix");
        }
        std::ranges::copy(prefix, made.room.begin());
        made.size = prefix.size();
        text.prefixes.push_back(made);
        // The whole room is copied, the value written over its tail.
        text.longest += made.room.size() + kNumberRoom;
    }
    return text;
}

struct KindText {
    AreaText base;
    AreaText extra;
};

const KindText& TextOf(ObjectKind kind) {
    static const std::array<KindText, kKindCount> kTexts = [] {
        std::array<KindText, kKindCount> texts;
        for (const ObjectKind each : kAllKinds) {
            KindText& text = texts.at(static_cast<std::size_t>(each));
            text = {MakeAreaText(each, RecordArea::Base), MakeAreaText(each, RecordArea::Extra)};
            // The kind's name, the index and the bar, with room to spare.
            if (64 + text.base.longest + text.extra.longest > kLineRoom) {
                throw std::logic_error("a record's fields do not fit a line");
            }
        }
        return texts;
    }();
    return kTexts.at(KindIndex(kind));
}

char* WriteNumber(char* at, std::int64_t value) {
    if (value >= 0 && value < 10) {  // most fields of most records
        *at = static_cast<char>('0' + value);
        return at + 1;
    }
    return std::to_chars(at, at + kNumberRoom, value).ptr;
}

char* WriteFields(char* at, const AreaText& text, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < text.fields.size(); ++i) {
        const Prefix& prefix = text.prefixes[i];
        std::memcpy(at, prefix.room.data(), prefix.room.size());
        at += prefix.size;
        at = WriteNumber(at, fields::ReadField(text.fields[i], bytes));
    }
    return at;
}

}  // namespace

void AppendRecordFieldsLine(std::string& text, ObjectKind kind, std::int32_t index,
                            const RecordSlot& slot) {
    const KindText& kindText = TextOf(kind);
    std::array<char, kLineRoom> line;  // written before it is read
    char* at = line.data();
    const std::string_view name = KindName(kind);
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    *at++ = ' ';
    at = WriteNumber(at, index);
    *at++ = ':';
    at = WriteFields(at, kindText.base, slot.Base);
    if (HasExtraRecord(slot, fields::AreaSize(kind, RecordArea::Base))) {
        *at++ = ' ';
        *at++ = '|';
        at = WriteFields(at, kindText.extra, slot.Extra);
    }
    *at++ = '\n';
    text.append(line.data(), at);
}

void AppendNamedRecordFieldsLine(std::string& text, ObjectKind kind, std::int32_t index,
                                 const RecordSlot& slot, const fields::ValueNames& names) {
    const auto appendArea = [&](RecordArea area, std::span<const std::uint8_t> bytes) {
        for (const fields::FieldInfo& field : fields::Catalogue(kind, area)) {
            const std::int64_t value = fields::ReadField(field, bytes);
            text.append(" ").append(field.name).append("=").append(std::to_string(value));
            if (const std::string name = names.Name(kind, index, field, value); !name.empty()) {
                text.append(" (").append(name).append(")");
            }
        }
    };
    text.append(KindName(kind)).append(" ").append(std::to_string(index)).append(":");
    appendArea(RecordArea::Base, slot.Base);
    if (HasExtraRecord(slot, fields::AreaSize(kind, RecordArea::Base))) {
        text.append(" |");
        appendArea(RecordArea::Extra, slot.Extra);
    }
    text.push_back('\n');
}

}  // namespace tessary::dump
