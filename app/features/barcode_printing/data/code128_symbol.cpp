/*
 * Encodes a value with libzint and keeps only the bars, converted to modules. The library's symbol
 * is freed before the constructor ends, so later drawing needs nothing from it.
 */
#include "features/barcode_printing/data/code128_symbol.h"

#include <zint.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace dovrel {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

Code128Symbol::Code128Symbol(const QString& value) {
    if (value.isEmpty()) throw std::invalid_argument("an empty barcode cannot be encoded");
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(value.size()));
    for (const QChar ch : value) {
        // Checked before the cast below, which would otherwise cut a wider character down to a
        // different byte.
        if (ch.unicode() > 0x7F) {
            throw std::invalid_argument("a Code 128 barcode holds 7-bit ASCII only: " +
                                        value.toStdString());
        }
        ascii.push_back(static_cast<char>(ch.unicode()));
    }
    // Owned from here on, so the throws below free it too.
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) throw std::runtime_error("the barcode encoder could not start");
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = DATA_MODE;
    symbol->show_hrt = 0;
    // With no blank space or border, x = 0 is the symbol's left edge and the vector's width spans
    // its modules alone.
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    const int error = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(ascii.data()),
        static_cast<int>(ascii.size()), 0);
    // Codes below ZINT_ERROR are warnings; the symbol is still usable.
    if (error >= ZINT_ERROR || !symbol->vector) {
        throw std::runtime_error(std::string("the barcode could not be encoded: ") +
                                 symbol->errtxt);
    }
    // The vector is drawn at zint's scale: one module is `scale` * 2 units wide.
    const double module = symbol->vector->width / symbol->width;
    width_ = symbol->width;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        // At 2 units to a module, a bar at x = 22 that is 4 wide becomes start 11, width 2.
        bars_.push_back({r->x / module, r->width / module});
    }
}

}  // namespace dovrel
