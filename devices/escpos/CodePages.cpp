/*
 * Turns text into the bytes a receipt printer expects and names control bytes for the log.
 * CodificarTexto picks the path: a page goes by its codec name to codificar, which encodes the
 * whole text at once and falls back to one character at a time when something does not fit; pcNone
 * goes through an 8-bit text and has its accents folded. TextoAnsi is the same encoder fixed on
 * Windows-1252. The functions share no state, and characters a page lacks are replaced, not
 * reported.
 */
#include "devices/escpos/CodePages.h"

#include "core/util/TextFold.h"

#include <QHash>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace vx::devices {

QByteArray NomeDaPagina(TVIVoPosPaginaCodigo pagina)
{
    switch (pagina) {
    case TVIVoPosPaginaCodigo::pc437: return "IBM437";
    case TVIVoPosPaginaCodigo::pc850: return "IBM850";
    case TVIVoPosPaginaCodigo::pc852: return "IBM852";
    case TVIVoPosPaginaCodigo::pc860: return "IBM860";
    case TVIVoPosPaginaCodigo::pcUTF8: return "UTF-8";
    case TVIVoPosPaginaCodigo::pc1252: return "windows-1252";
    case TVIVoPosPaginaCodigo::pcNone: break;
    }
    return {};
}

namespace {

// The base letter of an accented one ("ő" gives "o"), or "?".
QString letraBase(const QString &caractere)
{
    // KD splits a letter from its marks, and only printable ASCII is kept: "ã" gives "a", "½"
    // gives "12", "€" gives "?". The result can be longer than one character.
    const QString decomposto = caractere.normalized(QString::NormalizationForm_KD);
    QString base;
    for (QChar c : decomposto)
        if (c.unicode() < 128 && c.unicode() >= 32)
            base += c;
    return base.isEmpty() ? u"?"_s : base;
}

QByteArray codificar(const QString &texto, const char *pagina)
{
    QStringEncoder encoder(pagina, QStringConverter::Flag::Stateless);
    QByteArray tudo = encoder.encode(texto);
    if (!encoder.hasError())
        return tudo;
    QByteArray out;
    out.reserve(texto.size());
    QHash<QString, QByteArray> feitos; // a receipt repeats its few letters
    for (qsizetype i = 0; i < texto.size();) {
        // A surrogate pair is one character and is encoded whole; half of it would be an error on
        // its own.
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QString c = texto.mid(i, n);
        i += n;
        if (const auto f = feitos.constFind(c); f != feitos.constEnd()) {
            out += *f;
            continue;
        }
        // A fresh encoder each time: the ICU encoders keep their error flag.
        QStringEncoder um(pagina, QStringConverter::Flag::Stateless);
        QByteArray b = um.encode(c);
        if (um.hasError()) {
            QStringEncoder base(pagina, QStringConverter::Flag::Stateless);
            b = base.encode(letraBase(c));
        }
        feitos.insert(c, b);
        out += b;
    }
    return out;
}

} // namespace

QByteArray TextoAnsi(const QString &texto) { return codificar(texto, "windows-1252"); }

QByteArray CodificarTexto(const QString &texto, TVIVoPosPaginaCodigo pagina)
{
    if (pagina != TVIVoPosPaginaCodigo::pcNone)
        return codificar(texto, NomeDaPagina(pagina).constData());
    // Through the 8-bit text of the program: characters of Windows-1252
    // beyond Latin-1 (its 80-9F range) fold to blanks, as the bytes would.
    QString latin;
    latin.reserve(texto.size());
    for (QChar c : texto) {
        if (c.unicode() > 0xFF) {
            QStringEncoder cp1252("windows-1252", QStringConverter::Flag::Stateless);
            cp1252.encode(QString(c));
            latin += cp1252.hasError() ? u'?' : u' ';
        } else {
            latin += c;
        }
    }
    return TextFold::foldAccents(latin).toLatin1();
}

QString NomearControles(const QByteArray &bytes)
{
    static const char *const nomes[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
                                        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // char may be signed, so the byte is made unsigned before it indexes the table: 1B gives
        // [ESC], 9B gives [#9B].
        const auto b = uchar(ch);
        if (b < 32)
            out += u'[' + QLatin1String(nomes[b]) + u']';
        else if (b == 127)
            out += QLatin1String("[DEL]");
        else if (b >= 128)
            out += u"[#%1]"_s.arg(b, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QLatin1Char(ch);
    }
    return out;
}

QString NomearControles(const QString &texto)
{
    QString out;
    for (QChar c : texto) {
        // Only ASCII controls go through the byte version; characters from 128 up stay readable
        // instead of turning into hex.
        if (c.unicode() < 32 || c.unicode() == 127)
            out += NomearControles(QByteArray(1, char(c.unicode())));
        else
            out += c;
    }
    return out;
}

} // namespace vx::devices
