/*
 * Reads window JSON and expands its templates, repeats and ${...} values into a plain node tree.
 * LoadWindowFile parses the file and passes it with the shared templates to ExpandWindow, which
 * checks the document and runs one Expander over it. There Node and AddChild call each other down
 * the tree, handing on a copied scope of values, so a value set for one node reaches what lies
 * below it but not its siblings. A null node means failure: a failed child is dropped alone, while
 * a failed root means no window.
 */
#include "app/windows/WindowFile.h"

#include <fstream>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace mi {
namespace {

using json = nlohmann::json;

// A template used inside itself would expand forever; no real window nests this deep.
constexpr int kMaxDepth = 32;
// More copies than any window shows is a typo ("repeat": 10000), not a layout.
constexpr int kMaxRepeat = 500;

class Expander {
public:
    Expander(const json& document, const json& shared, std::string fileName)
        : file_(std::move(fileName)), templates_(shared) {
        if (auto it = document.find("templates"); it != document.end()) {
            if (it->is_object()) {
                // Shared templates are copied in first and the file's own assigned over them by
                // key, so a template of the same name is replaced whole, not merged. The copy
                // leaves the shared set unchanged for other windows.
                for (auto t = it->begin(); t != it->end(); ++t) templates_[t.key()] = t.value();
            } else {
                Log::ErrorF(file_, ": 'templates' must be an object; none are used");
            }
        }
    }

    // The node with its template applied, its strings substituted and its children expanded;
    // null when it cannot be built (reported).
    json Node(const json& node, const json& vars, const std::string& path, int depth) {
        // The root is at depth 0 and each level of children adds 1, so depth 32 is still built and
        // 33 is left out. This is what ends a template that contains itself among its children.
        if (depth > kMaxDepth) {
            Log::ErrorF(file_, ": ", path, ": nested more than ", kMaxDepth, " levels deep; left out");
            return nullptr;
        }
        if (!node.is_object()) {
            Log::ErrorF(file_, ": ", path, ": a node must be an object; left out");
            return nullptr;
        }
        json merged = node;
        // Two sets of values are kept apart: vars is what the user of this node sees, scope is
        // what the node and its children see once defaults and "with" are added.
        json scope = vars;
        if (auto use = node.find("use"); use != node.end()) {
            if (!use->is_string() || !templates_.contains(use->get<std::string>())) {
                Log::ErrorF(file_, ": ", path, ": 'use' names no template of this file; left out");
                return nullptr;
            }
            // Works on a copy, since the steps below erase and overwrite keys and the template
            // must stay intact for its next use.
            merged = templates_[use->get<std::string>()];
            if (!merged.is_object()) {
                Log::ErrorF(file_, ": ", path, ": template '", use->get<std::string>(), "' is not a node; left out");
                return nullptr;
            }
            // Values the template gives its own ${...} unless the user passes others.
            if (auto defaults = merged.find("defaults"); defaults != merged.end()) {
                if (defaults->is_object()) {
                    // A default also hides an outer value of the same name: with "icon" set to "a"
                    // outside and "b" here, the copy sees "b" unless "with" passes another.
                    // Defaults go in as written, without substitution.
                    for (auto it = defaults->begin(); it != defaults->end(); ++it) scope[it.key()] = it.value();
                }
                // Removed so that the key does not end up in the built node.
                merged.erase(defaults);
            }
            // Own keys replace the template's whole value: a node that gives "rect" loses every
            // part of the template's "rect", not just the parts it repeats. The three skipped keys
            // are instructions for this step, not node content.
            for (auto it = node.begin(); it != node.end(); ++it) {
                if (it.key() != "use" && it.key() != "with" && it.key() != "addChildren") merged[it.key()] = it.value();
            }
            // A copy that needs one thing more keeps the template's children and adds its own.
            if (auto more = node.find("addChildren"); more != node.end()) {
                if (!more->is_array()) {
                    Log::ErrorF(file_, ": ", path, ": 'addChildren' must be a list; ignored");
                } else {
                    // Runs after the node's own keys are merged, so extras follow whichever
                    // children list won. They go through the same loop as the others later and may
                    // use "repeat" themselves.
                    if (!merged.contains("children") || !merged["children"].is_array()) merged["children"] = json::array();
                    for (const json& extra : *more) merged["children"].push_back(extra);
                }
            }
            if (auto with = node.find("with"); with != node.end()) {
                if (with->is_object()) {
                    // Filled from vars, not scope, so the arguments mean what they mean where the
                    // template is used. Inside a repeat at i = 2, "icon${i}" is passed as "icon2".
                    // Coming after the defaults, they override them.
                    for (auto it = with->begin(); it != with->end(); ++it) scope[it.key()] = Substitute(it.value(), vars, path);
                } else {
                    Log::ErrorF(file_, ": ", path, ": 'with' must be an object; ignored");
                }
            }
        }
        // The children are taken out before the node's strings are substituted. A child such as
        // "row[${i}]" with its own "repeat" has no i of its own yet, so filling it here would
        // report a missing value or take an outer i.
        json children = json::array();
        if (auto list = merged.find("children"); list != merged.end()) {
            children = std::move(*list);
            merged.erase(list);
        }
        // A template's slot: "children": "${content}" takes the list its user passes in.
        if (children.is_string()) children = Substitute(children, scope, path);
        json out = Substitute(merged, scope, path);
        // Built from the substituted name, so reports below show "row[2]" and not the placeholder.
        // Reports above this point carry only the parent's path.
        const std::string here = path + "/" + (out.contains("name") && out["name"].is_string()
                                                   ? out["name"].get<std::string>()
                                                   : std::string("?"));
        if (!children.is_array()) {
            Log::ErrorF(file_, ": ", here, ": 'children' must be a list; none are built");
            children = json::array();
        }
        json expanded = json::array();
        for (const json& child : children) AddChild(child, scope, here, depth + 1, expanded);
        // A node with no surviving children gets no "children" key at all.
        if (!expanded.empty()) out["children"] = std::move(expanded);
        return out;
    }

private:
    void AddChild(const json& child, const json& scope, const std::string& path, int depth, json& out) {
        // A child that is not an object also goes to Node, which reports it and returns null.
        if (!child.is_object() || !child.contains("repeat")) {
            if (json node = Node(child, scope, path, depth); !node.is_null()) out.push_back(std::move(node));
            return;
        }
        json copy = child;
        // Resolved in the outer scope, before i exists for the copies. This lets "${ranks}" become
        // a count or a list ahead of the type checks.
        const json repeat = Substitute(copy["repeat"], scope, path);
        // Without this the key would be carried into every copy's output.
        copy.erase("repeat");
        std::vector<json> entries;
        if (repeat.is_number_integer() && repeat.get<int64_t>() >= 0 && repeat.get<int64_t>() <= kMaxRepeat) {
            // A count becomes that many empty entries, so both forms share the loop below. A count
            // of 0 is valid and adds nothing.
            entries.assign(static_cast<size_t>(repeat.get<int64_t>()), json::object());
        } else if (repeat.is_array() && repeat.size() <= static_cast<size_t>(kMaxRepeat)) {
            // An entry that is not an object still yields a copy, with i as its only added value,
            // so later entries keep their index.
            for (const json& e : repeat) entries.push_back(e.is_object() ? e : json::object());
        } else {
            Log::ErrorF(file_, ": ", path, ": 'repeat' must be a count of 0 to ", kMaxRepeat,
                        " or a list of objects; the child is left out");
            return;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            json inner = scope;
            // Hides the i of an enclosing repeat. The entry's keys are applied afterwards, so an
            // entry with its own "i" replaces the index.
            inner["i"] = static_cast<int>(i);
            for (auto it = entries[i].begin(); it != entries[i].end(); ++it) inner[it.key()] = it.value();
            // A copy that fails is dropped without renumbering: if i = 1 fails, the next still
            // gets i = 2.
            if (json node = Node(copy, inner, path, depth); !node.is_null()) out.push_back(std::move(node));
        }
    }

    // Rebuilds arrays and objects with their strings filled in. Object keys are left as written,
    // and numbers, booleans and null pass through unchanged.
    json Substitute(const json& value, const json& vars, const std::string& path) const {
        if (value.is_string()) return SubstituteString(value.get<std::string>(), vars, path);
        if (value.is_array()) {
            json out = json::array();
            for (const json& v : value) out.push_back(Substitute(v, vars, path));
            return out;
        }
        if (value.is_object()) {
            json out = json::object();
            for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = Substitute(it.value(), vars, path);
            return out;
        }
        return value;
    }

    json SubstituteString(const std::string& s, const json& vars, const std::string& path) const {
        // "${name}" alone keeps the value's own type.
        if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}' && s.find('}') == s.size() - 1) {
            // The test above requires the first closing brace to be the last character, so
            // "${a}${b}" is handled as text below. Subtracting 3 drops the two opening characters
            // and the brace: "${i}" has size 4 and yields "i".
            const std::string name = s.substr(2, s.size() - 3);
            if (auto it = vars.find(name); it != vars.end()) return *it;
            Log::ErrorF(file_, ": ", path, ": no value for ${", name, "}");
            // An unresolved placeholder stays in the result as written, besides being reported.
            return s;
        }
        std::string out;
        size_t at = 0;
        while (at < s.size()) {
            // With i = 2, "bonusPriceTexts[${i}]" has open at 16 and close at 19, so the name is
            // "i" and the scan resumes at 20, giving "bonusPriceTexts[2]".
            const size_t open = s.find("${", at);
            const size_t close = open == std::string::npos ? std::string::npos : s.find('}', open);
            // Reached when no placeholder is left, or when one is never closed; either way the
            // rest is copied as plain text.
            if (close == std::string::npos) {
                out += s.substr(at);
                break;
            }
            out += s.substr(at, open - at);
            const std::string name = s.substr(open + 2, close - open - 2);
            auto it = vars.find(name);
            if (it == vars.end()) {
                Log::ErrorF(file_, ": ", path, ": no value for ${", name, "}");
                out += s.substr(open, close - open + 1);
            } else if (it->is_string()) {
                out += it->get<std::string>();
            } else {
                // Writes numbers and booleans as JSON text, such as 2 or true. Strings are handled
                // above because dump would put quotes around them.
                out += it->dump();
            }
            // Continues after the placeholder in the source string, so an inserted value is not
            // searched for placeholders again.
            at = close + 1;
        }
        return out;
    }

    std::string file_;
    json templates_ = json::object();
};

}  // namespace

std::optional<json> ExpandWindow(const json& document, const std::string& fileName, const json& vars,
                                 const json& sharedTemplates) {
    if (!document.is_object() || !document.contains("root")) {
        Log::ErrorF(fileName, ": a window file needs a \"root\" node; the window is not built");
        return std::nullopt;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        // Keys starting with an underscore pass without a report, so a file can carry entries such
        // as "_note". Other unknown keys are reported but do not stop the build.
        if (key != "root" && key != "templates" && !key.empty() && key[0] != '_') {
            Log::ErrorF(fileName, ": unknown key '", key, "' is ignored");
        }
    }
    // Values that are not objects are replaced by empty ones, since the expander looks up and
    // assigns by key.
    Expander expander(document, sharedTemplates.is_object() ? sharedTemplates : json::object(), fileName);
    json root = expander.Node(document["root"], vars.is_object() ? vars : json::object(), "", 0);
    if (root.is_null()) return std::nullopt;
    return root;
}

const json& SharedTemplates() {
    // Read once: every window of a scene uses the same frames.
    static const json shared = [] {
        std::ifstream in(Resources::Root() / "ui" / kSharedTemplatesFile);
        // A missing file quietly means no shared templates, whereas a present but malformed one is
        // reported.
        if (!in) return json::object();
        // The false argument turns off parse exceptions; bad JSON comes back as a discarded value,
        // which is tested next.
        json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("templates") || !doc["templates"].is_object()) {
            Log::ErrorF("assets/ui/", kSharedTemplatesFile, " is not valid JSON with a \"templates\" object; "
                        "no shared templates are used");
            return json::object();
        }
        return doc["templates"];
    }();
    return shared;
}

// A missing file and a parse failure are reported separately here; the checks on the document's
// content are left to ExpandWindow.
std::optional<json> LoadWindowFile(const std::string& fileName, const json& vars) {
    std::ifstream in(Resources::Root() / "ui" / fileName);
    if (!in) {
        Log::ErrorF("assets/ui/", fileName, " is missing; the window is not built");
        return std::nullopt;
    }
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        Log::ErrorF("assets/ui/", fileName, " is not valid JSON; the window is not built");
        return std::nullopt;
    }
    return ExpandWindow(document, fileName, vars, SharedTemplates());
}

}  // namespace mi
