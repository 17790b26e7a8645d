#pragma once

// What a component needs from the form being read while it takes its properties: typed values,
// the form's event handlers and the pictures built into the program. Errors are thrown as
// PropertyError; the form adds where they happened.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FormError.h"
#include "FormFile.h"
#include "TBitmap.h"
#include "TColor.h"
#include "TComponent.h"
#include "TPicture.h"

// The whole numbers a property takes. Places and sizes stay within what a window system can show,
// which also keeps every sum of a few of them far inside 32 bits.
struct IntegerRange {
    std::int32_t least;
    std::int32_t most;
};

constexpr IntegerRange kPlaceRange{-32768, 32767};
constexpr IntegerRange kSizeRange{0, 32767};
constexpr IntegerRange kFontHeightRange{-32767, 32767};
constexpr IntegerRange kPixelsPerInchRange{1, 32767};
constexpr IntegerRange kTabOrderRange{0, 32767};

// A component's whole-number property: its name in the form file, where it is kept and its range.
struct IntegerMember {
    const char* name;
    std::int32_t& member;
    IntegerRange range;
};

class FormReading {
public:
    using Handlers = std::map<std::string, TNotifyEvent, std::less<>>;
    // The bytes must outlast the reading of the form. Throws ResourceError for a missing file.
    using ResourceReader = std::function<std::span<const std::uint8_t>(const std::string& name)>;

    // `form` is the form about to be read, whose pictures are counted.
    FormReading(const FormObject& form, const Handlers& handlers, ResourceReader readResource);

    // Throws PropertyError for a number outside `range`.
    static std::int32_t integer(const FormProperty& property, IntegerRange range);
    // Takes the property into the member of its name; false when none has that name.
    static bool integerInto(const FormProperty& property, std::span<const IntegerMember> members);
    static std::string string(const FormProperty& property);
    static std::string identifier(const FormProperty& property);
    static std::vector<std::string> strings(const FormProperty& property);
    static std::vector<std::string> set(const FormProperty& property);
    // A number in the 0x00BBGGRR layout or one of the named colours.
    static TColor color(const FormProperty& property);
    // Accepts only the one identifier the program supports for the property.
    static void require(const FormProperty& property, const std::string& only);

    const TNotifyEvent& handler(const FormProperty& property) const;
    // The bytes of the built-in resource the property names.
    std::span<const std::uint8_t> resource(const FormProperty& property) const;
    // Gives `picture` the BMP picture in the built-in resource the property names, decoded once
    // however many controls show it. Throws BmpError when the file is refused.
    void pictureInto(const FormProperty& property, TPicture& picture) const;

private:
    const Handlers& handlers_;
    ResourceReader readResource_;
    // Only while the form is read: each control but the last to name a picture takes a copy, and
    // the last takes the decoded picture itself.
    mutable std::map<std::string, std::unique_ptr<TBitmap>, std::less<>> pictures_;
    // How many of the form's properties name each picture and are still to be read.
    mutable std::map<std::string, int, std::less<>> namings_;
};
