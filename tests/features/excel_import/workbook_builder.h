/*
 * Builds a small xlsx file in a temporary directory and hands back its bytes, so a test can feed a
 * reader sheet XML it wrote itself. The caller joins rows and cells into a string, with textCell
 * for inline text, and workbookWithSheetData wraps that string in the fixed parts and zips them.
 * Failures along the way are thrown as std::runtime_error.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dovrel::test {

// A workbook made in the test: one sheet whose <sheetData> is given, with the workbook part and
// its relationships around it, zipped with deflate.
inline QByteArray workbookWithSheetData(const std::string& sheetData) {
    const std::vector<std::pair<const char*, std::string>> parts{
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="Made" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml" )"
         R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>)"
         R"(</Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
         R"(<sheetData>)" + sheetData + R"(</sheetData></worksheet>)"},
    };
    // Removed with its contents when the function leaves, by return or by throw, so the bytes must
    // be read before then.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("made.xlsx")).toLocal8Bit();
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot make the workbook");
    for (const auto& [name, text] : parts) {
        // The final 0 keeps ownership of the buffer with the parts list: libzip neither copies nor
        // frees the text.
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) {
            // The archive takes over a source only when the add succeeds, so on failure it is
            // still ours to free.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add a part");
        }
    }
    // The texts must live until here: the archive reads them when it is written.
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it has to be discarded here.
        zip_discard(archive);
        throw std::runtime_error("cannot write the workbook");
    }
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the workbook");
    return file.readAll();
}

// A cell of inline text.
inline std::string textCell(const std::string& reference, const std::string& text) {
    // Both strings go into the XML unescaped, so a caller must escape characters such as & and <
    // itself.
    return R"(<c r=")" + reference + R"(" t="inlineStr"><is><t>)" + text + "</t></is></c>";
}

}  // namespace dovrel::test
