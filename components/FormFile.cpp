/*
 * Reads the text of a form into a tree of FormObject by recursive descent, in one pass and without
 * a list of tokens. One position and one line number move forward through the text together: the
 * helpers that look for a word or a character first skip white space, which is where lines are
 * counted, and the parse methods are built on those helpers. The first error throws FormError with
 * the file and the current line, so a caller gets a whole tree or none. Names and classes are
 * taken as written; whether they fit a form is settled by the code that reads the tree.
 */
#include "FormFile.h"

#include <cctype>
#include <charconv>

#include "FormError.h"

namespace {

// A form holds controls, which hold nothing; a few levels more than that are plenty, and a bound
// keeps a malformed file from exhausting the stack.
constexpr int kMaxNesting = 16;

// Good for one parse, since the position never goes back. It holds a view of the text and a
// reference to the file name, so both must outlive it.
class Parser {
public:
    Parser(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    FormObject parseRoot() {
        if (const char* encoding = otherEncoding()) {
            fail(std::string("the file is ") + encoding + "; a form file is read as UTF-8");
        }
        // An editor may begin UTF-8 text with a byte-order mark, which says no more than that.
        if (text_.starts_with(kUtf8Mark)) {
            at_ = kUtf8Mark.size();
        }
        FormObject root = parseObject();
        skipBlank();
        // White space may follow the root's 'end', but a second root object or any other text is
        // refused.
        if (at_ < text_.size()) {
            fail("text after the last 'end'");
        }
        return root;
    }

private:
    static constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

    // UTF-16 text, as editors on Windows may save it, named for what it is rather than refused as
    // text that does not start with 'object'. Without a byte-order mark it shows in the NUL byte
    // beside the first character, which in a form file is a letter.
    const char* otherEncoding() const {
        if (text_.starts_with("\xFF\xFE")) {
            return "UTF-16, little-endian, with a byte-order mark";
        }
        if (text_.starts_with("\xFE\xFF")) {
            return "UTF-16, big-endian, with a byte-order mark";
        }
        // Exactly one of the first two bytes is NUL: 'o' then NUL is little-endian, NUL then 'o'
        // is big-endian. Two NULs are not taken for UTF-16 and fail later, at the missing
        // 'object'.
        if (text_.size() >= 2 && (text_[0] == '\0') != (text_[1] == '\0')) {
            return text_[1] == '\0' ? "UTF-16, little-endian" : "UTF-16, big-endian";
        }
        return nullptr;
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw FormError(fileName_ + ":" + std::to_string(line_) + ": " + what);
    }

    // The one place where line_ grows. That is enough because no other method steps over a
    // newline. The cast keeps bytes above 127 from reaching isspace as negative numbers, for which
    // it is undefined.
    void skipBlank() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            line_ += text_[at_] == '\n';
            ++at_;
        }
    }

    // Looks without taking the word, though the white space before it is gone afterwards. The next
    // character must not carry the word on: 'end' matches at the end of the text or before a
    // space, but not in 'endless' or 'end_1'.
    bool startsWord(std::string_view word) {
        skipBlank();
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        const std::size_t end = at_ + word.size();
        return end == text_.size() || !isWordChar(text_[end]);
    }

    bool acceptWord(std::string_view word) {
        if (!startsWord(word)) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    static bool isWordChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    // Dots count after the first character, so Font.Name comes back as one name. An empty result
    // or a leading digit is an error, and `what` finishes its message.
    std::string identifier(const char* what) {
        skipBlank();
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               (isWordChar(text_[at_]) || (at_ > start && text_[at_] == '.'))) {
            ++at_;
        }
        if (at_ == start || std::isdigit(static_cast<unsigned char>(text_[start]))) {
            fail(std::string("expected ") + what);
        }
        return std::string(text_.substr(start, at_ - start));
    }

    void expect(char c) {
        skipBlank();
        if (at_ >= text_.size() || text_[at_] != c) {
            fail(std::string("expected '") + c + "'");
        }
        ++at_;
    }

    bool accept(char c) {
        skipBlank();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Each level of nesting is one call deeper, the root being level 1, so sixteen levels are read
    // and a seventeenth fails before its name is looked at.
    FormObject parseObject(int depth = 1) {
        if (!acceptWord("object")) {
            fail("expected 'object'");
        }
        if (depth > kMaxNesting) {
            fail("objects are nested more than " + std::to_string(kMaxNesting) + " deep");
        }
        FormObject object;
        // Still the line of the word 'object': the white space before the name has not been
        // skipped yet.
        object.line = line_;
        object.name = identifier("an object name");
        expect(':');
        object.className = identifier("a class name");
        while (!acceptWord("end")) {
            // The failed acceptWord has already skipped white space, so the position is at the end
            // only if nothing is left. Without this check parseProperty would complain of a
            // missing property name instead.
            if (at_ >= text_.size()) {
                fail("missing 'end' of " + object.name);
            }
            if (startsWord("object")) {
                object.children.push_back(parseObject(depth + 1));
            } else {
                object.properties.push_back(parseProperty());
            }
        }
        return object;
    }

    FormProperty parseProperty() {
        FormProperty property;
        property.name = identifier("a property name or 'end'");
        // Taken before the '=' and the value, which may stand on later lines, so that errors about
        // the value point to the property's name.
        property.line = line_;
        expect('=');
        property.value = parseValue();
        return property;
    }

    FormValue parseValue() {
        skipBlank();
        FormValue value;
        if (at_ >= text_.size()) {
            fail("expected a value");
        }
        const char c = text_[at_];
        // After a bare '=' the next line's 'end' or 'object' would otherwise pass for an
        // identifier, and the nesting would go wrong from there on.
        if (startsWord("end") || startsWord("object")) {
            fail("expected a value");
        }
        if (c == '\'') {
            value.kind = FormValue::Kind::String;
            value.text = quoted();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            value.kind = FormValue::Kind::Integer;
            value.integer = integer();
        } else if (accept('[')) {
            value.kind = FormValue::Kind::Set;
            if (!accept(']')) {
                // An identifier must follow each comma, so [] is an empty set but [a,] is refused.
                do {
                    value.items.push_back(identifier("an identifier in the set"));
                } while (accept(','));
                expect(']');
            }
        } else if (accept('(')) {
            value.kind = FormValue::Kind::Strings;
            // The strings are parted by white space, line breaks included, and not by commas: ('a'
            // 'b') is two strings, while ('a''b') is the single string a'b.
            while (!accept(')')) {
                skipBlank();
                if (at_ >= text_.size() || text_[at_] != '\'') {
                    fail("expected a string or ')' in the list");
                }
                value.items.push_back(quoted());
            }
        } else {
            value.kind = FormValue::Kind::Identifier;
            value.text = identifier("a value");
        }
        return value;
    }

    // from_chars takes a minus sign but no plus, and reports a number too big for 64 bits as an
    // error. The check of the next character refuses 12px, which would otherwise read as 12
    // followed by a property px. Narrower ranges are checked later, by FormReading::integer.
    std::int64_t integer() {
        const char* first = text_.data() + at_;
        const char* last = text_.data() + text_.size();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc{} || (end < last && isWordChar(*end))) {
            fail("expected a whole number");
        }
        at_ += std::size_t(end - first);
        return value;
    }

    // Starts on the opening quote. 'it''s' gives it's: the doubled quote adds one and the loop
    // goes on, while a single quote ends the string. Stopping at a newline keeps a forgotten quote
    // from swallowing the lines below and keeps the line count right.
    std::string quoted() {
        std::string content;
        ++at_;
        while (true) {
            if (at_ >= text_.size() || text_[at_] == '\n') {
                fail("string is not closed on its line");
            }
            if (text_[at_] == '\'') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
                    content += '\'';
                    at_ += 2;
                    continue;
                }
                ++at_;
                return content;
            }
            content += text_[at_++];
        }
    }

    std::string_view text_;
    const std::string& fileName_;
    std::size_t at_ = 0;
    int line_ = 1;
};

}  // namespace

// The tree holds its own copies of all strings, so `text` may go once this returns.
FormObject parseFormFile(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).parseRoot();
}
