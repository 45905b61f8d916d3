#include "platform/sheet/ZipPackage.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace mi::sheet {
namespace {

std::string_view FixedPrefix(std::string_view uri) {
    struct Known {
        std::string_view uri;
        std::string_view prefix;
    };
    static constexpr Known kKnown[] = {
        {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", ns::kSpreadsheet},
        {"http://purl.oclc.org/ooxml/spreadsheetml/main", ns::kSpreadsheet},
        {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", ns::kRelationship},
        {"http://purl.oclc.org/ooxml/officeDocument/relationships", ns::kRelationship},
        {"http://schemas.openxmlformats.org/package/2006/relationships", ns::kPackage},
        {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", ns::kOffice},
        {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", ns::kTable},
        {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", ns::kText},
        {"http://www.w3.org/XML/1998/namespace", "xml"},
    };
    for (const Known& k : kKnown) {
        if (k.uri == uri) return k.prefix;
    }
    return "other";
}

// Renames every element and attribute to the fixed prefix of its namespace, following the
// xmlns declarations in scope. Walks without recursion: a crafted part may nest deeply.
class PrefixFixer {
public:
    void Run(pugi::xml_document& doc) {
        pugi::xml_node node = doc.first_child();
        while (node) {
            const bool element = node.type() == pugi::node_element;
            if (element) Enter(node);
            if (element && node.first_child()) {
                node = node.first_child();
                continue;
            }
            // Leave this node and every ancestor whose subtree is now done.
            while (node) {
                if (node.type() == pugi::node_element) Leave();
                if (node.next_sibling()) {
                    node = node.next_sibling();
                    break;
                }
                node = node.parent();
                if (node == doc) node = pugi::xml_node();
            }
        }
    }

private:
    struct Binding {
        std::string prefix;  // "" for the default namespace
        std::string uri;
    };

    void Enter(pugi::xml_node element) {
        marks_.push_back(bindings_.size());
        for (const pugi::xml_attribute a : element.attributes()) {
            const std::string_view name = a.name();
            if (name == "xmlns") bindings_.push_back({"", a.value()});
            if (name.substr(0, 6) == "xmlns:") bindings_.push_back({std::string(name.substr(6)), a.value()});
        }
        std::string renamed;
        if (Rename(element.name(), true, renamed)) element.set_name(renamed.c_str());
        for (pugi::xml_attribute a : element.attributes()) {
            const std::string_view name = a.name();
            if (name == "xmlns" || name.substr(0, 6) == "xmlns:") continue;
            if (Rename(name, false, renamed)) a.set_name(renamed.c_str());
        }
    }

    void Leave() {
        bindings_.resize(marks_.back());
        marks_.pop_back();
    }

    // The fixed name for `name`; false when it stays as written (no namespace applies).
    bool Rename(std::string_view name, bool element, std::string& out) const {
        const size_t colon = name.find(':');
        const std::string_view prefix = colon == std::string_view::npos ? "" : name.substr(0, colon);
        const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
        // An attribute without a prefix is in no namespace, whatever the default is.
        if (prefix.empty() && !element) return false;
        std::string_view uri;
        if (prefix == "xml") uri = "http://www.w3.org/XML/1998/namespace";
        for (auto b = bindings_.rbegin(); uri.empty() && b != bindings_.rend(); ++b) {
            if (b->prefix == prefix) uri = b->uri;
        }
        if (uri.empty()) return false;
        out.assign(FixedPrefix(uri)).append(":").append(local);
        return true;
    }

    std::vector<Binding> bindings_;
    std::vector<size_t> marks_;
};

// No part of a workbook a game keeps comes near this.
constexpr uint32_t kMaxPartBytes = 64 * 1024 * 1024;

uint32_t Le(std::string_view b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}

// orcus allocates a part at the sizes its zip headers claim, packed and unpacked, before
// reading it, so a few changed bytes would ask for gigabytes. Every entry's claimed sizes, in
// the central directory and in its local header, are checked here first; false, with
// `error`, past the limits or when the directory itself is cut short.
bool ClaimedSizesFit(std::string_view zip, std::string& error) {
    constexpr size_t kEndRecord = 22;
    if (zip.size() < kEndRecord) {
        error = "no zip directory";
        return false;
    }
    size_t end = zip.size() - kEndRecord + 1;
    const size_t earliest = zip.size() >= kEndRecord + 65535 ? zip.size() - kEndRecord - 65535 : 0;
    do {
        --end;
    } while (end > earliest && Le(zip, end, 4) != 0x06054b50);
    if (Le(zip, end, 4) != 0x06054b50) {
        error = "no zip directory";
        return false;
    }
    const size_t entries = Le(zip, end + 10, 2);
    size_t at = Le(zip, end + 16, 4);
    for (size_t i = 0; i < entries; ++i) {
        if (at > zip.size() || zip.size() - at < 46 || Le(zip, at, 4) != 0x02014b50) {
            error = "the zip directory is damaged";
            return false;
        }
        // Packed, a part lies inside the archive; unpacked, it stays under the limit.
        const auto fits = [&zip](size_t header, size_t packed, size_t unpacked) {
            return Le(zip, header + packed, 4) <= zip.size() && Le(zip, header + unpacked, 4) <= kMaxPartBytes;
        };
        const size_t local = Le(zip, at + 42, 4);
        const bool localRead = local <= zip.size() && zip.size() - local >= 30;
        if (!fits(at, 20, 24) || (localRead && !fits(local, 18, 22))) {
            error = "a part claims more bytes than the archive or the limit of " + std::to_string(kMaxPartBytes) +
                    " holds";
            return false;
        }
        at += 46 + Le(zip, at + 28, 2) + Le(zip, at + 30, 2) + Le(zip, at + 32, 2);
    }
    return true;
}

}  // namespace

struct ZipPackage::Impl {
    std::string bytes;
    orcus::zip_archive_stream_blob stream;
    orcus::zip_archive archive;

    explicit Impl(std::string b)
        : bytes(std::move(b)), stream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), archive(&stream) {}
};

ZipPackage::ZipPackage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipPackage::~ZipPackage() = default;

std::unique_ptr<ZipPackage> ZipPackage::Open(std::string bytes, std::string& error) {
    if (!ClaimedSizesFit(bytes, error)) {
        error = "not a zip archive this reads (" + error + ")";
        return nullptr;
    }
    try {
        auto impl = std::make_unique<Impl>(std::move(bytes));
        impl->archive.load();
        return std::unique_ptr<ZipPackage>(new ZipPackage(std::move(impl)));
    } catch (const std::exception& e) {
        error = std::string("not a zip archive (") + e.what() + ")";
    }
    return nullptr;
}

std::string_view ZipPackage::Bytes() const { return impl_->bytes; }

std::optional<std::string> ZipPackage::Read(std::string_view name) const {
    try {
        std::vector<unsigned char> buffer;
        if (!impl_->archive.read_file_entry(name, buffer)) return std::nullopt;
        return std::string(buffer.begin(), buffer.end());
    } catch (const std::exception&) {
        return std::nullopt;  // damaged entry, or a size no memory holds
    }
}

bool ZipPackage::ReadXml(std::string_view name, pugi::xml_document& doc, std::string& error) const {
    const std::optional<std::string> text = Read(name);
    if (!text) {
        error = "the part " + std::string(name) + " is missing or damaged";
        return false;
    }
    // A cell's text may be a single space: keep white space that is an element's whole content.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text->data(), text->size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        error = "the part " + std::string(name) + " is not XML (" + parsed.description() + " at byte " +
                std::to_string(parsed.offset) + ")";
        return false;
    }
    PrefixFixer().Run(doc);
    return true;
}

bool Is(const pugi::xml_node& node, std::string_view prefix, std::string_view local) {
    const std::string_view name = node.name();
    return node.type() == pugi::node_element && name.size() == prefix.size() + 1 + local.size() &&
           name.substr(0, prefix.size()) == prefix && name[prefix.size()] == ':' &&
           name.substr(prefix.size() + 1) == local;
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view prefix, std::string_view local) {
    for (const pugi::xml_node child : node.children()) {
        if (Is(child, prefix, local)) return child;
    }
    return {};
}

pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view prefix, std::string_view local) {
    const std::string name = prefix.empty() ? std::string(local) : std::string(prefix) + ":" + std::string(local);
    return node.attribute(name.c_str());
}

}  // namespace mi::sheet
