/*
 * Turns the values of a parsed form into what components keep: checked numbers, strings, colours,
 * handlers and pictures. A value of the wrong kind or out of range is thrown as PropertyError, to
 * which the form adds the place. Pictures share state over the whole reading: the constructor
 * counts how often each is named, and pictureInto decodes a picture at its first use, hands out
 * copies and gives the decoded bitmap away at the last. For that count to come out, one
 * FormReading must serve the whole form and each Picture property must be taken once.
 */
#include "FormReading.h"

#include "BmpReader.h"
#include "Resources.h"
#include "SystemColor.h"

namespace {

const char* kindName(FormValue::Kind kind) {
    switch (kind) {
        case FormValue::Kind::Integer:
            return "a number";
        case FormValue::Kind::String:
            return "a string";
        case FormValue::Kind::Identifier:
            return "an identifier";
        case FormValue::Kind::Set:
            return "a set";
        case FormValue::Kind::Strings:
            return "a list of strings";
    }
    return "a value";
}

// The one check of a value's kind: Left = 'a' fails with "expects a number, not a string". The
// reference returned points into `property`.
const FormValue& valueOf(const FormProperty& property, FormValue::Kind kind) {
    if (property.value.kind != kind) {
        throw PropertyError(std::string("expects ") + kindName(kind) + ", not " +
                            kindName(property.value.kind));
    }
    return property.value;
}

struct NamedColor {
    const char* name;
    TColor color;
};

// clBtnFace and clWindowText have a top byte of 0xFF, beyond the numbers color accepts, so a form
// file can give them only by name.
constexpr NamedColor kNamedColors[] = {
    {"clBtnFace", clBtnFace},
    {"clWindowText", clWindowText},
    {"clLime", clLime},
    {"clWhite", clWhite},
};

// Goes through the whole tree, whatever the class of each object. A Picture whose value is not a
// string is left out, as pictureInto throws on it before touching the count.
void countPictures(const FormObject& object, std::map<std::string, int, std::less<>>& namings) {
    for (const FormProperty& property : object.properties) {
        if (property.name == "Picture" && property.value.kind == FormValue::Kind::String) {
            ++namings[property.value.text];
        }
    }
    for (const FormObject& child : object.children) {
        countPictures(child, namings);
    }
}

}  // namespace

// `handlers` is kept by reference and must outlive the reading; `form` is needed only here, for
// the count.
FormReading::FormReading(const FormObject& form, const Handlers& handlers,
                         ResourceReader readResource)
    : handlers_(handlers), readResource_(std::move(readResource)) {
    countPictures(form, namings_);
}

std::int32_t FormReading::integer(const FormProperty& property, IntegerRange range) {
    const std::int64_t value = valueOf(property, FormValue::Kind::Integer).integer;
    // Compared in 64 bits before narrowing, so that 4294967297 is refused rather than turned into
    // 1.
    if (value < range.least || value > range.most) {
        throw PropertyError(std::to_string(value) + " is out of range (" +
                            std::to_string(range.least) + " to " + std::to_string(range.most) +
                            ")");
    }
    return std::int32_t(value);
}

bool FormReading::integerInto(const FormProperty& property,
                              std::span<const IntegerMember> members) {
    // Each entry holds a reference, so the assignment writes the component's own field although
    // the table is const. A known name with a bad value throws; false means only that the caller
    // should try its other properties.
    for (const IntegerMember& integerMember : members) {
        if (property.name == integerMember.name) {
            integerMember.member = integer(property, integerMember.range);
            return true;
        }
    }
    return false;
}

std::string FormReading::string(const FormProperty& property) {
    return valueOf(property, FormValue::Kind::String).text;
}

std::string FormReading::identifier(const FormProperty& property) {
    return valueOf(property, FormValue::Kind::Identifier).text;
}

std::vector<std::string> FormReading::strings(const FormProperty& property) {
    return valueOf(property, FormValue::Kind::Strings).items;
}

std::vector<std::string> FormReading::set(const FormProperty& property) {
    return valueOf(property, FormValue::Kind::Set).items;
}

TColor FormReading::color(const FormProperty& property) {
    if (property.value.kind == FormValue::Kind::Integer) {
        const std::int64_t value = property.value.integer;
        // A number is a plain colour; the desktop's own are written by name.
        if (value < 0 || value > 0xFFFFFF) {
            throw PropertyError(std::to_string(value) +
                                " is out of range (0 to 16777215); the desktop's colours go by "
                                "name, such as clBtnFace");
        }
        return TColor(value);
    }
    const std::string name = identifier(property);
    for (const auto& named : kNamedColors) {
        if (name == named.name) {
            return named.color;
        }
    }
    throw PropertyError("unknown colour " + name);
}

void FormReading::require(const FormProperty& property, const std::string& only) {
    if (identifier(property) != only) {
        throw PropertyError("only " + only + " is supported");
    }
}

const TNotifyEvent& FormReading::handler(const FormProperty& property) const {
    const std::string name = identifier(property);
    const auto found = handlers_.find(name);
    if (found == handlers_.end()) {
        throw PropertyError("the form has no handler " + name);
    }
    // Refers to the entry in the form's own map, so it is good only as long as that map.
    return found->second;
}

std::span<const std::uint8_t> FormReading::resource(const FormProperty& property) const {
    try {
        return readResource_(string(property));
    } catch (const ResourceError& error) {
        throw PropertyError(error.what());
    }
}

void FormReading::pictureInto(const FormProperty& property, TPicture& picture) const {
    const std::string name = string(property);
    auto found = pictures_.find(name);
    if (found == pictures_.end()) {
        // Decoding comes before the insertion, so a picture that is refused leaves no entry
        // behind.
        found = pictures_.emplace(name, readBmp(resource(property))).first;
    }
    // For a picture named by two controls the count starts at 2: the first control brings it to 1
    // and gets a copy, the second brings it to 0 and gets the bitmap itself. The entry then goes
    // too, as its pointer has been moved from. A picture named once is never copied.
    if (--namings_[name] > 0) {
        picture.Assign(*found->second);
    } else {
        picture.Assign(std::move(found->second));
        pictures_.erase(found);
    }
}
