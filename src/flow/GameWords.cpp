/*
 * Builds the game's run-time texts from templates with numbered places. Both FillIn overloads turn
 * their arguments into strings and share one scan in Fill; PictureSavedWords cuts a path into
 * folder and file name and feeds them through the same route.
 */
#include "flow/GameWords.h"

#include <filesystem>
#include <vector>

namespace {
// One pass over text: what an argument brings in is not read again.
std::string Fill(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos && close > i + 1) {
            std::string_view digits = text.substr(i + 1, close - i - 1);
            size_t index = 0;
            // At most three digits count as a place. Other characters spoil index, but number is
            // then false and index goes unused.
            bool number = digits.size() < 4;
            for (char c : digits) {
                number = number && c >= '0' && c <= '9';
                index = index * 10 + size_t(c - '0');
            }
            if (number && index < args.size()) {
                out += args[index];
                // Continues after the brace: "{0}/3" with 2 gives "2/3". A place without an
                // argument is copied as it stands.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
}  // namespace

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> args) {
    return Fill(text, std::vector<std::string>(args.begin(), args.end()));
}

std::string FillIn(std::string_view text, std::initializer_list<int> args) {
    std::vector<std::string> texts;
    for (int a : args) texts.push_back(std::to_string(a));
    return Fill(text, texts);
}

std::string PictureSavedWords(bool chinese, std::string_view path) {
    const std::filesystem::path p(path);
    std::string folder = p.parent_path().filename().string();
    // A file directly under the root has a parent without a name, so "/a.png" shows "/".
    if (folder.empty()) folder = p.parent_path().string();
    const std::string file = p.filename().string();
    return FillIn(words::kPictureSaved.In(chinese), {std::string_view(folder), std::string_view(file)});
}
