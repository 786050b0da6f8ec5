#include "decimalseparator.h"

#include <QList>
#include <QStringDecoder>
#include <cwchar>
#include <string_view>

#include "core/decimalseparator.h"

// The C library's locale objects by name, and the name each category was found under, are GNU's.
#ifdef __GLIBC__
#include <langinfo.h>
#include <locale.h>
#define BREAKEVEN_HAVE_LANGINFO_L 1
#else
#include <QLocale>
#endif

namespace breakeven {

namespace {

char32_t separatorOf(const QString& decimalSymbol) {
    return decimalSeparatorOf(
        std::u16string_view(QStringView(decimalSymbol).utf16(), std::size_t(decimalSymbol.size())));
}

}  // namespace

#ifdef BREAKEVEN_HAVE_LANGINFO_L

namespace {

// Bytes in the character set of the locale that is current on this thread, as Unicode. Where
// wchar_t is not UCS-4 the multibyte text cannot be read faithfully: it then gives no symbol.
QString decodeInCurrentLocale(std::string_view bytes) {
#ifdef __STDC_ISO_10646__
    QString text;
    std::mbstate_t state{};
    while (!bytes.empty()) {
        wchar_t c = 0;
        const std::size_t length = std::mbrtowc(&c, bytes.data(), bytes.size(), &state);
        if (length == 0 || length > bytes.size()) return {};  // NUL, invalid or cut short
        const char32_t codePoint = static_cast<char32_t>(c);
        text += QString::fromUcs4(&codePoint, 1);
        bytes.remove_prefix(length);
    }
    return text;
#else
    (void)bytes;
    return {};
#endif
}

// UTF-8 bytes as Unicode; a malformed sequence gives no symbol, as the C library's decoder does.
QString decodeUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return decoder.hasError() ? QString() : text;
}

}  // namespace

char32_t userDecimalSeparator() {
    // The locale the C library would take for LC_NUMERIC, with its own character set: the decimal
    // point is stored in the numeric locale's encoding (one byte of KOI8-R, two of UTF-8 …).
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (!numeric) return U'.';  // a locale that is not installed: the C library's default, "C"
    const char* name = nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), numeric);
    locale_t withCharacters = newlocale(LC_CTYPE_MASK, name, numeric);
    if (!withCharacters) {
        freelocale(numeric);
        return U'.';
    }
    const char* const decimalPoint = nl_langinfo_l(RADIXCHAR, withCharacters);
    QString symbol;
    if (std::string_view(nl_langinfo_l(CODESET, withCharacters)) == "UTF-8") {
        // Decoded here, as the C library would: its converter would first load the character
        // set tables (gconv) at start-up, for the one character set every desktop uses.
        symbol = decodeUtf8(decimalPoint);
    } else {
        const locale_t previous = uselocale(withCharacters);
        symbol = decodeInCurrentLocale(decimalPoint);
        uselocale(previous);
    }
    freelocale(withCharacters);
    return separatorOf(symbol);
}

#else

char32_t userDecimalSeparator() {
    return separatorOf(QLocale::system().decimalPoint());
}

#endif

}  // namespace breakeven
