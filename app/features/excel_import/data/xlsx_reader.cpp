/*
 * Turns workbook bytes held in memory into the headers and rows of the first sheet, with libzip
 * for the archive and pugixml for its parts. The path is a chain: the workbook part gives a
 * relation id, the relationships part turns that id into a target, and the target names the
 * sheet's own part. Shared strings are loaded before the cells, since a cell may hold only an
 * index into them. Parts are parsed in place, so a part's bytes have to stay alive while its nodes
 * are in use. Problems found on the way are thrown as XlsxReadError through fail.
 */
#include "features/excel_import/data/xlsx_reader.h"

#include <QStringDecoder>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace dovrel {

namespace {

// Compared with the namespace a prefix is bound to, because a workbook is free to bind a prefix
// other than the usual r.
constexpr const char* kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

[[noreturn]] void fail(const std::string& what) { throw XlsxReadError(what); }

// zip_discard closes the archive without writing anything back, and frees the source the archive
// took over.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Owns the open archive and an index of its entry names. The source is made with a free flag of 0,
// so libzip neither copies nor frees the bytes: the content passed in must outlive this object.
class Archive {
public:
    Archive(const QByteArray& content, const XlsxReader::Limits& limits) : limits_(limits) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source =
            zip_source_buffer_create(content.constData(), static_cast<zip_uint64_t>(content.size()), 0, &error);
        if (!source) {
            zip_error_fini(&error);
            fail("the file could not be opened as an archive");
        }
        // ZIP_CHECKCONS adds libzip's consistency checks on the directory, and a failure there
        // ends in the branch below.
        zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!archive) {
            // Only a successful open takes over the source, so it is still ours to free here.
            zip_source_free(source);
            // The text belongs to the error object and is copied before zip_error_fini releases
            // it.
            const std::string why = zip_error_strerror(&error);
            zip_error_fini(&error);
            fail("not a ZIP archive: " + why);
        }
        zip_error_fini(&error);
        archive_.reset(archive);
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        // Checked before any name is collected, so the index stays bounded by maxEntries.
        if (count < 0 || count > limits_.maxEntries) fail("the archive has too many entries");
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
            if (!name) continue;
            std::string path(name);
            // Some archives store backslashes; tryRead changes its argument the same way, so both
            // spellings meet.
            std::replace(path.begin(), path.end(), '\\', '/');
            names_.emplace_back(std::move(path), i);
        }
    }

    // The entry's bytes, or none when no entry has that name or it is empty.
    std::optional<std::string> tryRead(std::string path) const {
        std::replace(path.begin(), path.end(), '\\', '/');
        // The match is case-sensitive, and of entries with the same name the first one wins.
        const auto found = std::find_if(names_.cbegin(), names_.cend(),
                                        [&](const auto& entry) { return entry.first == path; });
        if (found == names_.cend()) return std::nullopt;
        const auto index = static_cast<zip_uint64_t>(found->second);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_.get(), index, 0, &stat) != 0) fail("unreadable entry " + path);
        // A size libzip does not know becomes -1. An unknown unpacked size is refused at once, an
        // unknown packed size only when the ratio is checked.
        const std::int64_t size = (stat.valid & ZIP_STAT_SIZE) ? static_cast<std::int64_t>(stat.size) : -1;
        const std::int64_t packed =
            (stat.valid & ZIP_STAT_COMP_SIZE) ? static_cast<std::int64_t>(stat.comp_size) : -1;
        if (size < 0 || size > limits_.maxPartBytes) fail("entry too large: " + path);
        // With the default limits, 40,000,000 bytes packed into 100,000 are a ratio of 400 and are
        // refused, while a part under 1 MiB may have any ratio. The packed <= 0 test comes first,
        // so the division never sees zero.
        if (size >= limits_.ratioCheckedFrom &&
            (packed <= 0 || static_cast<double>(size) / static_cast<double>(packed) > limits_.maxRatio)) {
            fail("entry compressed past any workbook's ratio: " + path);
        }
        if (size == 0) return std::nullopt;
        std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive_.get(), index, 0));
        if (!file) fail("entry cannot be opened: " + path);
        // The declared size is trusted only as far as the data bears it out.
        std::string bytes(static_cast<std::size_t>(size), '\0');
        std::int64_t done = 0;
        // zip_fread may return fewer bytes than asked, so reading goes on until the size is
        // reached or the data ends.
        while (done < size) {
            const zip_int64_t n = zip_fread(file.get(), bytes.data() + done,
                                            static_cast<zip_uint64_t>(size - done));
            if (n < 0) fail("entry cannot be read: " + path);
            if (n == 0) break;
            done += n;
        }
        // One more byte is asked for, and only 0 is accepted: 1 means the entry is longer than
        // declared, and a negative result is a read error.
        char extra = 0;
        if (done != size || zip_fread(file.get(), &extra, 1) != 0) {
            fail("entry does not hold its declared size: " + path);
        }
        return bytes;
    }

    // For parts a workbook cannot do without. An empty entry fails like a missing one, as tryRead
    // gives none for both.
    std::string read(const std::string& path) const {
        std::optional<std::string> bytes = tryRead(path);
        if (!bytes) fail("Archive entry not found: " + path);
        return std::move(*bytes);
    }

private:
    XlsxReader::Limits limits_;
    std::unique_ptr<zip_t, ArchiveCloser> archive_;
    std::vector<std::pair<std::string, zip_int64_t>> names_;
};

void requireUtf8(const std::string& bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Building the QString is what runs the conversion; without it hasError would be asked before
    // anything was decoded.
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) fail("a part is not valid UTF-8");
}

// Parsed in place from `bytes`, which must outlive the document. A DTD is refused: nothing
// declared in one is ever expanded, external entities included.
std::unique_ptr<pugi::xml_document> parseXml(std::string& bytes) {
    // Has to come before the parse, which rewrites the buffer in place. pugixml does not validate
    // the encoding itself.
    requireUtf8(bytes);
    auto doc = std::make_unique<pugi::xml_document>();
    // parse_default skips a doctype silently; parse_doctype keeps it as a node, which the loop
    // below needs in order to refuse it.
    const unsigned options = pugi::parse_default | pugi::parse_doctype;
    const pugi::xml_parse_result result =
        doc->load_buffer_inplace(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
    if (!result) fail(std::string("a part is not well-formed XML: ") + result.description());
    for (pugi::xml_node node = doc->first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) fail("a part declares a DTD");
    }
    return doc;
}

QString text(const char* value) { return QString::fromUtf8(value); }

// Drops a namespace prefix, so x:t gives t. The result points into the given name and lives no
// longer than it.
std::string_view localName(const char* name) {
    std::string_view n(name);
    const std::size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// The first element of that written name, in document order.
pugi::xml_node firstNamed(const pugi::xml_node& root, const char* name) {
    return root.find_node([name](const pugi::xml_node& n) {
        return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
    });
}

// Texts of all descendant elements whose local name is "t", in document order, joined.
QString joinedTexts(const pugi::xml_node& node) {
    // Rich text is split into runs, each with its own t element: "Red" and " pen" give "Red pen".
    // Trimming waits until the runs are joined, or the space between the words would be lost.
    std::string joined;
    struct Walker final : pugi::xml_tree_walker {
        std::string* out;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_element && localName(n.name()) == "t") {
                out->append(n.child_value());
            }
            return true;
        }
    } walker;
    walker.out = &joined;
    // traverse is not const; the copy is just another handle to the same node.
    pugi::xml_node copy = node;
    copy.traverse(walker);
    return text(joined.c_str()).trimmed();
}

// A string's position in the list is the index cells refer to, so an empty one is appended too.
// Skipping it would shift all those after it.
QStringList sharedStrings(const pugi::xml_document& doc) {
    QStringList table;
    struct Walker final : pugi::xml_tree_walker {
        QStringList* out;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_element && std::strcmp(n.name(), "si") == 0) {
                out->append(joinedTexts(n));
            }
            return true;
        }
    } walker;
    walker.out = &table;
    const_cast<pugi::xml_document&>(doc).traverse(walker);
    return table;
}

// The namespace a prefix stands for at this element, looking up the ancestors.
std::string_view namespaceOf(pugi::xml_node node, std::string_view prefix) {
    // The nearest declaration wins, as the walk starts at the element itself. It ends at the
    // document node, and an undeclared prefix gives an empty view.
    const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        if (const pugi::xml_attribute a = node.attribute(attribute.c_str())) return a.value();
    }
    return {};
}

// Finds the id attribute by its namespace and not by its written prefix, so q:id works when q is
// bound to the relationships namespace. Empty when there is none, which read refuses.
QString relationId(const pugi::xml_node& sheet) {
    for (const pugi::xml_attribute& a : sheet.attributes()) {
        const std::string_view name(a.name());
        const std::size_t colon = name.find(':');
        // Unprefixed attributes are in no namespace.
        if (colon == std::string_view::npos || name.substr(colon + 1) != "id") continue;
        const std::string_view prefix = name.substr(0, colon);
        // Here xmlns:id would declare a prefix called id; it is not an id attribute.
        if (prefix == "xmlns") continue;
        if (namespaceOf(sheet, prefix) == kRelationshipsNamespace) return text(a.value());
    }
    return {};
}

// Makes a relationship target an entry name. A leading slash means the archive's root and is just
// removed; otherwise the target is relative to xl, so worksheets/sheet1.xml becomes
// xl/worksheets/sheet1.xml.
std::string sheetPath(const QString& target) {
    QString path = target;
    if (path.startsWith(QLatin1Char('/'))) return path.mid(1).toStdString();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only a target that began with a backslash gets here with a leading slash. The xl part is cut
    // in both branches because it is put back below.
    if (path.startsWith(QStringLiteral("/xl/"))) {
        path = path.mid(4);
    } else if (path.startsWith(QStringLiteral("xl/"))) {
        path = path.mid(3);
    }
    return (QStringLiteral("xl/") + path).toStdString();
}

// Inline strings keep their text in t elements, the other types in a v child, which may be absent
// and then gives an empty text.
QString cellValue(const pugi::xml_node& cell, const QStringList& shared) {
    const std::string_view type(cell.attribute("t").value());
    if (type == "inlineStr") return joinedTexts(cell);
    const QString value = text(cell.child("v").child_value()).trimmed();
    if (value.isEmpty()) return value;
    if (type == "s") {
        bool ok = false;
        const qlonglong i = value.toLongLong(&ok);
        // An index that is no number or lies outside the table gives an empty cell, not a failure:
        // with 3 shared strings, index 3 is empty.
        return ok && i >= 0 && i < shared.size() ? shared[static_cast<qsizetype>(i)] : QString();
    }
    if (type == "b") return value == QLatin1String("1") ? QStringLiteral("نعم") : QStringLiteral("لا");
    return value;
}

// Reads the letters as base 26 with digits 1 to 26 and skips the rest. For AB12, A gives 1, B
// gives 1 * 26 + 2 = 28, and the zero-based result is 27.
int columnOf(const char* reference, int cap) {
    std::int64_t value = 0;
    bool any = false;
    for (const char* c = reference; *c; ++c) {
        if (*c < 'A' || *c > 'Z') continue;
        any = true;
        value = value * 26 + (*c - 'A' + 1);
        // With a cap of 16,384, XFD is exactly 16,384 and returns 16,383, while XFE returns the
        // cap. Leaving early also keeps a long run of letters from overflowing the value.
        if (value > cap) return cap;  // past every allowed column: refused by the caller
    }
    return any ? static_cast<int>(value - 1) : -1;
}

// Works in two passes: the row elements are collected under the row limit, then their cells are
// placed by column. A row element without cells stays as an empty list, so the rows after it keep
// their position.
std::vector<QStringList> worksheetRows(const pugi::xml_document& doc, const QStringList& shared,
                                       const XlsxReader::Limits& limits) {
    std::vector<QStringList> rows;
    std::vector<pugi::xml_node> rowNodes;
    struct Walker final : pugi::xml_tree_walker {
        std::vector<pugi::xml_node>* out;
        int maxRows = 0;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_element && std::strcmp(n.name(), "row") == 0) {
                if (static_cast<int>(out->size()) >= maxRows) fail("the sheet has too many rows");
                out->push_back(n);
            }
            return true;
        }
    } walker;
    walker.out = &rowNodes;
    walker.maxRows = limits.maxRows;
    const_cast<pugi::xml_document&>(doc).traverse(walker);
    rows.reserve(rowNodes.size());
    std::vector<std::pair<int, QString>> cells;
    std::int64_t width = 0;
    for (const pugi::xml_node& row : rowNodes) {
        cells.clear();
        int highest = -1;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || std::strcmp(c.name(), "c") != 0) continue;
            const int column = columnOf(c.attribute("r").value(), limits.maxColumns);
            if (column < 0) continue;
            if (column >= limits.maxColumns) fail("a cell lies past the last allowed column");
            cells.emplace_back(column, cellValue(c, shared));
            highest = std::max(highest, column);
        }
        // Checked before anything is padded: the rows so far, each as wide as the widest.
        width = std::max<std::int64_t>(width, highest + 1);
        // Counted in 64 bits, as rows times columns at their limits exceeds an int. One cell in
        // XFD makes the width 16,384, so by default 122 rows pass (1,998,848 cells) and the 123rd
        // is refused.
        if (static_cast<std::int64_t>(rows.size() + 1) * width > limits.maxCells) {
            fail("the sheet holds more cells than the reader takes");
        }
        QStringList values;
        if (highest >= 0) {
            // Columns the row does not mention stay empty strings.
            values.resize(highest + 1);
            // A later cell of the same column replaces an earlier one.
            for (auto& [column, value] : cells) values[column] = std::move(value);
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

}  // namespace

int XlsxReader::columnIndexFromReference(const QString& reference) {
    const QByteArray latin = reference.toLatin1();
    // The cap here only keeps the result within an int; no sheet limit applies. Characters outside
    // Latin-1 become question marks, which columnOf skips.
    return columnOf(latin.constData(), std::numeric_limits<int>::max() / 27);
}

ParsedExcelSheet XlsxReader::read(const QByteArray& content, const Limits& limits) {
    const Archive archive(content, limits);
    // The byte strings are declared before the documents parsed from them, so they are destroyed
    // after them.
    std::string workbookBytes = archive.read("xl/workbook.xml");
    std::string relsBytes = archive.read("xl/_rels/workbook.xml.rels");
    // Optional, since a workbook without shared texts may lack this part.
    std::optional<std::string> sharedBytes = archive.tryRead("xl/sharedStrings.xml");
    const auto workbook = parseXml(workbookBytes);
    const auto rels = parseXml(relsBytes);
    QStringList shared;
    if (sharedBytes) shared = sharedStrings(*parseXml(*sharedBytes));

    const pugi::xml_node sheet = firstNamed(*workbook, "sheet");
    // No sheet gives an empty result, and a sheet without rows gives one with only its name. A
    // broken link between the parts throws instead.
    if (!sheet) return {};
    ParsedExcelSheet out;
    out.sheetName = text(sheet.attribute("name").value());
    const QString id = relationId(sheet);
    if (id.isEmpty()) fail("Worksheet relation id missing.");
    const std::string idText = id.toStdString();
    const pugi::xml_node relation = rels->find_node([&](const pugi::xml_node& n) {
        return n.type() == pugi::node_element && std::strcmp(n.name(), "Relationship") == 0 &&
               idText == n.attribute("Id").value();
    });
    if (!relation) fail("Worksheet relation not found: " + idText);
    const QString target = text(relation.attribute("Target").value());
    if (target.isEmpty()) fail("Worksheet target missing.");

    std::string sheetBytes = archive.read(sheetPath(target));
    const auto sheetDoc = parseXml(sheetBytes);
    std::vector<QStringList> rows = worksheetRows(*sheetDoc, shared, limits);
    if (rows.empty()) return out;

    // Rows are so far only as wide as their own last cell. Padding to the widest keeps the promise
    // of ParsedExcelSheet: 3 headers over a 5-cell row become 5 headers, the last two empty.
    qsizetype columns = 0;
    for (const QStringList& row : rows) columns = std::max(columns, row.size());
    out.headers = rows.front();
    out.headers.resize(columns);
    out.rows.reserve(static_cast<qsizetype>(rows.size() - 1));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        rows[i].resize(columns);
        out.rows.append(std::move(rows[i]));
    }
    return out;
}

}  // namespace dovrel
