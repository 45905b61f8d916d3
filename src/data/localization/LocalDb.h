#pragma once
// The dictionary of every text a player reads: language code -> text id -> text. It is data,
// one file a language, assets/localization/<CODE>.json, each one flat JSON object from text
// id to text. Numbers that change (prices, counts, times) are placeholders "{0}", "{1}" in
// the text, filled by FormatText, so a translation may move them where its grammar wants.
// Keys starting with "_" are notes for translators and are not texts.

#include <filesystem>
#include <map>
#include <string>

namespace mi {

class LocalDb {
public:
    std::map<std::string, std::map<std::string, std::string>> local;

    // Every <CODE>.json in `folder` whose name is a language code. A file that is not a JSON
    // object, a value that is not text and a file named after no language are logged and
    // skipped; whatever else the folder holds stays readable.
    static LocalDb Load(const std::filesystem::path& folder);
    // assets/localization of the packaged resources.
    static std::filesystem::path DefaultFolder();

    // The text of `id` in `lang`, or `id` itself when the language or the id is absent:
    // a missing translation shows its id rather than nothing.
    std::string GetLocal(const std::string& lang, const std::string& id) const;
    bool Has(const std::string& lang, const std::string& id) const;
};

}  // namespace mi
